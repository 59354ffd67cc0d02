/*
 * Splits a packed colour into channels and joins it again; packing masks each channel, so 256
 * becomes 0 and cannot spill into its neighbour.
 */
#include "Formats/PackedRgb.h"

namespace Formats {

int GetRGB(std::int32_t value, int channel) {
    switch (channel) {
    case 1: return value & 255;
    case 2: return (value / 256) & 255;     // C++ division truncates toward zero
    case 3: return (value / 65536) & 255;
    default: return 0;
    }
}

std::int32_t PackRGB(int red, int green, int blue) {
    return (red & 255) + 256 * (green & 255) + 65536 * (blue & 255);
}

}  // namespace Formats
