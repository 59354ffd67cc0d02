#include "TextureMap/Engine/ViewZoom.h"

#include <algorithm>
#include <cmath>

namespace TextureMap {

int WholeMapViewPixels(int roomWidth, int roomHeight) {
    const int cell = CellPixels(kWholeMapZoom);
    const int fits = std::min(roomWidth, roomHeight) / cell * cell;
    return std::clamp(fits, kViewPixels, kWholeMapPixels);
}

int CellPixels(int level) {
    return kZoomCellPixels[static_cast<std::size_t>(std::clamp(level, 0, kZoomLevelCount - 1))];
}

int VisibleCells(int viewPixels, int level) {
    return std::clamp(viewPixels / CellPixels(level), 1, Formats::kMapSize);
}

int MaxViewStart(int visible) { return std::max(0, Formats::kMapSize - visible); }

int PixelToCell(int pixels, int level) {
    return static_cast<int>(std::floor(static_cast<double>(pixels) / CellPixels(level)));
}

int ZoomedViewStart(int viewStart, int oldLevel, double oldAnchor, int newLevel, double newAnchor,
                    int newVisible) {
    const double mapPoint = viewStart + oldAnchor / CellPixels(oldLevel);
    const long start = std::lround(mapPoint - newAnchor / CellPixels(newLevel));
    return static_cast<int>(std::clamp<long>(start, 0, MaxViewStart(newVisible)));
}

}  // namespace TextureMap
