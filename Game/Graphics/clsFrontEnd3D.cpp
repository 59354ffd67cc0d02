/*
 * Draws a rolling, fogged tunnel from segments built once by INIT, which must also have made the
 * texture. Each Render advances flight_ to the given tick, then takes from it the segments to
 * draw, the travel along z and the roll, and sets view, world and texture before the strips. A
 * failed device call ends the drawing and comes out as a GameError.
 */
#include "Game/Graphics/clsFrontEnd3D.h"

#include "Platform/Display/Matrices.h"
#include "Game/Graphics/clsGraphics.h"
#include "Game/Graphics/clsMaths.h"
#include "Game/Core/GameError.h"
#include "Game/Core/ProgramDirectory.h"

namespace Game::Graphics {

bool clsFrontEnd3D::INIT() {
    try {
        segments_ = BuildTunnelSegments();
        // The closing 0 is the key mode, so no colour is cut out of the wall. A GameError from
        // here, such as graphics_ not being initialised, turns into false.
        texture_ = graphics_.CreateTexture(
            (Game::Core::ProgramDirectory() / "textures" / "Tunnel_wall.bmp").string(), 256, 128,
            16, 0);
        flight_.lastTick = graphics_.ReturnTickCount();
        return texture_ != nullptr;
    } catch (const Game::Core::GameError&) {
        return false;
    }
}

bool clsFrontEnd3D::SetupTunnelRenderStates(Platform::Display::Device& device) {
    using namespace Platform::Display;
    // Linear fog to black: a vertex 7.5 units away is half faded, one at 15 or more is black.
    return device.SetRenderState(D3DRENDERSTATE_FOGCOLOR, 0) &&
           device.SetRenderState(D3DRENDERSTATE_FOGVERTEXMODE, D3DFOG_LINEAR) &&
           device.SetRenderStateFloat(D3DRENDERSTATE_FOGSTART, 0.0f) &&
           device.SetRenderStateFloat(D3DRENDERSTATE_FOGEND, 15.0f) &&
           device.SetRenderState(D3DRENDERSTATE_FOGENABLE, 1);
}

void clsFrontEnd3D::Render(Platform::Display::Device& device) {
    Render(device, graphics_.ReturnTickCount());
}

void clsFrontEnd3D::Render(Platform::Display::Device& device, std::int32_t tick) {
    using namespace Platform::Display;
    bool ok = true;
    if (!statesSet_) {
        ok = SetupTunnelRenderStates(device);
        // Set only once every state has been accepted, so a failed attempt is repeated at the next
        // Render.
        statesSet_ = ok;
    }
    flight_.Advance(tick);
    ok = ok && device.SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE) &&
         device.SetRenderState(D3DRENDERSTATE_LIGHTING, 0);

    // The camera follows the tunnel's centre line through the first drawn segment; the
    // tunnel is straight, so the eye stays at (0, 0, -1) looking at the origin.
    if (!segments_.empty()) {
        const TunnelSegment& s = segments_[static_cast<std::size_t>(flight_.firstSegment)];
        // k is how far the view has passed through the segment, in units of 4: with start z plus
        // travel at -1, k is 0.25 and the look-at point lies a quarter of the way from start to
        // end centre.
        const float k = -(s.startCentre.z + flight_.travel) / 4.0f;
        eye_ = {lookAt_.x, lookAt_.y, lookAt_.z - 1.0f};
        lookAt_.x = (1.0f - k) * s.startCentre.x + k * s.endCentre.x;
        lookAt_.y = (1.0f - k) * s.startCentre.y + k * s.endCentre.y;
    } else {
        eye_ = {lookAt_.x, lookAt_.y, lookAt_.z - 1.0f};
    }
    view_ = ViewMatrix(eye_, lookAt_, Vector3{0.0f, -1.0f, 0.0f}, 0.0f);
    ok = ok && device.SetTransform(D3DTRANSFORMSTATE_VIEW, view_);

    world_ = TranslationMatrix(0.0f, 0.0f, flight_.travel);
    // rollAngle is in degrees. Moving along z and turning about z can be swapped, so the order of
    // the product does not matter.
    roll_ = RotateZMatrix(static_cast<float>(flight_.rollAngle * clsMaths().CalculatePI() / 180.0));
    world_ = MatrixMultiply(world_, roll_);
    ok = ok && device.SetTransform(D3DTRANSFORMSTATE_WORLD, world_);
    ok = ok && device.SetTexture(0, texture_);

    if (!segments_.empty()) {
        for (int i = flight_.firstSegment; ok && i <= flight_.lastSegment; ++i) {
            const TunnelSegment& s = segments_[static_cast<std::size_t>(i)];
            for (int strip = 0; ok && strip < 8; ++strip) {
                // Strip n uses wall vertices 4n to 4n + 3, so strip 2 starts at 8 and a segment
                // needs 32 vertices.
                ok = device.DrawPrimitive(D3DPT_TRIANGLESTRIP, kFvfLVertex,
                                          &s.wall[static_cast<std::size_t>(4 * strip)], 4, 0);
            }
        }
    }
    if (!ok) throw Game::Core::GameError(0, device.LastError());
}

}  // namespace Game::Graphics
