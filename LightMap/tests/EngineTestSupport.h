#pragma once
// Small builders for the engine's tests: lights, flat maps and a vertex's colour in a
// compile's output.

#include "LightMap/Engine/LightingEngine.h"

#include "Formats/LightMapFile.h"
#include "Formats/MapGrid.h"
#include "Formats/PackedRgb.h"

#include <array>
#include <cstdint>
#include <vector>

namespace LightMap::Tests {

inline LightSource MakeLight(int x, int y, int z, int range, std::array<int, 3> start,
                             std::array<int, 3> end, bool enabled = true) {
    LightSource light;
    light.X = x;
    light.Y = y;
    light.Z = z;
    light.Range = range;
    light.StartR = static_cast<std::uint8_t>(start[0]);
    light.StartG = static_cast<std::uint8_t>(start[1]);
    light.StartB = static_cast<std::uint8_t>(start[2]);
    light.EndR = static_cast<std::uint8_t>(end[0]);
    light.EndG = static_cast<std::uint8_t>(end[1]);
    light.EndB = static_cast<std::uint8_t>(end[2]);
    light.Enabled = enabled;
    return light;
}

// Heights of cells 0..199 in both indices; the far edge stays 0 as an import leaves it.
inline void FillHeights(LightingEngine& engine, float height) {
    for (int x = 0; x < Formats::kMapSize; ++x) {
        for (int y = 0; y < Formats::kMapSize; ++y) engine.HMap.Set(x, y, height);
    }
}

inline std::array<int, 3> ColourAt(const std::vector<std::int32_t>& values, CompileVersion version,
                                   int x, int y, int vertex) {
    const auto layout = version == CompileVersion::V1 ? Formats::LightMapLayout::FourCorner
                                                      : Formats::LightMapLayout::SixVertex;
    const std::int32_t value = values[Formats::LightMapLineIndex(layout, x, y, vertex)];
    return {Formats::GetRGB(value, 1), Formats::GetRGB(value, 2), Formats::GetRGB(value, 3)};
}

}  // namespace LightMap::Tests
