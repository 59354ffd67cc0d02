#include "TextureMap/Engine/ViewZoom.h"

#include <gtest/gtest.h>

namespace {

using namespace TextureMap;

TEST(ViewZoom, LevelsGiveTheViewItsCellsAndScrollRange) {
    const struct {
        int level, viewPixels;
        int cellPixels, visible, maxStart;
    } cases[] =
        {
            {0, 320, 4, 80, 120},  {1, 320, 8, 40, 160}, {2, 320, 16, 20, 180},
            {3, 320, 32, 10, 190}, {4, 320, 64, 5, 195}, {0, 800, 4, 200, 0},
            {0, 1600, 4, 200, 0},  // never more cells than the map holds
        };
    for (const auto& c : cases) {
        EXPECT_EQ(CellPixels(c.level), c.cellPixels);
        EXPECT_EQ(VisibleCells(c.viewPixels, c.level), c.visible) << c.level << " " << c.viewPixels;
        EXPECT_EQ(MaxViewStart(c.visible), c.maxStart);
    }
    EXPECT_EQ(kZoomNames[kDefaultZoom], std::string("1x"));
    EXPECT_EQ(VisibleCells(kWholeMapPixels, kWholeMapZoom), 200);
}

TEST(ViewZoom, WholeMapTakesTheLargestCellsAtWhichAllOfItFits) {
    const struct {
        int width, height;
        WholeMapView view;
    } cases[] = {
        {1662, 1052, {5, 1000}},  // a 1920 x 1080 screen
        {800, 800, {4, 800}},        {801, 5000, {4, 800}}, {1022, 970, {4, 800}},
        {766, 690, {3, 600}},  // 1024 x 768: all 200 cells at 3 pixels
        {690, 766, {3, 600}},        {599, 2000, {2, 400}}, {400, 400, {2, 400}},
        {20000, 20000, {64, 12800}},  // never larger cells than the largest level's
        {398, 500, {2, 398}},         // too small even at 2 pixels: the rest a scroll away
        {100, 100, {2, 320}},         // never smaller than the 1x view
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitWholeMap(c.width, c.height), c.view) << c.width << "x" << c.height;
        EXPECT_LE(c.view.side, std::max(320, std::min(c.width, c.height)));
    }
    EXPECT_EQ(VisibleCellsAt(600, 3), 200);
    EXPECT_EQ(PixelToCellAt(599, 3), 199);
    EXPECT_EQ(PixelToCellAt(-1, 3), -1);
    EXPECT_EQ(ZoomedViewStartAt(0, 3, 300, 8, 160, 40), 80);  // cell 100 stays in the middle
}

TEST(ViewZoom, PixelsRoundDownToCellsOnBothSidesOfTheView) {
    const struct {
        int pixels, level, cell;
    } cases[] = {{0, 3, 0},    {31, 3, 0},   {32, 3, 1}, {319, 3, 9}, {-1, 3, -1},
                 {-33, 3, -2}, {319, 0, 79}, {3, 0, 0},  {127, 4, 1}, {6500, 3, 203}};
    for (const auto& c : cases) EXPECT_EQ(PixelToCell(c.pixels, c.level), c.cell) << c.pixels;
}

TEST(ViewZoom, ZoomKeepsTheMapPointUnderTheAnchor) {
    const struct {
        int start, oldLevel;
        double oldAnchor;
        int newLevel;
        double newAnchor;
        int newStart;
    } cases[] = {
        {50, 3, 165, 4, 165, 53},  // in about the pointer: cell 55 stays under it
        {53, 4, 165, 3, 165, 50},  // and out again
        {50, 3, 160, 0, 160, 15},  // about the middle: cell 55 stays in the middle
        {0, 3, 0, 4, 0, 0},       {190, 3, 319, 0, 319, 120},  // kept within the new range
        {5, 3, 0, 0, 160, 0},     {0, 0, 165, 1, 165, 21},     // out of the whole map
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZoomedViewStart(c.start, c.oldLevel, c.oldAnchor, c.newLevel, c.newAnchor,
                                  VisibleCells(kViewPixels, c.newLevel)),
                  c.newStart)
            << c.start << " " << c.oldLevel << "->" << c.newLevel;
    }
}

}  // namespace
