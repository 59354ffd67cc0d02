/*
 * Computes vector arithmetic, face normals, colour channels and a segment-triangle test without
 * keeping state, so calls may come in any order. Lengths, distances and normalising share one
 * double-precision sum of squares, while the plain operations stay in single precision. The
 * triangle test carries its own double-precision cross and dot products instead of using the
 * class's float ones.
 */
#include "Game/Graphics/clsMaths.h"

#include <cmath>

#include "Formats/PackedRgb.h"

namespace Game::Graphics {
namespace {

double SquareSum(const Vector& a) {
    // Widened before multiplying: a component of 1e30 squares to 1e60, which overflows a float but
    // not a double.
    const double x = a.x, y = a.y, z = a.z;
    return x * x + y * y + z * z;
}

}  // namespace

Vector clsMaths::VectorMake(float x, float y, float z) const { return {x, y, z}; }
Vector clsMaths::VectorCopy(const Vector& source) const { return source; }
Vector clsMaths::VectorAdd(const Vector& a, const Vector& b) const {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vector clsMaths::VectorSubtract(const Vector& a, const Vector& b) const {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vector clsMaths::VectorScale(const Vector& a, float s) const { return {a.x * s, a.y * s, a.z * s}; }
Vector clsMaths::VectorNegate(const Vector& a) const { return {-a.x, -a.y, -a.z}; }
float clsMaths::VectorDotProduct(const Vector& a, const Vector& b) const {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vector clsMaths::VectorCrossProduct(const Vector& a, const Vector& b) const {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float clsMaths::VectorLength(const Vector& a) const {
    return static_cast<float>(std::sqrt(SquareSum(a)));
}

Vector clsMaths::VectorNormalize(const Vector& a) const {
    const double length = std::sqrt(SquareSum(a));
    // Only a zero vector gets here, because even the smallest float squared stays above 0 in
    // double precision.
    if (length == 0.0) return {0, 0, 0};
    return {static_cast<float>(a.x / length), static_cast<float>(a.y / length),
            static_cast<float>(a.z / length)};
}

// The corner order decides the side: (0,0,0), (1,0,0), (0,1,0) gives (0, 0, 1), and swapping the
// last two flips it. Corners whose cross product is zero give (0, 0, 0).
Vector clsMaths::GenerateNormal(const Vector& p0, const Vector& p1, const Vector& p2) const {
    return VectorNormalize(VectorCrossProduct(VectorSubtract(p0, p1), VectorSubtract(p0, p2)));
}

double clsMaths::Distance3D(const Vector& p, const Vector& q) const {
    return std::sqrt(SquareSum(VectorSubtract(p, q)));
}

double clsMaths::CalculatePI() const { return 4.0 * std::atan(1.0); }

std::int16_t clsMaths::GetRGB(std::int32_t colour, std::int16_t channel) const {
    if (channel >= 1 && channel <= 3) {
        return static_cast<std::int16_t>(Formats::GetRGB(colour, channel));
    }
    // Division, unlike a shift, truncates negative colours towards zero: -1 gives 0, not 255,
    // while -2147483648 gives -128 and so 128 after the mask.
    if (channel == 4) return static_cast<std::int16_t>((colour / 16777216) & 255);
    return 0;
}

bool clsMaths::RayIntersection(const Vector& p0, const Vector& p1, const Vector& p2,
                               const Vector& start, const Vector& end) const {
    // Moeller-Trumbore in double precision, with the ray parameter limited to the segment.
    const double e1[3] = {double(p1.x) - p0.x, double(p1.y) - p0.y, double(p1.z) - p0.z};
    const double e2[3] = {double(p2.x) - p0.x, double(p2.y) - p0.y, double(p2.z) - p0.z};
    const double d[3] = {double(end.x) - start.x, double(end.y) - start.y, double(end.z) - start.z};
    const auto cross = [](const double* a, const double* b, double* out) {
        out[0] = a[1] * b[2] - a[2] * b[1];
        out[1] = a[2] * b[0] - a[0] * b[2];
        out[2] = a[0] * b[1] - a[1] * b[0];
    };
    const auto dot = [](const double* a, const double* b) {
        return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    };
    double p[3];
    cross(d, e2, p);
    const double det = dot(e1, p);
    constexpr double kEpsilon = 1e-12;
    // The sign of det is not tested, so a triangle is hit from either side.
    if (std::fabs(det) < kEpsilon) return false;  // parallel, degenerate or empty segment
    const double s[3] = {double(start.x) - p0.x, double(start.y) - p0.y, double(start.z) - p0.z};
    // u and v are the hit point's weights along e1 and e2, and t its fraction of the segment. For
    // the triangle (0,0,0), (1,0,0), (0,1,0) and a segment from (0.25, 0.25, 1) to (0.25, 0.25,
    // -1), det is 2, u and v are 0.25 and t is 0.5: a hit halfway.
    const double u = dot(s, p) / det;
    if (u < 0.0 || u > 1.0) return false;
    double q[3];
    cross(s, e1, q);
    const double v = dot(d, q) / det;
    if (v < 0.0 || u + v > 1.0) return false;
    const double t = dot(e2, q) / det;
    return t >= 0.0 && t <= 1.0;
}

}  // namespace Game::Graphics
