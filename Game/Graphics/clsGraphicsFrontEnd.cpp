// The front end's drawing: the frame around the menu, the loading screen and the text font.
// The menu pages, their artwork and the tunnel backdrop draw into the scene that
// RenderFRONTEND opens; until they are added the front end is a cleared frame with its
// frame-rate counter.
#include <cmath>

#include "Display/Colours.h"
#include "Graphics/clsGraphics.h"
#include "Shell/GameError.h"

namespace graphics {

bool clsGraphics::InitFrontEnd(clsMaths& /*maths*/) { return device_ != nullptr; }

void clsGraphics::SetTextFont(const std::string& fontName, std::int32_t size, bool underline,
                              bool bold, std::int32_t colour) {
    display_->SetFont(display::FontDescription{fontName, size, bold, underline});
    display_->SetForeColor(colour);
}

void clsGraphics::RenderFRONTEND() {
    using namespace display;
    const bool ok =
        device_->Clear({{0, 0, width_, height_}}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0) &&
        device_->BeginScene() && device_->EndScene();
    if (!ok) throw shell::GameError(0, device_->LastError());
    if (showFps_) {
        ++frameCount_;
        const std::int32_t now = ReturnTickCount();
        if (now - rateTick_ > 999) {
            rateTick_ = now;
            shownRate_ = frameCount_;
            frameCount_ = 0;
        }
        SetTextFont("Verdana", 8, false, false, 255 + 256 * 128);
        if (!display_->DrawText(0, 0, "FPS: " + std::to_string(shownRate_))) {
            throw shell::GameError(0, display_->LastError());
        }
    }
    Flip();
}

void clsGraphics::ShowLoadingProgress(std::int16_t& progress) {
    using namespace display;
    float scale = 0.0f;
    if (width_ == 640) scale = 0.75f;
    if (width_ == 800) scale = 1.0f;
    if (width_ == 1024) scale = 1.2f;
    const float width = ((240.0f * scale - 10.0f) / 100.0f) * static_cast<float>(progress);
    progress = static_cast<std::int16_t>(std::nearbyint(width));
    const float c = static_cast<float>(width_) / 2.0f;
    const float x0 = c - 120.0f * scale + 5.0f;
    const float y0 = 255.0f * scale, y1 = 314.0f * scale - 5.0f;
    const Color red = CreateColorRGB(1, 0, 0), blue = CreateColorRGB(0, 0, 1);
    const TLVertex bar[4] = {{x0, y0, 0, 1, red, 1, 0, 0},
                             {x0 + progress, y0, 0, 1, blue, 1, 1, 0},
                             {x0, y1, 0, 1, red, 1, 0, 1},
                             {x0 + progress, y1, 0, 1, blue, 1, 1, 1}};
    const bool ok =
        device_->Clear({{0, 0, width_, height_}}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0) &&
        device_->BeginScene() && device_->SetTexture(0, nullptr) &&
        (progress <= 0 || device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, kFvfTLVertex, bar, 4, 0)) &&
        device_->EndScene();
    if (!ok) throw shell::GameError(0, device_->LastError());
    Flip();
}

}  // namespace graphics
