#pragma once
// Stateless vector and colour helpers shared by the engines. Single precision unless a
// function says otherwise.

#include <cstdint>

#include "Platform/DisplayTypes/DisplayTypes.h"

namespace Game::Graphics {

using Vector = Platform::Display::Vector3;

class clsMaths {
public:
    Vector VectorMake(float x, float y, float z) const;
    Vector VectorCopy(const Vector& source) const;
    Vector VectorAdd(const Vector& a, const Vector& b) const;
    Vector VectorSubtract(const Vector& a, const Vector& b) const;
    Vector VectorScale(const Vector& a, float s) const;
    Vector VectorNegate(const Vector& a) const;
    float VectorDotProduct(const Vector& a, const Vector& b) const;
    Vector VectorCrossProduct(const Vector& a, const Vector& b) const;
    // Squares summed in double precision; the root returned as a float.
    float VectorLength(const Vector& a) const;
    // Each component divided by the double-precision length; (0, 0, 0) for length 0.
    Vector VectorNormalize(const Vector& a) const;
    // VectorNormalize((p0 - p1) x (p0 - p2)).
    Vector GenerateNormal(const Vector& p0, const Vector& p1, const Vector& p2) const;
    double Distance3D(const Vector& p, const Vector& q) const;
    double CalculatePI() const;
    // (colour / 256^(channel - 1), truncating towards zero) AND 255, channels 1..4;
    // any other channel gives 0.
    std::int16_t GetRGB(std::int32_t colour, std::int16_t channel) const;
    // Whether the segment from `start` to `end` meets the triangle p0, p1, p2 (its edges
    // included). A degenerate triangle or a segment of length 0 meets nothing.
    bool RayIntersection(const Vector& p0, const Vector& p1, const Vector& p2, const Vector& start,
                         const Vector& end) const;
};

}  // namespace Game::Graphics
