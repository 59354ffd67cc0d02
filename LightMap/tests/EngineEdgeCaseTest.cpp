// What a compile makes of the cases that decide the light model: the ambient floor, the
// linear fade and its range, the dot product, the maximum per channel, deleted lights and the
// far edge. Every case runs through the reference loop and the fast engine alike.

#include "LightMap/tests/EngineTestSupport.h"
#include "LightMap/Engine/ElapsedText.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace LightMap {
namespace {

using Tests::ColourAt;
using Tests::FillHeights;
using Tests::MakeLight;

// One way of running the engine; the name becomes the suffix of each test's name, so it must be
// unique and alphanumeric.
struct MethodCase {
    const char* name;
    CompileOptions options;
};

// Runs every TEST_P once per MethodCase. GoogleTest builds a new fixture for each run, so heights
// set in one test do not reach the next, and a test that sets none works on ground at 0.
class EngineEdgeCase : public ::testing::TestWithParam<MethodCase> {
protected:
    void SetUp() override { engine.SetOptions(GetParam().options); }

    // Compiles the whole map to read one vertex. Vertex 0 is the cell's own corner (x, y) in both
    // versions; higher numbers mean different corners in the four-corner and six-vertex layouts.
    std::array<int, 3> Colour(CompileVersion version, AmbientColour ambient,
                              const LightList& lights, int x, int y, int vertex) {
        return ColourAt(engine.ComputeLightMap(version, ambient, lights), version, x, y, vertex);
    }

