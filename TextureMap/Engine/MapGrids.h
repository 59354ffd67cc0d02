#pragma once
// The grids the editor works on: the texture map (one tile per cell) and the heights under it
// (one per corner), with the sizes of the strips and of the view.

#include "Formats/MapGrid.h"
#include "Formats/TextureMapFile.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace TextureMap {

inline constexpr int kSlotCount = Formats::kTextureSlotCount;  // texture-set strips 0..6
inline constexpr int kRowCount = Formats::kTileRowCount;       // tile rows 0..7 of a set
inline constexpr int kTileSize = 32;
inline constexpr int kViewCells = 10;                            // the view shows 10 x 10 cells
inline constexpr int kMaxView = Formats::kMapSize - kViewCells;  // 190

// What an empty strip shows (packed RGB, R + 256 G + 65536 B), slot by slot.
inline constexpr std::array<std::int32_t, kSlotCount> kStripBackColors = {
    255 + 256 * 224 + 65536 * 192, 255 + 256 * 192 + 65536 * 192, 192 + 256 * 255 + 65536 * 192,
    192 + 256 * 192 + 65536 * 255, 255 + 256 * 192 + 65536 * 255, 192 + 256 * 255 + 65536 * 255,
    224 + 256 * 224 + 65536 * 224,
};

struct TextureCell {
    std::int32_t TSet = 0;  // texture-set slot 0..6
    std::int16_t TexY = 0;  // tile row 0..7
    friend bool operator==(const TextureCell&, const TextureCell&) = default;
};

// TMap: cell (x, y), x and y in 0..199.
class TextureGrid {
public:
    TextureCell& operator()(int x, int y) { return cells_[Formats::CellIndex(x, y)]; }
    const TextureCell& operator()(int x, int y) const { return cells_[Formats::CellIndex(x, y)]; }
    void Fill(TextureCell cell) { cells_.fill(cell); }
    friend bool operator==(const TextureGrid&, const TextureGrid&) = default;

private:
    std::array<TextureCell, Formats::kCellCount> cells_{};
};

// HMap: corner heights (x, y), x and y in 0..200. Imports fill 0..199; row and column 200
// stay 0, which is what the edge cells' gradients rely on.
class HeightGrid {
public:
    static constexpr int kSize = Formats::kMapSize + 1;
    float& operator()(int x, int y) { return heights_[Index(x, y)]; }
    float operator()(int x, int y) const { return heights_[Index(x, y)]; }

private:
    static constexpr std::size_t Index(int x, int y) {
        return static_cast<std::size_t>(x) * kSize + static_cast<std::size_t>(y);
    }
    std::array<float, kSize * kSize> heights_{};
};

}  // namespace TextureMap
