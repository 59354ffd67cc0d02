#include "Game/Graphics/TunnelFlight.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Game::Graphics {
namespace {

// The travel at which the last drawn segment reaches 4996 and the flight stops.
constexpr float kStopTravel = -19968.0f;

}  // namespace

TunnelFlight::TunnelFlight() { Reseed(); }

void TunnelFlight::Reseed() {
    generator_.seed(static_cast<std::mt19937::result_type>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
}

float TunnelFlight::Random() {
    if (random_) return random_();
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator_);
}

void TunnelFlight::Advance(std::int32_t t) {
    // Whole segments travelled; 32-bit so a long absence cannot overflow.
    const std::int32_t f = static_cast<std::int32_t>(std::nearbyint(-travel)) / 4 - 1;

    // Roll towards the target, wrapping at the full turn.
    if (rollingUp && rollAngle <= rollTarget) {
        rollAngle += kTunnelRollStep;
        if (rollAngle > 360.0f) rollAngle = 0.0f;
    } else if (!rollingUp && rollAngle >= rollTarget) {
        rollAngle -= kTunnelRollStep;
        if (rollAngle < 0.0f) rollAngle = 360.0f;
    }

    // A new target every one to three seconds, in -40..40 degrees.
    const float r = Random();
    if ((r + 0.5f) * 2000.0f <= static_cast<float>(static_cast<std::int64_t>(t) - lastRetarget)) {
        lastRetarget = t;
        if (!random_) Reseed();
        const float choice = Random();
        if (static_cast<int>(choice * 100.0f) > 50) {
            rollingUp = true;
            rollTarget = Random() * 40.0f;
        } else {
            rollingUp = false;
            rollTarget = -Random() * 40.0f;
        }
    }

    // The segments drawn: from the one just passed to five ahead, kept inside the tunnel.
    const std::int32_t last = std::min(f + 5, kTunnelSegments - 1);
    lastSegment = static_cast<std::int16_t>(last);
    firstSegment = static_cast<std::int16_t>(std::clamp(f, 0, kTunnelSegments - 6));

    // The flight goes on until the end of the tunnel comes into view.
    if (last < 4996) {
        elapsed = static_cast<float>(static_cast<std::int64_t>(t) - lastTick);
        lastTick = t;
        travel = std::max(travel - elapsed * kTunnelSpeed, kStopTravel);
    }
}

}  // namespace Game::Graphics
