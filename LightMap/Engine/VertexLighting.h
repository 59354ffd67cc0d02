#pragma once
// Lighting one vertex by one light, step by step in the precision the light map format was
// defined with: distances in double, colours, directions and dot products in single.
//
// Both the reference loop and the fast engine call these, so every output byte is made by
// the same operations in the same order.

#include "LightMap/Engine/LightSource.h"
#include "LightMap/Engine/LightVector.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace LightMap {

using Rgb = std::array<float, 3>;

// Channel value c of a light at distance d (c runs from the start colour at d = 0 to the
// end colour at d = Range): computed in double, kept in single precision.
inline float FadedChannel(double start255, double slope, double distance) {
    return static_cast<float>(start255 - slope * distance);
}

// The light's start value in 0..1 and the change per unit of distance, in double.
inline double Channel255(std::uint8_t value) { return value / 255.0; }
inline double ChannelSlope(std::uint8_t start, std::uint8_t end, std::int32_t range) {
    return (Channel255(start) - Channel255(end)) / range;
}

// Light gathered so far takes each channel's candidate when it is larger: lights combine by
// their maximum, never by adding up.
inline void KeepBrighter(Rgb& gathered, const Rgb& candidate) {
    for (std::size_t c = 0; c < 3; ++c) {
        if (candidate[c] > gathered[c]) gathered[c] = candidate[c];
    }
}

// One light on one vertex at (px, py, h) with the given unit normal.
inline void ApplyLight(const LightSource& light, std::int32_t px, std::int32_t py, std::int32_t h,
                       const Vec3f& normal, const Rgb& ambient, Rgb& gathered) {
    const std::int32_t dx = 2 * light.X - px;
    const std::int32_t dy = 2 * light.Y - py;
    const std::int32_t dz = light.Z - h;
    const double distance = std::sqrt(std::fabs(static_cast<double>(dx * dx + dy * dy + dz * dz)));
    if (distance > light.Range) return;
    // Range 0 would divide 0 by 0 for a light on a vertex: such a light lights nothing.
    if (light.Range <= 0) return;
    const Rgb faded = {FadedChannel(Channel255(light.StartR),
                                    ChannelSlope(light.StartR, light.EndR, light.Range), distance),
                       FadedChannel(Channel255(light.StartG),
                                    ChannelSlope(light.StartG, light.EndG, light.Range), distance),
                       FadedChannel(Channel255(light.StartB),
                                    ChannelSlope(light.StartB, light.EndB, light.Range), distance)};
    Vec3f direction{static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dz)};
    Normalise(direction);
    const float dot = DotProduct(normal, direction);
    Rgb candidate = ambient;
    if (dot > 0.0f) {
        for (std::size_t c = 0; c < 3; ++c) candidate[c] = dot * faded[c];
    }
    KeepBrighter(gathered, candidate);
}

// Ambient channel value in 0..1, single precision.
inline Rgb AmbientLight(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return {static_cast<float>(Channel255(red)), static_cast<float>(Channel255(green)),
            static_cast<float>(Channel255(blue))};
}

// The final pass: gathered light times 255, nearest whole value with ties to even.
inline std::uint8_t FinalChannel(float gathered) {
    const float scaled = gathered * 255.0f;
    const long value = std::lrint(scaled);
    return static_cast<std::uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
}

}  // namespace LightMap
