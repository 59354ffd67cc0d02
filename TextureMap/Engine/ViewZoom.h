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
// The whole map lies below the smallest level: its view grows to hold all 200 x 200 cells at
// the largest cell size the screen has room for (kWholeMapPixels at 4 pixels a cell, 600 at 3
// on a 1024 x 768 screen), never below kMinWholeMapCellPixels.
inline constexpr int kWholeMapZoom = 0;
inline constexpr int kWholeMapPixels = Formats::kMapSize * kZoomCellPixels[kWholeMapZoom];
inline constexpr int kMinWholeMapCellPixels = 2;

struct WholeMapView {
    int cellPixels;  // pixels a cell takes
    int side;        // the view's side in pixels
    friend bool operator==(const WholeMapView&, const WholeMapView&) = default;
};

// The whole map's view in a room of roomWidth x roomHeight pixels (what the screen leaves for
// the view): the largest cell size, up to the largest level's, at which all 200 cells fit;
// in a room too small even for 2 pixels a cell, as many cells of 2 as fit, the rest a scroll
// away, never below the 320 of 1x.
WholeMapView FitWholeMap(int roomWidth, int roomHeight);

// Pixels a cell takes at level (clamped to the levels there are).
int CellPixels(int level);

// The cells a view of viewPixels shows across with cells of cellPixels, never more than the
// map holds.
int VisibleCellsAt(int viewPixels, int cellPixels);

// The cell offset under pixel offset pixels with cells of cellPixels, rounded down.
int PixelToCellAt(int pixels, int cellPixels);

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
// The same with the cell sizes given, for the whole map's own cell size.
int ZoomedViewStartAt(int viewStart, int oldCellPixels, double oldAnchor, int newCellPixels,
                      double newAnchor, int newVisible);

}  // namespace TextureMap
