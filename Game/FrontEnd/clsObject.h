#pragma once
// The player's object: its map cell, kept in 0..199, and the flat white quad that stands on
// its window tile.

#include <array>
#include <cstdint>
#include <memory>

#include "Game/Core/EngineViews.h"
#include "Platform/Display/Device.h"
#include "Platform/DisplayTypes/DisplayTypes.h"

namespace Game::FrontEnd {

class clsObject : public Game::Core::MapObject {
public:
    bool CanMove = true;
    std::int16_t renderHeight = 0;
    // Declared for object kinds and sprites; nothing in the game sets or reads them.
    std::int16_t ObjType = 0;
    std::int16_t renderWidth = 0;
    std::shared_ptr<Platform::Display::Texture> Texture;

    // previous = current; current = value, 200 or more giving 199 and below 0 giving 0.
    void SetObjectX(std::int16_t value);
    void SetObjectY(std::int16_t value);
    std::int16_t GetObjectX() const override { return x_; }
    std::int16_t GetObjectY() const override { return y_; }
    std::int16_t PreviousX() const { return previousX_; }
    std::int16_t PreviousY() const { return previousY_; }
    std::int16_t OffsetX() const { return offsetX_; }
    std::int16_t OffsetY() const { return offsetY_; }

    // Draws the quad from the tile's left and right points up `renderHeight` pixels from its
    // bottom point; always false. A device failure throws Game::Core::GameError.
    bool RenderObject(Platform::Display::Device& Device, float LeftVertex_X, float RightVertex_X,
                      float BottomVertex_Y) override;
    // One step of the glide from the previous to the current cell (nothing calls it yet).
    void MOVE(float LeftVertex, float BottomVertex);
    // The quad the last RenderObject drew.
    const std::array<Platform::Display::TLVertex, 4>& Quad() const { return quad_; }

private:
    std::int16_t x_ = 0, y_ = 0;
    std::int16_t previousX_ = 0, previousY_ = 0;
    float glideX_ = 0, glideY_ = 0;
    std::int16_t offsetX_ = 0, offsetY_ = 0;
    std::array<Platform::Display::TLVertex, 4> quad_{};
};

}  // namespace Game::FrontEnd
