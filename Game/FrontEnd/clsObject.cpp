/*
 * Holds the player's map cell and draws its quad at the tile points the caller gives. The setters
 * clamp each coordinate and keep the one before it; MOVE blends between the two cells into a pixel
 * offset, which RenderObject adds to its vertices. While a glide runs CanMove is false, and the
 * arrow keys move nothing.
 */
#include "Game/FrontEnd/clsObject.h"

#include <algorithm>
#include <cmath>

#include "Platform/Display/Colours.h"
#include "Game/Core/GameError.h"
#include "Game/Core/SharedEngines.h"
#include "Game/Graphics/clsGraphics.h"

namespace Game::FrontEnd {
namespace {

std::int16_t ClampToMap(std::int16_t value) {
    if (value >= 200) return 199;
    if (value < 0) return 0;
    return value;
}

}  // namespace

void clsObject::SetObjectX(std::int16_t value) {
    previousX_ = x_;
    x_ = ClampToMap(value);
}

void clsObject::SetObjectY(std::int16_t value) {
    previousY_ = y_;
    y_ = ClampToMap(value);
}

bool clsObject::RenderObject(Platform::Display::Device& Device, float LeftVertex_X,
                             float RightVertex_X, float BottomVertex_Y) {
    using namespace Platform::Display;
    const Color white = CreateColorRGB(1, 1, 1);
    const float left = LeftVertex_X + offsetX_, right = RightVertex_X + offsetX_;
    const float bottom = BottomVertex_Y + offsetY_;
    // Screen y grows downwards, so the top edge has the smaller y.
    const float top = BottomVertex_Y - static_cast<float>(renderHeight) + offsetY_;
    // Strip order: top left, top right, bottom left, bottom right, so the two triangles share the
    // diagonal.
    quad_ = {TLVertex{left, top, 1, 1, white, 1, 0, 0}, TLVertex{right, top, 1, 1, white, 1, 1, 0},
             TLVertex{left, bottom, 1, 1, white, 1, 0, 1},
             TLVertex{right, bottom, 1, 1, white, 1, 1, 1}};
    if (!Device.SetTexture(0, nullptr) ||
        !Device.DrawPrimitive(D3DPT_TRIANGLESTRIP, kFvfTLVertex, quad_.data(), 4, 0)) {
        throw Game::Core::GameError(0, Device.LastError());
    }
    return false;
}

void clsObject::MOVE(float LeftVertex, float BottomVertex) {
    // Ten calls of 0.1 complete a glide; std::min makes the last value exactly 1.0f, so the
    // comparison below holds despite rounding.
    glideX_ = std::min(glideX_ + 0.1f, 1.0f);
    glideY_ = std::min(glideY_ + 0.1f, 1.0f);
    if (glideX_ == 1.0f && glideY_ == 1.0f) {
        CanMove = true;
        glideX_ = 0;
        glideY_ = 0;
        return;
    }
    CanMove = false;
    const Game::Graphics::clsGraphics* graphics = Game::Core::Engines().Graphics;
    if (!graphics) return;
    const std::int16_t ox = graphics->XOffset, oy = graphics->YOffset;
    auto screenX = [&](std::int16_t vertex, std::int16_t cx, std::int16_t cy) {
        float x = 0, y = 0;
        graphics->GetVertexCoord(x, y, vertex, static_cast<std::int16_t>(cx - ox),
                                 static_cast<std::int16_t>(cy - oy));
        return x;
    };
    const float a = screenX(4, previousX_, previousY_);
    const float b = screenX(4, x_, y_);
    const float c = screenX(2, previousX_, previousY_);
    const float d = screenX(2, x_, y_);
    // At glideX_ 0.5 with c = 100, d = 132 and LeftVertex = 100 the blend is 116 and the offset 16
    // pixels.
    offsetX_ =
        static_cast<std::int16_t>(std::lrint((1.0f - glideX_) * c + glideX_ * d - LeftVertex));
    offsetY_ =
        static_cast<std::int16_t>(std::lrint((1.0f - glideY_) * a + glideY_ * b - BottomVertex));
}

}  // namespace Game::FrontEnd
