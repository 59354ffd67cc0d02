#pragma once
// One point light as the window edits it and the engine reads it.

#include <cstdint>
#include <vector>

namespace LightMap {

struct LightSource {
    std::int32_t X = 0;  // map column 0..199; the light stands at 2 X in vertex units
    std::int32_t Y = 0;  // map row 0..199; at 2 Y
    std::int32_t Z = 0;  // height in height levels, 0..199
    std::uint8_t StartR = 0;
    std::uint8_t StartG = 0;
    std::uint8_t StartB = 0;
    std::uint8_t EndR = 0;
    std::uint8_t EndG = 0;
    std::uint8_t EndB = 0;
    std::int32_t Range = 0;  // 0..999 in vertex units; 0 lights nothing
    bool Enabled = true;     // false once deleted; the light keeps its number
};

// Lights numbered 1..LightCount live at index number - 1.
using LightList = std::vector<LightSource>;

}  // namespace LightMap
