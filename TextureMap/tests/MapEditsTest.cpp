#include "TextureMap/Engine/MapEdits.h"

#include <gtest/gtest.h>

#include <memory>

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

}  // namespace
