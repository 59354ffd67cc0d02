#pragma once
// The front end's tunnel backdrop: a flight down a rolling textured tunnel drawn behind the
// menu. INIT builds the geometry and the "Tunnel_wall.bmp" texture once; Render draws the
// stretch of tunnel around the camera inside the front end's scene.

#include <cstdint>
#include <memory>
#include <vector>

#include "Display/Device.h"
#include "Display/Texture.h"
#include "Graphics/TunnelFlight.h"
#include "Graphics/TunnelSegments.h"

namespace graphics {

class clsGraphics;

class clsFrontEnd3D {
public:
    explicit clsFrontEnd3D(clsGraphics& graphics) : graphics_(graphics) {}
    // False when the tunnel texture cannot be built (a missing "Tunnel_wall.bmp").
    bool INIT();
    // At the graphics clock's tick count, or at `tick`.
    void Render(display::Device& device);
    void Render(display::Device& device, std::int32_t tick);

    const std::vector<TunnelSegment>& Segments() const { return segments_; }
    TunnelFlight& Flight() { return flight_; }
    bool StatesSet() const { return statesSet_; }
    const display::Vector3& EyePoint() const { return eye_; }
    const display::Vector3& LookAtPoint() const { return lookAt_; }

private:
    bool SetupTunnelRenderStates(display::Device& device);

    clsGraphics& graphics_;
    std::shared_ptr<display::Texture> texture_;
    std::vector<TunnelSegment> segments_;
    TunnelFlight flight_;
    bool statesSet_ = false;
    display::Vector3 lookAt_;
    display::Vector3 eye_;
    display::Matrix view_;
    display::Matrix world_;
    display::Matrix roll_;
};

}  // namespace graphics
