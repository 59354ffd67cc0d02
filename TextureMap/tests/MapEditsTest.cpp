#include "TextureMap/Engine/MapEdits.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace TextureMap;

constexpr TextureCell kPaint{6, 7};

int CountOf(const TextureGrid& map, TextureCell cell) {
    int count = 0;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 200; ++y) count += map(x, y) == cell;
    return count;
}

TEST(MapEdits, RectangleTakesItsCornersInAnyOrderAndSkipsWhatLiesOffTheGrid) {
    const struct {
        int x0, y0, x1, y1;
        int inside;     // cells painted
        int left, top;  // its top-left cell on the grid
    } cases[] = {
        {2, 3, 6, 1, 15, 2, 1},       {6, 1, 2, 3, 15, 2, 1},       {9, 9, 9, 9, 1, 9, 9},
        {-3, 198, 1, 250, 4, 0, 198}, {199, 0, 400, -5, 1, 199, 0}, {-10, -10, -1, 5, 0, 0, 0},
    };
    for (const auto& c : cases) {
        auto map = std::make_unique<TextureGrid>();
        EXPECT_EQ(PaintRectangle(*map, c.x0, c.y0, c.x1, c.y1, kPaint), c.inside)
            << c.x0 << "," << c.y0;
        EXPECT_EQ(CountOf(*map, kPaint), c.inside);
        if (c.inside > 0) {
            EXPECT_EQ((*map)(c.left, c.top), kPaint);
        }
    }
}

TEST(MapEdits, FillFollowsFourNeighboursOfTheSameTileOnly) {
    auto map = std::make_unique<TextureGrid>();
    // A wall of slot 1 across the map at x = 100, but for a gap at y = 150; a cell of slot
    // 2 beyond it diagonal to the wall's end.
    for (int y = 0; y < 200; ++y) (*map)(100, y) = TextureCell{1, 0};
    const struct {
        bool gap;
        int x, y;
        int changed;
    } cases[] = {
        {false, 0, 0, 100 * 200},                // the left side alone
        {false, 150, 10, 99 * 200},              // the right side alone
        {false, 100, 7, 200},                    // the wall
        {true, 0, 0, 100 * 200 + 1 + 99 * 200},  // through the gap: both sides
        {false, -1, 0, 0},                       // off the grid
        {false, 200, 5, 0},
    };
    for (const auto& c : cases) {
        auto copy = std::make_unique<TextureGrid>(*map);
        if (c.gap) (*copy)(100, 150) = TextureCell{};
        EXPECT_EQ(FillRegion(*copy, c.x, c.y, kPaint), c.changed)
            << c.x << "," << c.y << (c.gap ? " gap" : "");
        EXPECT_EQ(CountOf(*copy, kPaint), c.changed);
        // Filling again with the same tile finds nothing to change.
        EXPECT_EQ(FillRegion(*copy, c.x, c.y, kPaint), 0);
    }
}

std::vector<std::pair<int, int>> CellsOnLine(double x0, double y0, double x1, double y1) {
    std::vector<std::pair<int, int>> cells;
    ForEachCellOnLine(x0, y0, x1, y1, [&cells](int x, int y) { cells.emplace_back(x, y); });
    return cells;
}

TEST(ForEachCellOnLine, VisitsEveryCellCrossedFromFirstToLast) {
    using Cells = std::vector<std::pair<int, int>>;
    EXPECT_EQ(CellsOnLine(3.5, 4.5, 3.9, 4.1), (Cells{{3, 4}}));
    EXPECT_EQ(CellsOnLine(0.5, 0.5, 4.5, 0.5), (Cells{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    EXPECT_EQ(CellsOnLine(2.5, 3.5, 2.5, 0.2), (Cells{{2, 3}, {2, 2}, {2, 1}, {2, 0}}));
    // A shallow slope crosses into the next row once, between the cells it passes.
    EXPECT_EQ(CellsOnLine(0.5, 0.2, 3.5, 1.2), (Cells{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 1}}));
    // Leftwards and upwards, and into negative cells beyond the grid's edge.
    EXPECT_EQ(CellsOnLine(1.5, 1.5, -1.5, -0.5),
              (Cells{{1, 1}, {0, 1}, {0, 0}, {-1, 0}, {-1, -1}, {-2, -1}}));
    // Every long line: each next cell shares a side with the one before, ending where it must.
    for (const auto& [x0, y0, x1, y1] : std::vector<std::tuple<double, double, double, double>>{
             {0.1, 0.1, 199.9, 199.9}, {199.5, 3.25, 0.75, 150.5}, {10.0, 10.0, 60.0, 11.0}}) {
        const Cells cells = CellsOnLine(x0, y0, x1, y1);
        ASSERT_FALSE(cells.empty());
        EXPECT_EQ(cells.front(), (std::pair<int, int>(int(x0), int(y0))));
        EXPECT_EQ(cells.back(), (std::pair<int, int>(int(x1), int(y1))));
        for (std::size_t k = 1; k < cells.size(); ++k) {
            EXPECT_EQ(std::abs(cells[k].first - cells[k - 1].first) +
                          std::abs(cells[k].second - cells[k - 1].second),
                      1);
        }
        EXPECT_EQ(static_cast<int>(cells.size()),
                  std::abs(int(x1) - int(x0)) + std::abs(int(y1) - int(y0)) + 1);
    }
}

}  // namespace
