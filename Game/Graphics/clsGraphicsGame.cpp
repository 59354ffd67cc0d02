// A game frame: the terrain window and the player's object are drawn inside this scene.
#include "Graphics/clsGraphics.h"
#include "Shell/GameError.h"

namespace graphics {

void clsGraphics::RenderGAME() {
    using namespace display;
    const bool ok =
        device_->Clear({{0, 0, width_, height_}}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0) &&
        device_->BeginScene() && device_->EndScene();
    if (!ok) throw shell::GameError(0, device_->LastError());
    Flip();
}

}  // namespace graphics
