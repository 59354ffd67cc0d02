#pragma once
// The tunnel's geometry: 5000 straight segments of eight textured wall strips each, built
// once and drawn straight from these records.

#include <array>
#include <vector>

#include "Platform/DisplayTypes/DisplayTypes.h"

namespace Game::Graphics {

struct TunnelSegment {
    // Strip k in vertices 4k..4k + 3, drawn as a 4-vertex triangle strip.
    std::array<Platform::Display::LVertex, 32> wall;
    Platform::Display::Vector3 startCentre;
    Platform::Display::Vector3 endCentre;
    float centreChangeX = 0.0f;
    float centreChangeY = 0.0f;
};

std::vector<TunnelSegment> BuildTunnelSegments();

}  // namespace Game::Graphics
