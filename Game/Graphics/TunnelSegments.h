#pragma once
// The tunnel's geometry: 5000 straight segments of eight textured wall strips each, built
// once and drawn straight from these records.

#include <array>
#include <vector>

#include "Display/DisplayTypes.h"

namespace graphics {

struct TunnelSegment {
    // Strip k in vertices 4k..4k + 3, drawn as a 4-vertex triangle strip.
    std::array<display::LVertex, 32> wall;
    display::Vector3 startCentre;
    display::Vector3 endCentre;
    float centreChangeX = 0.0f;
    float centreChangeY = 0.0f;
};

std::vector<TunnelSegment> BuildTunnelSegments();

}  // namespace graphics
