/*
 * Changes many cells of the texture map in one call, by flood fill or by rectangle. Both keep
 * their coordinates inside the grid before touching it, since the grid's own access does no range
 * check here, and both count cells as they go.
 */
#include "TextureMap/Engine/MapEdits.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace TextureMap {

namespace {

bool InGrid(int x, int y) {
    return x >= 0 && x < Formats::kMapSize && y >= 0 && y < Formats::kMapSize;
}

}  // namespace

int FillRegion(TextureGrid& map, int x, int y, TextureCell cell) {
    if (!InGrid(x, y)) return 0;
    const TextureCell target = map(x, y);
    // Without this exit a painted cell would still equal target, and neighbours would queue each
    // other without end.
    if (target == cell) return 0;
    // An explicit stack: a region can hold all 40 000 cells, too deep for recursion.
    std::vector<std::pair<int, int>> pending{{x, y}};
    map(x, y) = cell;
    int changed = 0;
    while (!pending.empty()) {
        const auto [px, py] = pending.back();
        pending.pop_back();
        ++changed;
        for (const auto& [nx, ny] : {std::pair{px - 1, py}, std::pair{px + 1, py},
                                     std::pair{px, py - 1}, std::pair{px, py + 1}}) {
            if (InGrid(nx, ny) && map(nx, ny) == target) {
                map(nx, ny) = cell;  // marked when queued, so no cell is queued twice
                pending.emplace_back(nx, ny);
            }
        }
    }
    return changed;
}

int PaintRectangle(TextureGrid& map, int x0, int y0, int x1, int y1, TextureCell cell) {
    // Corners are ordered, then clipped: x from 205 to 190 becomes 190..199. A rectangle wholly
    // outside, such as 210..220, gives left 210 and right 199, so the loop never runs.
    const int left = std::max(std::min(x0, x1), 0);
    const int right = std::min(std::max(x0, x1), Formats::kMapSize - 1);
    const int top = std::max(std::min(y0, y1), 0);
    const int bottom = std::min(std::max(y0, y1), Formats::kMapSize - 1);
    int painted = 0;
    for (int x = left; x <= right; ++x) {
        for (int y = top; y <= bottom; ++y) {
            map(x, y) = cell;
            ++painted;
        }
    }
    return painted;
}

}  // namespace TextureMap
