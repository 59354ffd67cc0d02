#pragma once
// The vector helpers of the lighting engine, in single precision like every normal, unit
// direction and dot product of a compile. Inline: the fast engine and the reference loop
// must run the very same operations in the same order, or their bytes would drift apart.

#include <cmath>

namespace LightMap {

struct Vec3f {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// Out = A x B.
inline Vec3f CrossProduct(const Vec3f& a, const Vec3f& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// V scaled to unit length in place and returned; a zero vector stays (0, 0, 0) so that a
// light sitting exactly on a vertex gives a dot product of 0 instead of a division by zero.
inline Vec3f Normalise(Vec3f& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length != 0.0f) {
        v.x = v.x / length;
        v.y = v.y / length;
        v.z = v.z / length;
    } else {
        v = {};
    }
    return v;
}

inline float DotProduct(const Vec3f& a, const Vec3f& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vec3f AddVectors(const Vec3f& a, const Vec3f& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

}  // namespace LightMap
