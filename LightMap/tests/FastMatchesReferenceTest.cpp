// The fast engine must write the very bytes of the reference loop, on maps chosen to reach
// every branch: random terrain, lights on vertices and below ground, ranges 0 and 999, lights
// across the map edges and overlapping colours.

#include "LightMap/tests/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace LightMap {
namespace {

using Tests::MakeLight;

// One generated map. The seed starts the random generator and also sets the ambient red; maxHeight
// and maxRange are inclusive bounds, and lightCount leaves out the four edge lights that Lights
// adds.
struct Scenario {
    const char* name;
    unsigned seed;
    int maxHeight;
    int lightCount;
    int maxRange;
};

// The braces fix the order of the draws: red, green, then blue.
std::array<int, 3> RandomColour(std::mt19937& random) {
    std::uniform_int_distribution<int> channel(0, 255);
    return {channel(random), channel(random), channel(random)};
}

// Reads the ground from the engine's height map, so that map must be filled before the call.
LightList Lights(const Scenario& s, std::mt19937& random, const LightingEngine& engine) {
    std::uniform_int_distribution<int> coordinate(0, 199);
    std::uniform_int_distribution<int> range(0, s.maxRange);
    LightList lights;
    for (int i = 0; i < s.lightCount; ++i) {
        const int x = coordinate(random);
        const int y = coordinate(random);
        const int ground = static_cast<int>(engine.HMap.At(x, y));
        int z = coordinate(random);
        // Two lights in five are tied to the ground; the rest keep their random height. On ground
        // 0 the second kind is held at 0, so in FlatGround both kinds lie on the vertex.
        switch (i % 5) {
            case 0:
                z = ground;
                break;  // on a vertex
            case 1:
                z = ground > 0 ? ground - 1 : 0;
                break;  // just below the ground
            default:
                break;
        }
        // The draw happens even where a fixed range replaces it, so the later draws stay in step.
        // The test for 999 comes last: light 0 matches both and gets 999, light 7 gets 0, light 11
        // gets 999.
        int r = range(random);
        if (i % 7 == 0) r = 0;
        if (i % 11 == 0) r = 999;
        lights.push_back(
            MakeLight(x, y, z, r, RandomColour(random), RandomColour(random), i % 13 != 5));
    }
    // Lights on the map's corners and edges, where the reach of a light is cut off.
    lights.push_back(MakeLight(0, 0, 30, 120, {255, 0, 0}, {0, 255, 0}));
    lights.push_back(MakeLight(199, 199, 10, 80, {0, 0, 255}, {255, 255, 255}));
    lights.push_back(MakeLight(0, 199, 199, 300, {255, 255, 0}, {0, 0, 0}));
    lights.push_back(MakeLight(199, 0, 1, 60, {0, 255, 255}, {10, 10, 10}));
    return lights;
}

class FastMatchesReference : public ::testing::TestWithParam<Scenario> {};

TEST_P(FastMatchesReference, ByteForByteInBothVersions) {
    const Scenario& s = GetParam();
    std::mt19937 random(s.seed);
    LightingEngine reference;
    LightingEngine fast;
    reference.SetOptions({LightingMethod::Reference, 1});
    std::uniform_int_distribution<int> height(0, s.maxHeight);
    for (int x = 0; x < Formats::kMapSize; ++x) {
        for (int y = 0; y < Formats::kMapSize; ++y) {
            const auto h = static_cast<float>(height(random));
            reference.HMap.Set(x, y, h);
            fast.HMap.Set(x, y, h);
        }
    }
    const LightList lights = Lights(s, random, reference);
    const AmbientColour ambient{static_cast<std::uint8_t>(s.seed % 40), 10, 0};
    for (CompileVersion version : {CompileVersion::V1, CompileVersion::V2}) {
        const auto expected = reference.ComputeLightMap(version, ambient, lights);
        for (int threads : {1, 4}) {
            SCOPED_TRACE("threads " + std::to_string(threads));
            // One fast engine serves both versions and both thread counts, so anything a run left
            // behind that changed the next result would show as a differing line.
            fast.SetOptions({LightingMethod::Fast, threads});
            const auto actual = fast.ComputeLightMap(version, ambient, lights);
            // Must be fatal: the loop below indexes actual by the size of expected.
            ASSERT_EQ(actual.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                ASSERT_EQ(actual[i], expected[i]) << "line " << i + 1;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, FastMatchesReference,
                         ::testing::Values(Scenario{"FlatGround", 1, 0, 12, 999},
                                           Scenario{"PictureHeights", 2, 26, 30, 150},
                                           Scenario{"SteepHeights", 3, 190, 20, 400},
                                           Scenario{"ShortRanges", 4, 26, 60, 12}),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             // googletest takes only letters, digits and underscores in these
                             // names, and each must be unique within the suite.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace LightMap
