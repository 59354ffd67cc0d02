#pragma once
// The 200 x 200 cell grid that every map file of a level shares.
//
// Cell (x, y) has x and y in 0..199; its top-left point is corner (x, y), so corners run
// 0..200. Every map file lists its cells with x in the outer loop and y in the inner loop,
// which is the order of CellIndex.

#include <cstddef>

namespace Formats {

inline constexpr int kMapSize = 200;
inline constexpr int kCellCount = kMapSize * kMapSize;

// Position of cell (x, y) in file order (x outer, y inner).
constexpr std::size_t CellIndex(int x, int y) {
    return static_cast<std::size_t>(x) * kMapSize + static_cast<std::size_t>(y);
}

}  // namespace Formats
