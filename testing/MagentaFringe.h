#pragma once
// What a colour-keyed picture's edge looks like when a filter has blended the magenta key
// into it: red and blue both well up, green well below them. Such a pixel on screen is a
// fringe unless the artwork itself has the colour.

#include <algorithm>
#include <cstdint>

namespace Testing {

// `rgb` is 0xRRGGBB, as a frame read back holds it.
inline bool IsMagentaIsh(std::uint32_t rgb) {
    const int r = static_cast<int>((rgb >> 16) & 0xFF);
    const int g = static_cast<int>((rgb >> 8) & 0xFF);
    const int b = static_cast<int>(rgb & 0xFF);
    return r >= 96 && b >= 96 && g + 48 <= std::min(r, b);
}

}  // namespace Testing
