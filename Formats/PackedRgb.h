#pragma once
// Packed RGB: R + 256 G + 65536 B in a signed 32-bit integer, each channel 0..255.

#include <cstdint>
#include <string>
#include <string_view>

namespace Formats {

// Channel 1 (red), 2 (green) or 3 (blue) of a packed colour: the value divided by
// 256^(channel - 1) with the division truncating toward zero, then AND 255. The truncation
// matters for negative values: GetRGB(-1, 2) is 0, not 255. Any other channel gives 0.
int GetRGB(std::int32_t value, int channel);

// R + 256 G + 65536 B; each channel is taken AND 255.
std::int32_t PackRGB(int red, int green, int blue);

// "#RRGGBB" in upper-case hex digits, the form the settings files store a colour in.
std::string HexColour(std::int32_t packedRgb);

// Reads "#RRGGBB" (hex digits of either case) into packedRgb. False, leaving packedRgb as it
// was, for any other text.
bool ParseHexColour(std::string_view text, std::int32_t& packedRgb);

}  // namespace Formats
