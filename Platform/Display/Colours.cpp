/*
 * Packs float channels into one 0xAARRGGBB word; the opaque form goes through the alpha form, so
 * both clamp and round alike.
 */
#include "Platform/Display/Colours.h"

#include <algorithm>
#include <cmath>

namespace Platform::Display {
namespace {

std::uint32_t Channel(float value) {
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    // 0.5 becomes 127.5, which lrint takes to the even 128 in the default rounding mode.
    return static_cast<std::uint32_t>(std::lrint(clamped * 255.0f));
}

}  // namespace

Color CreateColorRGBA(float red, float green, float blue, float alpha) {
    return (Channel(alpha) << 24) | (Channel(red) << 16) | (Channel(green) << 8) | Channel(blue);
}

Color CreateColorRGB(float red, float green, float blue) {
    return CreateColorRGBA(red, green, blue, 1.0f);
}

}  // namespace Platform::Display
