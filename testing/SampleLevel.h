/*
 * Fills the height, texture and light maps of one level in a single pass over the grid, then
 * writes them and returns their paths. Texture set and row follow from the cell's height, light
 * from position and vertex alone. Nothing is random, so repeated calls compute the same maps.
 */
#pragma once
// A full-size level's map files with plausible contents (rolling hills, a lit gradient,
// tiles by height), written for the archive tests and benchmarks.

#include "Base/Status.h"
#include "Formats/HeightMapFile.h"
#include "Formats/LightMapFile.h"
#include "Formats/MapGrid.h"
#include "Formats/TextureMapFile.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace Testing {

struct SampleLevel {
    std::filesystem::path height;   // <base>.hmp
    std::filesystem::path light;    // <base>.lmp, six-vertex layout (240000 lines)
    std::filesystem::path texture;  // <base>.tmp
};

// For non-negative coordinates the result stays within 0 to 26: (100, 50) gives 850 / 17 + 0 = 50,
// and 50 % 27 = 23.
inline int SampleLevelAt(int x, int y) { return ((x * 7 + y * 3) / 17 + (x * y) % 5) % 27; }

inline SampleLevel WriteSampleLevel(const std::filesystem::path& folder, const std::string& base) {
    using namespace Formats;
    HeightLevels levels{};
    TextureMap textures;
    textures.names = {"grass.bmp", "rock.bmp", "", "", "", "", ""};
    std::vector<std::int32_t> light(
        static_cast<std::size_t>(LightMapLineCount(LightMapLayout::SixVertex)));
    for (int x = 0; x < kMapSize; ++x) {
        for (int y = 0; y < kMapSize; ++y) {
            const auto cell = CellIndex(x, y);
            const int level = SampleLevelAt(x, y);
            levels[cell] = static_cast<std::uint8_t>(level);
            textures.set[cell] = static_cast<std::uint8_t>(level > 13 ? 1 : 0);
            textures.row[cell] = static_cast<std::uint8_t>(level % kTileRowCount);
            for (int v = 0; v < VerticesPerCell(LightMapLayout::SixVertex); ++v) {
                const int shade = 40 + (x + y + v) % 160;
                // Shade runs from 40 to 199, so each of the three parts fits its own byte without
                // carrying: 40 packs 40, 20 and 190.
                light[LightMapLineIndex(LightMapLayout::SixVertex, x, y, v)] =
                    shade + 256 * (shade / 2) + 65536 * (200 - shade / 4);
            }
        }
    }
    SampleLevel level{folder / (base + ".hmp"), folder / (base + ".lmp"), folder / (base + ".tmp")};
    // The braced list runs all three writers before the first check, so a failed one doesn't stop
    // the others; the first failure in list order is thrown.
    for (const Base::Status& written :
         {WriteHeightMap(level.height, levels),
          WriteLightMap(level.light, LightMapLayout::SixVertex, light),
          WriteTextureMap(level.texture, textures)}) {
        if (!written) throw std::runtime_error(written.text);
    }
    return level;
}

}  // namespace Testing
