/*
 * Converts between screen pixels and map cells along one axis, and sizes the whole-map view.
 * Functions that take a level get its cell size from CellPixels and pass it to their counterparts,
 * so both kinds share one arithmetic.
 */
#include "TextureMap/Engine/ViewZoom.h"

#include <algorithm>
#include <cmath>

namespace TextureMap {

WholeMapView FitWholeMap(int roomWidth, int roomHeight) {
    const int room = std::min(roomWidth, roomHeight);
    const int fits = room / Formats::kMapSize;
    if (fits >= kMinWholeMapCellPixels) {
        const int cell = std::min(fits, kZoomCellPixels.back());
        return {cell, cell * Formats::kMapSize};
    }
    // With less than 400 pixels of room the side is rounded down to whole cells, so 351 gives 350,
    // while 300 is raised to 320.
    const int cell = kMinWholeMapCellPixels;
    return {cell, std::max(room / cell * cell, kViewPixels)};
}

int CellPixels(int level) {
    return kZoomCellPixels[static_cast<std::size_t>(std::clamp(level, 0, kZoomLevelCount - 1))];
}

int VisibleCells(int viewPixels, int level) {
    return VisibleCellsAt(viewPixels, CellPixels(level));
}

int VisibleCellsAt(int viewPixels, int cellPixels) {
    return std::clamp(viewPixels / cellPixels, 1, Formats::kMapSize);
}

int MaxViewStart(int visible) { return std::max(0, Formats::kMapSize - visible); }

int PixelToCell(int pixels, int level) { return PixelToCellAt(pixels, CellPixels(level)); }

int PixelToCellAt(int pixels, int cellPixels) {
    // Integer division would truncate towards zero and put pixel -1 in cell 0; floor gives -1.
    return static_cast<int>(std::floor(static_cast<double>(pixels) / cellPixels));
}

int ZoomedViewStart(int viewStart, int oldLevel, double oldAnchor, int newLevel, double newAnchor,
                    int newVisible) {
    return ZoomedViewStartAt(viewStart, CellPixels(oldLevel), oldAnchor, CellPixels(newLevel),
                             newAnchor, newVisible);
}

int ZoomedViewStartAt(int viewStart, int oldCellPixels, double oldAnchor, int newCellPixels,
                      double newAnchor, int newVisible) {
    // Start 20 with anchor 160 at 32 pixels a cell is map point 25; the same anchor at 64 pixels
    // gives 22.5, rounded to 23.
    const double mapPoint = viewStart + oldAnchor / oldCellPixels;
    const long start = std::lround(mapPoint - newAnchor / newCellPixels);
    return static_cast<int>(std::clamp<long>(start, 0, MaxViewStart(newVisible)));
}

}  // namespace TextureMap
