/*
 * Reduces a packed colour to a grey, and a grey to a height level.
 */
#include "HeightMap/Engine/GreyLevel.h"

#include "Formats/PackedRgb.h"

#include <cmath>

namespace HeightMap {

int GreyValue(std::int32_t packedRgb) {
    const auto sum =
        static_cast<std::int16_t>(Formats::GetRGB(packedRgb, 1) + Formats::GetRGB(packedRgb, 2) +
                                  Formats::GetRGB(packedRgb, 3));
    return static_cast<int>(std::lrint(sum / 3.0));
}

// Ties go to the even neighbour: grey 25 gives 2, grey 35 gives 4.
std::uint8_t HeightLevel(int grey) { return static_cast<std::uint8_t>(std::lrint(grey / 10.0)); }

}  // namespace HeightMap
