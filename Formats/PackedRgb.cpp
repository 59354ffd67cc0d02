/*
 * Converts colours between separate channels, one packed integer and "#RRGGBB" text. Both text
 * functions go through GetRGB or PackRGB, so those two alone fix the channel order.
 */
#include "Formats/PackedRgb.h"

#include <cstdio>

namespace Formats {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

int GetRGB(std::int32_t value, int channel) {
    switch (channel) {
        case 1:
            return value & 255;
        case 2:
            return (value / 256) & 255;  // C++ division truncates toward zero
        case 3:
            return (value / 65536) & 255;
        default:
            return 0;
    }
}

std::int32_t PackRGB(int red, int green, int blue) {
    return (red & 255) + 256 * (green & 255) + 65536 * (blue & 255);
}

std::string HexColour(std::int32_t packedRgb) {
    // "#", six digits and the terminating zero fill this exactly; GetRGB returns at most 255,
    // which is two digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRGB(packedRgb, 1), GetRGB(packedRgb, 2),
                  GetRGB(packedRgb, 3));
    return text;
}

bool ParseHexColour(std::string_view text, std::int32_t& packedRgb) {
    if (text.size() != 7 || text[0] != '#') return false;
    int channels[3];
    // Channel c has its digits at 1 + 2c and 2 + 2c: "#102030" gives 16, 32 and 48, packed as
    // 3153936.
    for (std::size_t c = 0; c < 3; ++c) {
        const int high = HexDigit(text[1 + 2 * c]);
        const int low = HexDigit(text[2 + 2 * c]);
        if (high < 0 || low < 0) return false;
        channels[c] = high * 16 + low;
    }
    packedRgb = PackRGB(channels[0], channels[1], channels[2]);
    return true;
}

}  // namespace Formats
