/*
 * Pins down how number text is read: LeadingValue turns the start of a text into a double, and
 * FourFields splits a text at commas into four of them. Results are compared exactly, without
 * tolerance.
 */
#include "Compiler/Engine/AseNumbers.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Compiler;

namespace {

TEST(AseNumbersTest, LeadingValueReadsUpToWhatCannotContinueTheNumber) {
    const double inf = std::numeric_limits<double>::infinity();
    // D serves as an exponent letter like E, an exponent without digits is dropped ("1e+" gives
    // 1), overflow gives infinity, and words such as "inf" read as 0.
    const struct {
        const char* text;
        double value;
    } cases[] = {{"7", 7},
                 {"-2.5", -2.5},
                 {"+3", 3},
                 {"1.5E3", 1500},
                 {"2D2", 200},
                 {"2d-1", 0.2},
                 {"abc", 0},
                 {"", 0},
                 {" \t4,5", 4},
                 {"1e", 1},
                 {"1e+", 1},
                 {"1e400", inf},
                 {"-1e400", -inf},
                 {"1e-400", 0},
                 {".5", 0.5},
                 {"-.25x", -0.25},
                 {"1.", 1},
                 {"-", 0},
                 {"inf", 0},
                 {"-nan", 0},
                 {"0x10", 0},
                 {"12345678901234567890123", 1.2345678901234568e22},
                 {"52.4931\t1", 52.4931}};
    for (const auto& c : cases) EXPECT_EQ(AseNumbers::LeadingValue(c.text), c.value) << c.text;
}

TEST(AseNumbersTest, FourFieldsSplitAtCommasAndMissingOnesReadZero) {
    using Fields = std::array<double, 4>;
    EXPECT_EQ(AseNumbers::FourFields("7,1.5,-2,0.25"), (Fields{7, 1.5, -2, 0.25}));
    EXPECT_EQ(AseNumbers::FourFields("3,1"), (Fields{3, 1, 0, 0}));
    EXPECT_EQ(AseNumbers::FourFields("5,9,11,10,99"), (Fields{5, 9, 11, 10}));
    // Without a comma everything is one field, whose reading stops at the first blank.
    EXPECT_EQ(AseNumbers::FourFields("0 1.0 2.0 3.0"), (Fields{0, 0, 0, 0}));
}

}  // namespace
