#include "Graphics/clsFrontEnd3D.h"

#include "Graphics/clsGraphics.h"
#include "Shell/GameError.h"
#include "Shell/ProgramDirectory.h"

namespace graphics {

bool clsFrontEnd3D::INIT() {
    try {
        texture_ = graphics_.CreateTexture(
            (shell::ProgramDirectory() / "textures" / "Tunnel_wall.bmp").string(), 256, 128, 16, 0);
        return texture_ != nullptr;
    } catch (const shell::GameError&) {
        return false;
    }
}

void clsFrontEnd3D::Render() {}

}  // namespace graphics
