#include "TextureMap/Engine/MapEdits.h"

#include <algorithm>
#include <cmath>
#include <limits>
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

void ForEachCellOnLine(double x0, double y0, double x1, double y1,
                       const std::function<void(int, int)>& visit) {
    // A grid walk: step to the next cell across whichever cell edge the line meets first.
    int x = static_cast<int>(std::floor(x0));
    int y = static_cast<int>(std::floor(y0));
    const int endX = static_cast<int>(std::floor(x1));
    const int endY = static_cast<int>(std::floor(y1));
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const int stepX = endX > x ? 1 : -1;
    const int stepY = endY > y ? 1 : -1;
    const double infinity = std::numeric_limits<double>::infinity();
    // The line parameter (0..1) at which the next vertical and horizontal edge are met.
    double nextX = dx == 0 ? infinity : (stepX > 0 ? x + 1 - x0 : x0 - x) / std::abs(dx);
    double nextY = dy == 0 ? infinity : (stepY > 0 ? y + 1 - y0 : y0 - y) / std::abs(dy);
    const double perX = dx == 0 ? infinity : 1 / std::abs(dx);
    const double perY = dy == 0 ? infinity : 1 / std::abs(dy);
    visit(x, y);
    // Each step moves one cell towards the end cell, so the walk ends there whatever rounding
    // does to the edge parameters.
    while (x != endX || y != endY) {
        if (y == endY || (x != endX && nextX < nextY)) {
            x += stepX;
            nextX += perX;
        } else {
            y += stepY;
            nextY += perY;
        }
        visit(x, y);
    }
}

}  // namespace TextureMap
