/*
 * Checks the conversions between a packed colour, its three channels and its hexadecimal text. Red
 * is the lowest byte, so 0x302010 splits into red 16, green 32 and blue 48, and packing those
 * three gives 0x302010 again. The text test builds most of its expected values with PackRGB, so it
 * leans on the packing being right.
 */
#include "Formats/PackedRgb.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    std::int32_t value;
    int red, green, blue;
};

TEST(PackedRgb, GetRgbSplitsChannelsWithTruncatingDivision) {
    const Case cases[] = {
        {0x302010, 16, 32, 48},
        {0xFFFF, 255, 255, 0},
        {0xFF8000, 0, 128, 255},
        {0xFFFFFF, 255, 255, 255},
        // Negative values: -1 / 256 truncates to 0, so green and blue are 0, not 255.
        {-1, 255, 0, 0},
        {-256, 0, 255, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Formats::GetRGB(c.value, 1), c.red);
        EXPECT_EQ(Formats::GetRGB(c.value, 2), c.green);
        EXPECT_EQ(Formats::GetRGB(c.value, 3), c.blue);
    }
    // Channel numbers 1 to 3 mean red, green and blue; 4 yields 0, which cannot be a channel of
    // this value since all three are non-zero.
    EXPECT_EQ(Formats::GetRGB(0x302010, 4), 0);
}

TEST(PackedRgb, PackIsTheInverseOfGetRgb) {
    EXPECT_EQ(Formats::PackRGB(16, 32, 48), 0x302010);
    EXPECT_EQ(Formats::PackRGB(255, 255, 255), 0xFFFFFF);
}

// The colour text of the settings files: red first, as people write colours, while the packed
// value holds red lowest.
TEST(PackedRgb, HexColourTextRoundTripsAndRefusesAnythingElse) {
    EXPECT_EQ(Formats::HexColour(Formats::PackRGB(255, 0, 15)), "#FF000F");
    EXPECT_EQ(Formats::HexColour(0), "#000000");
    const struct {
        const char* text;
        bool ok;
        std::int32_t packed;
    } cases[] = {
        {"#FF000F", true, Formats::PackRGB(255, 0, 15)},
        {"#ff8000", true, Formats::PackRGB(255, 128, 0)},
        {"#aBcDeF", true, Formats::PackRGB(0xAB, 0xCD, 0xEF)},
        {"#FFFFFF", true, 0xFFFFFF},
        {"FF000F", false, 0},
        {"#FF000", false, 0},
        {"#FF000F0", false, 0},
        {"#FF00G0", false, 0},
        {"# F000F", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // 77 is no expected result in the table, so finding it afterwards shows that refused text
        // left the output alone.
        std::int32_t packed = 77;
        EXPECT_EQ(Formats::ParseHexColour(c.text, packed), c.ok);
        EXPECT_EQ(packed, c.ok ? c.packed : 77);
        if (c.ok) {
            std::int32_t back = 0;
            EXPECT_TRUE(Formats::ParseHexColour(Formats::HexColour(packed), back));
            EXPECT_EQ(back, packed);
        }
    }
}

}  // namespace
