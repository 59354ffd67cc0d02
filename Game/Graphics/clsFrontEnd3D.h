#pragma once
// The front end's tunnel backdrop. INIT builds the tunnel's texture from
// "Tunnel_wall.bmp"; Render draws the tunnel inside the front end's scene.

#include <memory>

#include "Display/Texture.h"

namespace graphics {

class clsGraphics;

class clsFrontEnd3D {
public:
    explicit clsFrontEnd3D(clsGraphics& graphics) : graphics_(graphics) {}
    // False when the tunnel texture cannot be built (a missing "Tunnel_wall.bmp").
    bool INIT();
    void Render();

private:
    clsGraphics& graphics_;
    std::shared_ptr<display::Texture> texture_;
};

}  // namespace graphics
