/*
 * Checks the text that FormatModelNumber makes of a float, in two ways. A table fixes the expected
 * text for chosen values, and a bulk comparison sets the function against General, a reference
 * built on std::to_chars with seven significant digits. The bulk values crowd around the powers of
 * ten and then spread over random floats.
 */
#include "Compiler/Engine/ModelNumber.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <ostream>
#include <random>
#include <vector>

using namespace Compiler;

namespace {

struct NumberCase {
    float value;
    const char* text;
    // GoogleTest finds this by argument-dependent lookup and prints the expected text for a case
    // instead of the raw bytes of the struct.
    friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.text; }
};

class ModelNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ModelNumberTest, WritesShortestFormWithSevenDigits) {
    EXPECT_EQ(FormatModelNumber(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ModelNumberTest,
    ::testing::Values(NumberCase{0.0f, "0"}, NumberCase{-0.0f, "0"}, NumberCase{10.0f, "10"},
                      NumberCase{-10.0f, "-10"}, NumberCase{1.5f, "1.5"}, NumberCase{0.25f, "0.25"},
                      NumberCase{1.0f / 3.0f, "0.3333333"}, NumberCase{-52.4931f, "-52.4931"},
                      NumberCase{1234567.0f, "1234567"}, NumberCase{12345678.0f, "1.234568E+07"},
                      NumberCase{9999999.5f, "1E+07"}, NumberCase{0.0001f, "0.0001"},
                      NumberCase{0.00001f, "1E-05"}, NumberCase{-1.5e-7f, "-1.5E-07"},
                      NumberCase{3.4e38f, "3.4E+38"}));

}  // namespace

namespace {

// Turns the library's output into the model's form: a capital E, and no sign on zero. Seven digits
// take at most 13 characters, as in -1.234568e-07, so the buffer cannot run out.
std::string General(float value) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    std::string text(buffer, result.ptr);
    for (char& c : text) c = c == 'e' ? 'E' : c;
    return text == "-0" ? "0" : text;
}

TEST(ModelNumberTest, AgreesWithTheGeneralFormatEverywhere) {
    // Every float around each power of ten (where the rounding carries and the form
    // changes), then a spread of random bit patterns.
    std::vector<float> values;
    // 15 powers with 2000 neighbours on each side give 60000 values; the power itself is not among
    // them.
    for (int p = -6; p <= 8; ++p) {
        const float power = std::pow(10.0f, static_cast<float>(p));
        float below = power, above = power;
        for (int i = 0; i < 2000; ++i) {
            values.push_back(below = std::nextafter(below, 0.0f));
            values.push_back(above = std::nextafter(above, 1e30f));
        }
    }
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937 random(12);
    for (int i = 0; i < 400000; ++i) {
        const std::uint32_t bits = random();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        // Random bits can also form infinities and NaNs, which are left out of the comparison.
        if (std::isfinite(value)) values.push_back(value);
        // Adds an everyday number for each random pattern: from -100 to 100 in steps of 0.0001.
        values.push_back(static_cast<float>(static_cast<int>(random() % 2000001) - 1000000) /
                         10000.0f);
    }
    for (float value : values) {
        for (float signedValue : {value, -value}) {
            ASSERT_EQ(FormatModelNumber(signedValue), General(signedValue))
                << std::hexfloat << signedValue;
        }
    }
}

}  // namespace