    LightingEngine engine;
};

// The fade of one channel as the light model defines it, for the expected values.
int Faded(int start, int end, int range, double d) {
    // Covers the fade alone: no dot product and no cut-off beyond the range, so it fits only a
    // light straight above flat ground with d at most range, and range must not be 0. For 255 to 0
    // over 100 at distance 25, c is 0.75 and 191.25 rounds to 191.
    const auto c = static_cast<float>(start / 255.0 - ((start / 255.0 - end / 255.0) / range) * d);
    return static_cast<int>(std::lrint(c * 255.0f));
}

// The raised ground falls to 0 at the far edge, so sloped cells are checked along with flat ones.
TEST_P(EngineEdgeCase, NoLightsGiveTheAmbientColourEverywhere) {
    FillHeights(engine, 7.0f);
    for (CompileVersion version : {CompileVersion::V1, CompileVersion::V2}) {
        const auto values = engine.ComputeLightMap(version, {12, 200, 77}, {});
        const std::int32_t ambient = Formats::PackRGB(12, 200, 77);
        for (std::int32_t value : values) ASSERT_EQ(value, ambient);
    }
}

struct FadeCase {
    int height;  // of the light above flat ground at 0
    int range;
    std::array<int, 3> expected;
};

TEST_P(EngineEdgeCase, ALightStraightAboveFadesLinearlyUpToItsRange) {
    const std::array<int, 3> start = {255, 40, 0};
    const std::array<int, 3> end = {0, 40, 255};
    // The light stands directly over the vertex, so its height is the distance and the dot product
    // is 1. Green starts and ends at 40 and must not change with distance. At height 25 the
    // expected colour is 191, 40, 64. The last two rows pin the range as inclusive: 100 still
    // lights, 101 does not.
    const FadeCase cases[] = {
        {25, 100, {Faded(255, 0, 100, 25), 40, Faded(0, 255, 100, 25)}},
        {0 + 1, 100, {Faded(255, 0, 100, 1), 40, Faded(0, 255, 100, 1)}},
        {100, 100, end},        // exactly at Range: the end colour
        {101, 100, {0, 0, 0}},  // one unit further: nothing
    };
    for (const FadeCase& c : cases) {
        SCOPED_TRACE("height " + std::to_string(c.height));
        const LightList lights = {MakeLight(10, 4, c.height, c.range, start, end)};
        for (CompileVersion version : {CompileVersion::V1, CompileVersion::V2}) {
            EXPECT_EQ(Colour(version, {}, lights, 10, 4, 0), c.expected);
        }
    }
}

// The fade has no fixed direction: with a black start and a white end, distance 20 gives 51 and
// distance 80 gives 204.
TEST_P(EngineEdgeCase, ADarkerStartColourBrightensWithDistance) {
    const LightList lights = {MakeLight(50, 50, 20, 100, {0, 0, 0}, {255, 255, 255})};
    const auto values = engine.ComputeLightMap(CompileVersion::V2, {}, lights);
    const auto near = ColourAt(values, CompileVersion::V2, 50, 50, 0);
    EXPECT_EQ(near[0], Faded(0, 255, 100, 20));
    // Far along the ground the dot product is small, so compare the fade before it: a vertex
    // straight below a higher light of the same kind is brighter.
    const LightList higher = {MakeLight(50, 50, 80, 100, {0, 0, 0}, {255, 255, 255})};
    const auto far = ColourAt(engine.ComputeLightMap(CompileVersion::V2, {}, higher),
                              CompileVersion::V2, 50, 50, 0);
    EXPECT_GT(far[0], near[0]);
    EXPECT_EQ(far[0], Faded(0, 255, 100, 80));
}

// Ground at 20 and a light at 5 put the light behind the upward-facing surface, where the dot
// product is negative. Range 999 rules out distance as the reason for the darkness, and the
// non-zero ambient colour shows that the floor is kept.
TEST_P(EngineEdgeCase, ALightBelowTheGroundLightsNothingThere) {
    FillHeights(engine, 20.0f);
    const LightList lights = {MakeLight(100, 100, 5, 999, {255, 255, 255}, {255, 255, 255})};
    for (CompileVersion version : {CompileVersion::V1, CompileVersion::V2}) {
        const auto values = engine.ComputeLightMap(version, {3, 4, 5}, lights);
        for (int x = 90; x < 110; ++x) {
            for (int y = 90; y < 110; ++y) {
                ASSERT_EQ(ColourAt(values, version, x, y, 0), (std::array<int, 3>{3, 4, 5}));
            }
        }
    }
}

TEST_P(EngineEdgeCase, OverlappingLightsTakeTheMaximumPerChannel) {
    // Start and end colours are equal, so the fade changes nothing, and straight above the vertex
    // each light arrives at full strength.
    const LightSource red = MakeLight(30, 30, 10, 50, {255, 0, 0}, {255, 0, 0});
    const LightSource blue = MakeLight(30, 30, 10, 50, {0, 0, 255}, {0, 0, 255});
    const LightSource halfRed = MakeLight(30, 30, 10, 50, {128, 0, 0}, {128, 0, 0});
    EXPECT_EQ(Colour(CompileVersion::V2, {}, {red, blue}, 30, 30, 0),
              (std::array<int, 3>{255, 0, 255}));
    // Two equal lights must give the same as one; adding them would double the red channel.
    EXPECT_EQ(Colour(CompileVersion::V2, {}, {halfRed, halfRed}, 30, 30, 0),
              Colour(CompileVersion::V2, {}, {halfRed}, 30, 30, 0));
    // A light weaker than the ambient colour leaves the ambient value.
    EXPECT_EQ(Colour(CompileVersion::V2, {200, 0, 0}, {halfRed}, 30, 30, 0),
              (std::array<int, 3>{200, 0, 0}));
}

// Each light is at or straight above the tested vertex, so only the named condition keeps it dark.
// The disabled one would otherwise reach the vertex easily, at distance 5 with range 500. Range 0
// and distance 0 are also the inputs where dividing by the range or normalising the light's
// direction has no defined result. Ambient 9 tells an unlit vertex from a black one.
TEST_P(EngineEdgeCase, LightsThatCannotLightLeaveTheAmbientColour) {
    const std::array<int, 3> white = {255, 255, 255};
    const struct {
        const char* what;
        LightList lights;
    } cases[] = {
        {"deleted light with the highest number",
         {MakeLight(0, 0, 0, 0, white, white), MakeLight(60, 60, 5, 500, white, white, false)}},
        {"range 0 right on a vertex", {MakeLight(60, 60, 0, 0, white, white)}},
        {"range 0 above a vertex", {MakeLight(60, 60, 3, 0, white, white)}},
        {"light sitting on the vertex (dot 0)", {MakeLight(60, 60, 0, 50, white, white)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Colour(CompileVersion::V1, {9, 9, 9}, c.lights, 60, 60, 0),
                  (std::array<int, 3>{9, 9, 9}));
        EXPECT_EQ(Colour(CompileVersion::V2, {9, 9, 9}, c.lights, 60, 60, 0),
                  (std::array<int, 3>{9, 9, 9}));
    }
}

TEST_P(EngineEdgeCase, TheFarEdgeDropsToHeightZero) {
    FillHeights(engine, 5.0f);
    // Compiled without lights only to fill the cells read below; version 2 fills TriCells.
    engine.ComputeLightMap(CompileVersion::V2, {}, {});
    const TriLightCell& edge = engine.TriCells()[Formats::CellIndex(199, 199)];
    // FillHeights sets indices 0 to 199, so a corner at index 200 keeps height 0. In cell (199,
    // 199) only vertex 0 lies inside the filled area.
    EXPECT_EQ(edge.H, (std::array<std::int32_t, 6>{5, 0, 0, 0, 0, 0}));
    const TriLightCell& side = engine.TriCells()[Formats::CellIndex(10, 199)];
    // Here only y runs over the edge: vertices 0, 1 and 5 lie on y = 199 and keep 5, while 2, 3
    // and 4 lie on y = 200.
    EXPECT_EQ(side.H, (std::array<std::int32_t, 6>{5, 5, 0, 0, 0, 5}));
    // Each cell covers 2 by 2 preview pixels, so x = 10 gives columns 20 and 21, and y = 199 gives
    // rows 398 and 399.
    EXPECT_EQ(side.PX, (std::array<std::int32_t, 6>{20, 21, 20, 21, 20, 21}));
    EXPECT_EQ(side.PY, (std::array<std::int32_t, 6>{398, 398, 399, 399, 399, 398}));
}

TEST_P(EngineEdgeCase, VersionOneSmoothsCornersOneAndTwoVersionTwoStaysFlat) {
    // One raised corner (x + 1, y + 1): the first triangle stays flat, the second tilts.
    engine.HMap.Set(41, 41, 2.0f);
    // Both versions run before either result is read, so the version 2 compile must leave version
    // 1's QuadCells intact.
    engine.ComputeLightMap(CompileVersion::V1, {}, {});
    engine.ComputeLightMap(CompileVersion::V2, {}, {});
    const QuadLightCell& quad = engine.QuadCells()[Formats::CellIndex(40, 40)];
    const TriLightCell& tri = engine.TriCells()[Formats::CellIndex(40, 40)];
    const auto expectNormal = [](const Vec3f& n, float x, float y, float z) {
        EXPECT_FLOAT_EQ(n.x, x);
        EXPECT_FLOAT_EQ(n.y, y);
        EXPECT_FLOAT_EQ(n.z, z);
    };
    // The tilted triangle rises by 2 along x and y, which gives the normal (-2, -2, 1) / 3.
    // Corners 1 and 2 belong to both triangles: adding (0, 0, 1) gives (-2, -2, 4) / 3, which
    // normalises to (-1, -1, 2) / sqrt(6). Corners 0 and 3 belong to one triangle each and keep
    // its normal. Neighbouring cells tilt too, but smoothing does not cross the cell's border.
    const float third = 1.0f / 3.0f;
    const float sixth = 1.0f / std::sqrt(6.0f);
    expectNormal(quad.Normal[0], 0, 0, 1);
    expectNormal(quad.Normal[1], -sixth, -sixth, 2 * sixth);
    expectNormal(quad.Normal[2], -sixth, -sixth, 2 * sixth);
    expectNormal(quad.Normal[3], -2 * third, -2 * third, third);
    for (int k : {0, 1, 2}) expectNormal(tri.Normal[static_cast<std::size_t>(k)], 0, 0, 1);
    for (int k : {3, 4, 5}) {
        expectNormal(tri.Normal[static_cast<std::size_t>(k)], -2 * third, -2 * third, third);
    }
}

// The pair is needed to identify the rule: rounding half up would turn 2.5 into 3, and truncating
// would turn 3.5 into 3. H[1] is the corner at x + 1, which is cell (4, 3)'s height.
TEST_P(EngineEdgeCase, HeightsRoundHalfToEven) {
    engine.HMap.Set(3, 3, 2.5f);
    engine.HMap.Set(4, 3, 3.5f);
    engine.ComputeLightMap(CompileVersion::V1, {}, {});
    const QuadLightCell& cell = engine.QuadCells()[Formats::CellIndex(3, 3)];
    EXPECT_EQ(cell.H[0], 2);
    EXPECT_EQ(cell.H[1], 4);
}

TEST_P(EngineEdgeCase, VersionTwoWithRedAmbientAndNoLightsWritesFF) {
    Testing::TempDir dir;
    CompileObserver quiet;
    std::string error;
    ASSERT_TRUE(engine.GenerateLight2({255, 0, 0}, dir / "red.lmp", {}, quiet, error)) << error;
    std::string expected;
    // Six vertices for each of 200 by 200 cells make 240000 lines. Red sits in the low byte of the
    // packed colour, so pure red is written as FF, without leading zeros and with CR LF after
    // every line, the last included.
    for (int i = 0; i < 240000; ++i) expected += "FF\r\n";
    EXPECT_EQ(Testing::ReadBytes(dir / "red.lmp"), expected);
}

// Both methods must meet the same expected values, so a change to the light model has to be made
// in both.
INSTANTIATE_TEST_SUITE_P(BothEngines, EngineEdgeCase,
                         ::testing::Values(MethodCase{"Reference", {LightingMethod::Reference, 1}},
                                           MethodCase{"Fast", {LightingMethod::Fast, 3}}),
                         [](const ::testing::TestParamInfo<MethodCase>& info) {
                             return std::string(info.param.name);
                         });

// Seconds are rounded before minutes are split off: 59600 ms becomes 60 s and so 1mins 00s, not
// 0mins 60s. The halves at 500, 1500 and 2500 ms go to 0, 2 and 2. Minutes do not carry into
// hours, so 3725 s reads 62mins 05s.
TEST(ElapsedText, RoundsSecondsHalfToEvenAndPadsThem) {
    const struct {
        std::int64_t ms;
        const char* text;
    } cases[] = {
        {125000, "Complete, Time Elapsed : 2mins 05s"},
        {0, "Complete, Time Elapsed : 0mins 00s"},
        {500, "Complete, Time Elapsed : 0mins 00s"},
        {1500, "Complete, Time Elapsed : 0mins 02s"},
        {2500, "Complete, Time Elapsed : 0mins 02s"},
        {59600, "Complete, Time Elapsed : 1mins 00s"},
        {3725000, "Complete, Time Elapsed : 62mins 05s"},
    };
    for (const auto& c : cases) EXPECT_EQ(ElapsedText(c.ms), c.text) << c.ms;
}

}  // namespace
}  // namespace LightMap
