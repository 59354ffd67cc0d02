#pragma once
// The per-cell working records of a compile: four corners per cell for version 1, the six
// vertices of the cell's two triangles for version 2, and the height grid they stand on.

#include "Formats/MapGrid.h"
#include "LightMap/Engine/LightVector.h"

#include <array>
#include <cstdint>
#include <vector>

namespace LightMap {

inline constexpr int kCornerGrid = Formats::kMapSize + 1;  // 201 corners a side

// HMap: heights at corners (x, y), x and y in 0..200. Entries with an index of 200 are never
// filled from a file, so the far edge of the map drops to height 0.
class HeightGrid {
public:
    HeightGrid() : heights_(static_cast<std::size_t>(kCornerGrid) * kCornerGrid, 0.0f) {}
    float At(int x, int y) const { return heights_[Index(x, y)]; }
    void Set(int x, int y, float height) { heights_[Index(x, y)] = height; }

private:
    static std::size_t Index(int x, int y) {
        return static_cast<std::size_t>(x) * kCornerGrid + static_cast<std::size_t>(y);
    }
    std::vector<float> heights_;
};

template <int N>
struct LightCell {
    static constexpr int kVertices = N;
    std::array<std::int32_t, N> PX{};
    std::array<std::int32_t, N> PY{};
    std::array<std::int32_t, N> H{};
    std::array<std::array<std::uint8_t, 3>, N> Colour{};  // final R, G, B
    std::array<std::array<float, 3>, N> Light{};          // gathered r, g, b in 0..1
    std::array<Vec3f, N> Normal{};
};

using QuadLightCell = LightCell<4>;  // version 1: corners (0,0) (1,0) (0,1) (1,1)
using TriLightCell = LightCell<6>;   // version 2: also (0,1) (1,0) for the second triangle

// Corner offsets (dx, dy) of each vertex number.
inline constexpr std::array<int, 6> kVertexDx = {0, 1, 0, 1, 0, 1};
inline constexpr std::array<int, 6> kVertexDy = {0, 0, 1, 1, 1, 0};

// A whole map of cells in file order (x outer, y inner).
template <int N>
using CellGrid = std::vector<LightCell<N>>;

}  // namespace LightMap
