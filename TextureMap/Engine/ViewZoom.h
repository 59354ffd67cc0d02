#pragma once
// The view's zoom levels and what a level makes of the view: how many pixels a cell takes,
// how many cells the view shows, how far it scrolls, and which cell lies under a pixel.

#include "TextureMap/Engine/MapGrids.h"

#include <array>

namespace TextureMap {

// Levels from the smallest (1/8 of a tile's 32 pixels a cell) to the largest (twice).
inline constexpr std::array<int, 5> kZoomCellPixels = {4, 8, 16, 32, 64};
inline constexpr std::array<const char*, 5> kZoomNames = {"1/8x", "1/4x", "1/2x", "1x", "2x"};
inline constexpr int kZoomLevelCount = static_cast<int>(kZoomCellPixels.size());
inline constexpr int kDefaultZoom = 3;                      // 1x: the 10 x 10 view
inline constexpr int kViewPixels = kViewCells * kTileSize;  // 320, at every level
// The whole map is shown at the smallest level: 200 cells of 4 pixels make an 800-pixel view,
// about the most a common screen holds beside the strips.
inline constexpr int kWholeMapZoom = 0;
inline constexpr int kWholeMapPixels = Formats::kMapSize * kZoomCellPixels[kWholeMapZoom];

// The side of the grown view that shows the whole map in a room of roomWidth x roomHeight
// pixels (what the screen leaves for the view): kWholeMapPixels when it fits; otherwise as
// many whole cells as fit, the rest of the map a scroll away; never below the 320 of 1x.
int WholeMapViewPixels(int roomWidth, int roomHeight);

// Pixels a cell takes at level (clamped to the levels there are).
int CellPixels(int level);

// The cells a view of viewPixels shows across at level, never more than the map holds.
int VisibleCells(int viewPixels, int level);

// The largest first cell that still fills a view of visible cells: 200 - visible.
int MaxViewStart(int visible);

// The cell offset under pixel offset pixels at level, rounded down also left of or above the
// view (so -1 is the cell just before it).
int PixelToCell(int pixels, int level);

// Where a view should start after changing level so that the map point that lay under
// oldAnchor (a pixel offset in the view at oldLevel) comes to lie under newAnchor at
// newLevel: the new first cell, kept within 0..MaxViewStart(newVisible). Zooming about the
// pointer passes the same anchor twice; zooming about the middle passes each view's middle.
int ZoomedViewStart(int viewStart, int oldLevel, double oldAnchor, int newLevel, double newAnchor,
                    int newVisible);

}  // namespace TextureMap
