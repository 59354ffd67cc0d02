/*
 * Checks the matrix helpers by passing points with easily worked results through them, and the
 * packing of float colours into 32-bit ARGB. Points count as row vectors, so translations add
 * directly and products apply left to right. The tests share no state and need no display.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Display/Colours.h"
#include "Platform/Display/Matrices.h"

namespace {

using Platform::Display::Vector3;

TEST(Matrices, LookAtFromMinusThirtyPutsTheOriginThirtyAhead) {
    const auto view = Platform::Display::ViewMatrix({0, 0, -30}, {0, 0, 0}, {0, 1, 0}, 0);
    const Vector3 p = Platform::Display::TransformPoint({2, 3, 0}, view);
    EXPECT_FLOAT_EQ(p.x, 2);
    EXPECT_FLOAT_EQ(p.y, 3);
    EXPECT_FLOAT_EQ(p.z, 30);
}

// The sideways axis is up cross forward: (0,-1,0) x (0,0,1) = (-1,0,0), so x flips along with y
// while depth stays positive.
TEST(Matrices, LookAtWithUpsideDownUpVectorMirrorsBothAxes) {
    const auto view = Platform::Display::ViewMatrix({0, 0, -1}, {0, 0, 0}, {0, -1, 0}, 0);
    const Vector3 p = Platform::Display::TransformPoint({1, 2, 0}, view);
    EXPECT_FLOAT_EQ(p.x, -1);
    EXPECT_FLOAT_EQ(p.y, -2);
    EXPECT_FLOAT_EQ(p.z, 1);
}

TEST(Matrices, ProjectionMapsNearAndFarToZeroAndOneWithEqualAxisScales) {
    const float pi = static_cast<float>(4.0 * std::atan(1.0));
    const auto projection = Platform::Display::ProjectionMatrix(0.1f, 300.0f, pi / 2);
    EXPECT_NEAR(projection.m[0][0], 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(projection.m[0][0], projection.m[1][1]);
    // The transform must divide by w, which is the view-space depth here; (5, 0, 5) below reaches
    // x = 1 only as 5 / 5.
    EXPECT_NEAR(Platform::Display::TransformPoint({0, 0, 0.1f}, projection).z, 0.0f, 1e-6f);
    EXPECT_NEAR(Platform::Display::TransformPoint({0, 0, 300.0f}, projection).z, 1.0f, 1e-6f);
    // At 90 degrees, a point as far to the side as it is ahead lies on the frustum's edge.
    EXPECT_NEAR(Platform::Display::TransformPoint({5, 0, 5}, projection).x, 1.0f, 1e-6f);
}

TEST(Matrices, DegenerateInputsReportFailure) {
    bool ok = true;
    // Eye and target coincide, which leaves no viewing direction.
    Platform::Display::ViewMatrix({1, 1, 1}, {1, 1, 1}, {0, 1, 0}, 0, &ok);
    EXPECT_FALSE(ok);
    // Looking straight along the up vector makes their cross product zero, so no sideways axis
    // exists.
    Platform::Display::ViewMatrix({0, 0, 0}, {0, 1, 0}, {0, 1, 0}, 0, &ok);
    EXPECT_FALSE(ok);
    // Equal near and far planes give a zero depth range to divide by.
    Platform::Display::ProjectionMatrix(1.0f, 1.0f, 1.0f, &ok);
    EXPECT_FALSE(ok);
}

TEST(Matrices, MultiplyAppliesTheLeftMatrixFirst) {
    const auto m = Platform::Display::MatrixMultiply(
        Platform::Display::TranslationMatrix(1, 0, 0),
        Platform::Display::RotateZMatrix(static_cast<float>(M_PI / 2)));
    // Translating first takes the origin to (1, 0, 0), which the quarter turn carries to (0, 1,
    // 0); the reverse order would end at (1, 0, 0).
    const Vector3 p = Platform::Display::TransformPoint({0, 0, 0}, m);
    // A float quarter turn has a cosine slightly off zero, hence the absolute tolerance.
    EXPECT_NEAR(p.x, 0.0f, 1e-6f);
    EXPECT_NEAR(p.y, 1.0f, 1e-6f);
}

TEST(Colours, CreateColorRGBHasFullAlphaAndRoundedChannels) {
    EXPECT_EQ(Platform::Display::CreateColorRGB(1, 1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(Platform::Display::CreateColorRGB(1, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(Platform::Display::CreateColorRGB(0, 0, 1), 0xFF0000FFu);
    // 0.5 * 255 = 127.5 rounds up to 0x80, while 2.0 and -1.0 clamp to 0xFF and 0x00 instead of
    // spilling into neighbouring channels.
    EXPECT_EQ(Platform::Display::CreateColorRGB(0.5f, 2.0f, -1.0f), 0xFF80FF00u);
}

}  // namespace
