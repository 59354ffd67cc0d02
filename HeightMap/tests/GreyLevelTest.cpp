/*
 * Runs one table of colours through both steps of the grey rule, first colour to grey and then
 * grey to level, and checks each step's result.
 */
#include "HeightMap/Engine/GreyLevel.h"

#include "Formats/PackedRgb.h"

#include <gtest/gtest.h>

namespace {

struct ColourCase {
    int red, green, blue;
    int grey;
    int level;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ColourCase.
void PrintTo(const ColourCase& c, std::ostream* out) {
    *out << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
}

class GreyLevelRule : public ::testing::TestWithParam<ColourCase> {};

TEST_P(GreyLevelRule, AveragesThenTakesTheTenthTiesToEven) {
    const ColourCase c = GetParam();
    const int grey = HeightMap::GreyValue(Formats::PackRGB(c.red, c.green, c.blue));
    EXPECT_EQ(grey, c.grey);
    EXPECT_EQ(HeightMap::HeightLevel(grey), c.level);
}

// The pairs ending in 5 pin down the tie rule: 25 gives 2.5 and level 2, 35 gives 3.5 and level 4.
// Rounding halves up would give 3 for 25.
INSTANTIATE_TEST_SUITE_P(
    Cases, GreyLevelRule,
    ::testing::Values(ColourCase{0, 0, 0, 0, 0}, ColourCase{5, 5, 5, 5, 0},
                      ColourCase{15, 15, 15, 15, 2}, ColourCase{25, 25, 25, 25, 2},
                      ColourCase{35, 35, 35, 35, 4}, ColourCase{125, 125, 125, 125, 12},
                      ColourCase{128, 128, 128, 128, 13}, ColourCase{135, 135, 135, 135, 14},
                      // 764 / 3 = 254.67 rounds up to 255.
                      ColourCase{255, 255, 254, 255, 26}, ColourCase{255, 255, 255, 255, 26},
                      // 255 / 3 = 85; 8.5 goes to the even 8.
                      ColourCase{255, 0, 0, 85, 8},
                      // 2 / 3 = 0.67 and 4 / 3 = 1.33.
                      ColourCase{0, 1, 1, 1, 0}, ColourCase{2, 1, 1, 1, 0},
                      ColourCase{192, 192, 192, 192, 19}));

}  // namespace
