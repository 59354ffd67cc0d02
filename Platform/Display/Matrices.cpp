/*
 * Builds 4x4 transforms and applies them to points. Points are row vectors multiplied from the
 * left, so a translation sits in row 3 and the left factor of a product acts first. The view and
 * projection builders clear the optional ok flag on entry, set it once their inputs pass the
 * checks, and hand back the identity when they don't. Nothing is kept between calls.
 */
#include "Platform/Display/Matrices.h"

#include <cmath>

namespace Platform::Display {
namespace {

Vector3 Sub(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vector3 Scale(const Vector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float Length(const Vector3& a) { return std::sqrt(Dot(a, a)); }

}  // namespace

Matrix IdentityMatrix() {
    // Only the diagonal is written, so the other cells rely on Matrix starting out zeroed;
    // ProjectionMatrix relies on the same.
    Matrix r;
    for (int i = 0; i < 4; ++i) r.m[i][i] = 1.0f;
    return r;
}

Matrix MatrixMultiply(const Matrix& a, const Matrix& b) {
    Matrix r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    }
    return r;
}

Matrix TranslationMatrix(float x, float y, float z) {
    Matrix r = IdentityMatrix();
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

Matrix RotateXMatrix(float radians) {
    Matrix r = IdentityMatrix();
    const float c = std::cos(radians), s = std::sin(radians);
    // Row 1 is where the y axis lands: at a quarter turn c is 0 and s is 1, so (0,1,0) becomes
    // (0,0,1).
    r.m[1][1] = c;
    r.m[1][2] = s;
    r.m[2][1] = -s;
    r.m[2][2] = c;
    return r;
}

Matrix RotateYMatrix(float radians) {
    Matrix r = IdentityMatrix();
    const float c = std::cos(radians), s = std::sin(radians);
    r.m[0][0] = c;
    // The minus sign sits in the upper row here, unlike the X and Z rotations, because z turns
    // towards x: (0,0,1) becomes (1,0,0) at a quarter turn.
    r.m[0][2] = -s;
    r.m[2][0] = s;
    r.m[2][2] = c;
    return r;
}

Matrix RotateZMatrix(float radians) {
    Matrix r = IdentityMatrix();
    const float c = std::cos(radians), s = std::sin(radians);
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

Matrix ViewMatrix(const Vector3& from, const Vector3& at, const Vector3& up, float roll, bool* ok) {
    if (ok != nullptr) *ok = false;
    Vector3 view = Sub(at, from);
    const float viewLength = Length(view);
    if (viewLength < 1e-6f) return IdentityMatrix();
    view = Scale(view, 1.0f / viewLength);
    // Keep only the part of `up` that is perpendicular to the view direction.
    Vector3 camUp = Sub(up, Scale(view, Dot(up, view)));
    const float upLength = Length(camUp);
    if (upLength < 1e-6f) return IdentityMatrix();
    camUp = Scale(camUp, 1.0f / upLength);
    // The operand order fixes the handedness: up (0,1,0) and view (0,0,1) give right (1,0,0). Both
    // are perpendicular unit vectors, so the result needs no scaling.
    const Vector3 right = Cross(camUp, view);

    Matrix r = IdentityMatrix();
    r.m[0][0] = right.x;
    r.m[0][1] = camUp.x;
    r.m[0][2] = view.x;
    r.m[1][0] = right.y;
    r.m[1][1] = camUp.y;
    r.m[1][2] = view.y;
    r.m[2][0] = right.z;
    r.m[2][1] = camUp.z;
    r.m[2][2] = view.z;
    r.m[3][0] = -Dot(right, from);
    r.m[3][1] = -Dot(camUp, from);
    // With the camera at (0,0,-5) looking along +z this is 5, so the world's origin ends up 5
    // units ahead.
    r.m[3][2] = -Dot(view, from);
    if (ok != nullptr) *ok = true;
    // Multiplied on the right so that the roll acts after the view transform, about the camera's
    // own z axis.
    if (roll != 0.0f) r = MatrixMultiply(r, RotateZMatrix(-roll));
    return r;
}

Matrix ProjectionMatrix(float nearPlane, float farPlane, float fieldOfView, bool* ok) {
    if (ok != nullptr) *ok = false;
    // Guards both divisions below, by the depth range and by the sine of the half angle.
    if (std::fabs(farPlane - nearPlane) < 0.01f || std::fabs(std::sin(fieldOfView / 2)) < 0.01f) {
        return IdentityMatrix();
    }
    const float scale = std::cos(fieldOfView / 2) / std::sin(fieldOfView / 2);
    const float q = farPlane / (farPlane - nearPlane);
    Matrix r;
    r.m[0][0] = scale;
    r.m[1][1] = scale;
    r.m[2][2] = q;
    r.m[2][3] = 1.0f;
    // With near 1 and far 5, q is 1.25 and this is -1.25: z = 1 gives 0, and z = 5 gives 5, which
    // divided by w = 5 is 1.
    r.m[3][2] = -q * nearPlane;
    if (ok != nullptr) *ok = true;
    return r;
}

Vector3 TransformPoint(const Vector3& p, const Matrix& m, float* w) {
    float out[4];
    for (int j = 0; j < 4; ++j) {
        out[j] = p.x * m.m[0][j] + p.y * m.m[1][j] + p.z * m.m[2][j] + m.m[3][j];
    }
    if (w != nullptr) *w = out[3];
    // A w of 0 can't be divided by, so such a point comes back undivided; callers can tell by the
    // w output.
    if (out[3] != 0.0f && out[3] != 1.0f)
        return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
    return {out[0], out[1], out[2]};
}

}  // namespace Platform::Display
