#include "ModelNumber.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct NumberCase {
    float value;
    const char* text;
    friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.text; }
};

class ModelNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ModelNumberTest, WritesShortestFormWithSevenDigits) {
    EXPECT_EQ(FormatModelNumber(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ModelNumberTest,
    ::testing::Values(NumberCase{0.0f, "0"}, NumberCase{-0.0f, "0"}, NumberCase{10.0f, "10"},
                      NumberCase{-10.0f, "-10"}, NumberCase{1.5f, "1.5"},
                      NumberCase{0.25f, "0.25"}, NumberCase{1.0f / 3.0f, "0.3333333"},
                      NumberCase{-52.4931f, "-52.4931"}, NumberCase{1234567.0f, "1234567"},
                      NumberCase{12345678.0f, "1.234568E+07"},
                      NumberCase{9999999.5f, "1E+07"}, NumberCase{0.0001f, "0.0001"},
                      NumberCase{0.00001f, "1E-05"}, NumberCase{-1.5e-7f, "-1.5E-07"},
                      NumberCase{3.4e38f, "3.4E+38"}));

}  // namespace
