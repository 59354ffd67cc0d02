/*
 * Checks the vector, colour and ray helpers of clsMaths against results worked out by hand. Each
 * test builds its own const clsMaths, so nothing carries over from one test to the next and only
 * const methods can be called. Whole vectors are compared exactly, with inputs picked to give
 * exact results, while single floats use the gtest comparison that allows a few units of rounding.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Game/Graphics/clsMaths.h"

namespace {

using Game::Graphics::Vector;

TEST(clsMaths, VectorEdgeCases) {
    const Game::Graphics::clsMaths m;
    // A zero vector has no direction. Dividing by its length of 0 would give NaN, which compares
    // unequal to everything, so this line demands a plain zero vector.
    EXPECT_EQ(m.VectorNormalize({0, 0, 0}), (Vector{0, 0, 0}));
    // The length is sqrt(9 + 0 + 16) = 5, hence 3/5, 0 and 4/5.
    const Vector n = m.VectorNormalize({3, 0, 4});
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.y, 0.0f);
    EXPECT_FLOAT_EQ(n.z, 0.8f);
    EXPECT_EQ(m.GenerateNormal({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), (Vector{0, 0, 1}));
    EXPECT_DOUBLE_EQ(m.Distance3D({1, 2, 3}, {4, 6, 3}), 5.0);
    EXPECT_FLOAT_EQ(m.VectorLength({3, 4, 12}), 13.0f);
    EXPECT_EQ(m.VectorCrossProduct({1, 0, 0}, {0, 1, 0}), (Vector{0, 0, 1}));
    EXPECT_FLOAT_EQ(m.VectorDotProduct({1, 2, 3}, {4, 5, 6}), 32.0f);
    EXPECT_EQ(m.VectorAdd({1, 2, 3}, {1, 1, 1}), (Vector{2, 3, 4}));
    EXPECT_EQ(m.VectorSubtract({1, 2, 3}, {1, 1, 1}), (Vector{0, 1, 2}));
    EXPECT_EQ(m.VectorScale({1, 2, 3}, 2), (Vector{2, 4, 6}));
    EXPECT_EQ(m.VectorNegate({1, -2, 3}), (Vector{-1, 2, -3}));
    EXPECT_EQ(m.VectorCopy({1, 2, 3}), m.VectorMake(1, 2, 3));
    EXPECT_DOUBLE_EQ(m.CalculatePI(), 4.0 * std::atan(1.0));
}

TEST(clsMaths, LengthSumsSquaresInDoublePrecision) {
    const Game::Graphics::clsMaths m;
    // 1e20 squared overflows a float but not a double.
    EXPECT_FLOAT_EQ(m.VectorLength({1e20f, 0, 0}), 1e20f);
    const Vector n = m.VectorNormalize({1e20f, 0, 0});
    EXPECT_FLOAT_EQ(n.x, 1.0f);
}

TEST(clsMaths, GetRGBChannelsTruncateTowardsZero) {
    const Game::Graphics::clsMaths m;
    struct Case {
        std::int32_t colour;
        std::int16_t channel;
        std::int16_t expected;
    };
    // 16744576 is 0xFF8080, so channels 1 to 3 are its bytes from the lowest up. For -1 the higher
    // channels are 0 because -1 / 256 truncates to 0, where a shift would give 255. Channels
    // outside 1 to 4 give 0.
    const Case cases[] = {
        {16744576, 1, 128}, {16744576, 2, 128}, {16744576, 3, 255},   {-1, 1, 255},  {-1, 2, 0},
        {-1, 3, 0},         {-1, 4, 0},         {0x7F000000, 4, 127}, {12345, 5, 0}, {12345, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(m.GetRGB(c.colour, c.channel), c.expected) << c.colour << " " << c.channel;
    }
}

TEST(clsMaths, RayIntersectionIsASegmentAgainstTriangleTest) {
    const Game::Graphics::clsMaths m;
    const Vector a{0, 0, 0}, b{4, 0, 0}, c{0, 4, 0};
    struct Case {
        Vector start, end;
        bool hits;
    };
    const Case cases[] = {
        {{1, 1, -1}, {1, 1, 1}, true},     // straight through
        {{1, 1, 1}, {1, 1, -1}, true},     // from the other side
        {{1, 1, 1}, {1, 1, 0.5f}, false},  // stops short
        {{3, 3, -1}, {3, 3, 1}, false},    // beside the triangle
        {{0, 0, -1}, {0, 0, 1}, true},     // through a corner
        {{1, 1, 1}, {1, 1, 1}, false},     // no length
        {{-1, 1, 0}, {5, 1, 0}, false},    // in the triangle's plane
    };
    for (const Case& t : cases) {
        EXPECT_EQ(m.RayIntersection(a, b, c, t.start, t.end), t.hits)
            << t.start.x << "," << t.start.y << "," << t.start.z;
    }
    // Three equal corners span no plane. The segment passes through that very point and must still
    // miss.
    EXPECT_FALSE(m.RayIntersection(a, a, a, {0, 0, -1}, {0, 0, 1}));
}

}  // namespace
