#pragma once
// The root object's matrix helpers, in Direct3D's left-handed, row-vector conventions.

#include "Platform/DisplayTypes/DisplayTypes.h"

namespace Platform::Display {

Matrix IdentityMatrix();
// a * b: the transform that applies a first, then b.
Matrix MatrixMultiply(const Matrix& a, const Matrix& b);
Matrix TranslationMatrix(float x, float y, float z);
Matrix RotateXMatrix(float radians);
Matrix RotateYMatrix(float radians);
Matrix RotateZMatrix(float radians);
// Camera at `from` looking at `at`; `up` need not be perpendicular to the view direction.
// `roll` turns the camera about its view axis (radians). Returns false in `ok` (and the
// identity) when from and at coincide or up lies along the view direction.
Matrix ViewMatrix(const Vector3& from, const Vector3& at, const Vector3& up, float roll,
                  bool* ok = nullptr);
// Perspective from the near and far planes and the field of view (radians). There is no
// aspect ratio: both axes get the same scale, as DirectX 7's helper has it. Depth maps
// near..far to 0..1.
Matrix ProjectionMatrix(float nearPlane, float farPlane, float fieldOfView, bool* ok = nullptr);
// The point p * M, divided by w when w is not 1 (for tests and picking).
Vector3 TransformPoint(const Vector3& p, const Matrix& m, float* w = nullptr);

}  // namespace Platform::Display
