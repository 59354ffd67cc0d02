/*
 * Pins the packed colour layout, red in the lowest byte, then green, then blue, by splitting fixed
 * values into channels and packing channels back into the same values.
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
    // Channels are numbered 1 to 3; a number past them gives 0.
    EXPECT_EQ(Formats::GetRGB(0x302010, 4), 0);
}

TEST(PackedRgb, PackIsTheInverseOfGetRgb) {
    // 16 + 32 * 256 + 48 * 65536 is 0x302010.
    EXPECT_EQ(Formats::PackRGB(16, 32, 48), 0x302010);
    EXPECT_EQ(Formats::PackRGB(255, 255, 255), 0xFFFFFF);
}

}  // namespace
