#pragma once
// The front end's tunnel backdrop: a flight down a rolling textured tunnel drawn behind the
// menu. INIT builds the geometry and the "Tunnel_wall.bmp" texture once; Render draws the
// stretch of tunnel around the camera inside the front end's scene.

#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Display/Device.h"
#include "Platform/Display/Texture.h"
#include "Game/Graphics/TunnelFlight.h"
#include "Game/Graphics/TunnelSegments.h"

namespace Game::Graphics {

class clsGraphics;

class clsFrontEnd3D {
public:
    explicit clsFrontEnd3D(clsGraphics& graphics) : graphics_(graphics) {}
    // False when the tunnel texture cannot be built (a missing "Tunnel_wall.bmp").
    bool INIT();
    // At the graphics clock's tick count, or at `tick`.
    void Render(Platform::Display::Device& device);
    void Render(Platform::Display::Device& device, std::int32_t tick);

    const std::vector<TunnelSegment>& Segments() const { return segments_; }
    TunnelFlight& Flight() { return flight_; }
    bool StatesSet() const { return statesSet_; }
    const Platform::Display::Vector3& EyePoint() const { return eye_; }
    const Platform::Display::Vector3& LookAtPoint() const { return lookAt_; }

private:
    bool SetupTunnelRenderStates(Platform::Display::Device& device);

    clsGraphics& graphics_;
    std::shared_ptr<Platform::Display::Texture> texture_;
    std::vector<TunnelSegment> segments_;
    TunnelFlight flight_;
    bool statesSet_ = false;
    Platform::Display::Vector3 lookAt_;
    Platform::Display::Vector3 eye_;
    Platform::Display::Matrix view_;
    Platform::Display::Matrix world_;
    Platform::Display::Matrix roll_;
};

}  // namespace Game::Graphics
