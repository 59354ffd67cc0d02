#pragma once
// How a picture's colour becomes a height level (Formats/LevelGrey.h shows a level again).

#include <cstdint>

namespace HeightMap {

// The averaged grey g (0..255) of a packed RGB colour: red + green + blue summed as a 16-bit
// integer, divided by 3.0, rounded to the nearest integer with ties to even.
int GreyValue(std::int32_t packedRgb);

// The height level (0..26) of grey g: g / 10.0 rounded to the nearest integer, ties to even.
std::uint8_t HeightLevel(int grey);

}  // namespace HeightMap
