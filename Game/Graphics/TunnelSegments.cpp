/*
 * Lays the segment centres end to end along z in a first pass, then turns each pair of centres
 * into eight wall strips in a second. Lit makes a vertex by adding a cross-section offset to a
 * centre, so the tunnel keeps one width and height along its whole length.
 */
#include "Game/Graphics/TunnelSegments.h"

#include "Platform/Display/Colours.h"
#include "Game/Graphics/TunnelFlight.h"

namespace Game::Graphics {
namespace {

// The cross-section around the centre, the same at both ends of a segment.
enum Point { kBottom, kBottomRight, kRight, kTopRight, kTop, kTopLeft, kLeft, kBottomLeft };
// Indexed by Point, so the rows must stay in that enum's order: kRight is 2, and row 2 is (3.5,
// 0).
constexpr float kSection[8][2] = {{0.0f, -1.5f}, {2.5f, -1.0f}, {3.5f, 0.0f},  {2.5f, 1.0f},
                                  {0.0f, 1.5f},  {-2.5f, 1.0f}, {-3.5f, 0.0f}, {-2.5f, -1.0f}};
// Each strip joins point P to point Q.
constexpr Point kStrips[8][2] = {
    {kBottom, kBottomLeft}, {kBottom, kBottomRight}, {kBottomRight, kRight}, {kRight, kTopRight},
    {kTopRight, kTop},      {kTop, kTopLeft},        {kTopLeft, kLeft},      {kLeft, kBottomLeft}};

Platform::Display::LVertex Lit(const Platform::Display::Vector3& centre, Point p, float tu,
                               float tv) {
    return Platform::Display::LVertex{centre.x + kSection[p][0],
                                      centre.y + kSection[p][1],
                                      centre.z,
                                      0,
                                      Platform::Display::CreateColorRGB(1, 1, 1),
                                      1,
                                      tu,
                                      tv};
}

}  // namespace

std::vector<TunnelSegment> BuildTunnelSegments() {
    std::vector<TunnelSegment> segments(kTunnelSegments);
    for (int i = 0; i < kTunnelSegments; ++i) {
        TunnelSegment& s = segments[static_cast<std::size_t>(i)];
        s.startCentre = {0.0f, 0.0f, kTunnelSegmentLength * static_cast<float>(i)};
        // The 4.0 has to equal kTunnelSegmentLength for neighbours to meet: segment 2 runs from z
        // = 8 to z = 12, where segment 3 starts.
        s.endCentre = {0.0f, 0.0f, kTunnelSegmentLength * static_cast<float>(i) + 4.0f};
        s.centreChangeX = s.endCentre.x - s.startCentre.x;
        s.centreChangeY = s.endCentre.y - s.startCentre.y;
    }
    for (TunnelSegment& s : segments) {
        for (int k = 0; k < 8; ++k) {
            const Point p = kStrips[k][0], q = kStrips[k][1];
            // Start and end alternate, p before q, to give the zigzag a triangle strip needs; tu
            // runs along the tunnel and tv from p to q.
            s.wall[static_cast<std::size_t>(4 * k + 0)] = Lit(s.startCentre, p, 0, 0);
            s.wall[static_cast<std::size_t>(4 * k + 1)] = Lit(s.endCentre, p, 1, 0);
            s.wall[static_cast<std::size_t>(4 * k + 2)] = Lit(s.startCentre, q, 0, 1);
            s.wall[static_cast<std::size_t>(4 * k + 3)] = Lit(s.endCentre, q, 1, 1);
        }
    }
    return segments;
}

}  // namespace Game::Graphics
