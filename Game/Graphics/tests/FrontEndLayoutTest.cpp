// The front end's screen positions per display width, on the model.
#include <gtest/gtest.h>

#include "Game/Graphics/FrontEndLayout.h"

namespace {

using namespace Game::Graphics;

TEST(FrontEndLayout, ScaleRowsAndEntryColumns) {
    struct Case {
        std::int32_t width;
        std::int16_t page;
        float scale;
        std::int32_t x, row0, row3, row9;
    };
    // Row 0 sits at 260 times the scale (195, 260, 312), but the step between rows is 20 at 640
    // and 30 at both larger widths, so row 9 at 1024 is 312 + 9 * 30 = 582. The 1280 case pins a
    // width without a scale: 0, with x at half the width and the rows at 0.
    const Case cases[] = {{640, 0, 0.75f, 228, 195, 255, 375},
                          {640, 1, 0.75f, 192, 195, 255, 375},  // 320 - 127.5, to even
                          {640, 7, 0.75f, 178, 195, 255, 375},  // 320 - 142.5, to even
                          {800, 2, 1.0f, 245, 260, 350, 530},
                          {1024, 7, 1.2f, 284, 312, 402, 582},
                          {1024, 3, 1.2f, 314, 312, 402, 582},
                          {1024, 6, 1.2f, 224, 312, 402, 582},
                          {1280, 0, 0.0f, 640, 0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(FrontEndScale(c.width), c.scale) << c.width;
        EXPECT_EQ(MenuEntryX(c.page, c.width), c.x) << c.width << " page " << c.page;
        const MenuPages pages = BuildMenuPages(c.width);
        // An assertion rather than an expectation, because the lines below index up to row 9.
        ASSERT_EQ(pages[0].size(), 10u);
        EXPECT_EQ(pages[0][0].Y, c.row0);
        EXPECT_EQ(pages[0][3].Y, c.row3);
        EXPECT_EQ(pages[0][9].Y, c.row9);
    }
}

TEST(FrontEndLayout, PageTextsAndWindowSizes) {
    const MenuPages pages = BuildMenuPages(640);
    EXPECT_EQ(pages[0][6].Text, "Exit");
    EXPECT_EQ(pages[1][6].Text, "Begin");
    // An entry without text still takes its place in the list, so the index of an entry is also
    // its row on the screen.
    EXPECT_EQ(pages[1][5].Text, "");
    EXPECT_EQ(pages[2][1].Text, " ");
    EXPECT_EQ(pages[2][6].Text, "Screen Gamma: +0%");
    EXPECT_EQ(pages[7][0].Text, "Are you sure you want to Quit?");
    EXPECT_EQ(pages[8][1].Text, "the game must be restarted:");
    // A page without entries can still have a window: page 6 is 500 by 325 below, while page 4
    // gets 0 by 0.
    EXPECT_TRUE(pages[4].empty() && pages[5].empty() && pages[6].empty());
    struct Case {
        std::int16_t page;
        std::int32_t width, w, h;
    };
    // Sizes are before scaling: the quit page is 400 wide at 640 here, and only the window layout
    // shrinks it.
    const Case cases[] = {{0, 640, 256, 170}, {0, 800, 256, 195},  {1, 1024, 360, 160},
                          {2, 640, 320, 165}, {3, 640, 340, 170},  {6, 800, 500, 325},
                          {7, 640, 400, 90},  {8, 1024, 400, 120}, {4, 640, 0, 0}};
    for (const Case& c : cases) {
        const WindowSize size = PageWindowSize(c.page, c.width);
        EXPECT_EQ(size.width, c.w) << c.page;
        EXPECT_EQ(size.height, c.h) << c.page;
    }
}

TEST(FrontEndLayout, MenuWindowQuads) {
    // The main menu at 800 x 600: the middle spans y 266 to 461.
    MenuWindowQuads q = MenuWindowLayout(800, PageWindowSize(0, 800));
    // Vertices 0 and 1 are the upper corners, 2 and 3 the lower. The 256 wide window is centred on
    // 400, hence 272 to 528, and its bottom piece adds 16 below 461.
    EXPECT_EQ(q.middle[0].sy, 266.0f);
    EXPECT_EQ(q.middle[2].sy, 461.0f);
    EXPECT_EQ(q.middle[0].sx, 272.0f);
    EXPECT_EQ(q.middle[3].sx, 528.0f);
    EXPECT_EQ(q.bottom[3].sy, 477.0f);
    EXPECT_EQ(q.logo[0].sx, 272.0f);
    EXPECT_EQ(q.logo[3].sy, 228.0f);
    // At 640 the quit page's window is 400 wide, scaled by 0.75.
    q = MenuWindowLayout(640, PageWindowSize(7, 640));
    // 400 * 0.75 = 300, half of it on each side of 320.
    EXPECT_EQ(q.top[0].sx, 170.0f);
    EXPECT_EQ(q.top[1].sx, 470.0f);
    EXPECT_EQ(q.top[0].sy, 187.5f);
    // The sum is 279, which is also (266 + 90 + 16) * 0.75: the middle's top at 800, the page's
    // height and the bottom piece.
    EXPECT_EQ(q.bottom[2].sy, 211.5f + 67.5f);
    // Vertex order and contents of every quad vertex.
    const float tu[4] = {0, 1, 0, 1}, tv[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(q.middle[static_cast<std::size_t>(i)].tu, tu[i]);
        EXPECT_EQ(q.middle[static_cast<std::size_t>(i)].tv, tv[i]);
        EXPECT_EQ(q.middle[static_cast<std::size_t>(i)].sz, 0.0f);
        EXPECT_EQ(q.middle[static_cast<std::size_t>(i)].rhw, 1.0f);
        EXPECT_EQ(q.middle[static_cast<std::size_t>(i)].color, 0xFFFFFFFFu);
        EXPECT_EQ(q.middle[static_cast<std::size_t>(i)].specular, 1u);
    }
}

TEST(FrontEndLayout, LoadingBar) {
    struct Case {
        std::int32_t width;
        std::int16_t progress, barWidth;
        float x0;
    };
    // A full bar is 170, 230 or 278 wide and is centred at that width, so x0 stays put while the
    // bar grows rightwards. At 640, 75 percent of 170 is 127.5, which becomes 128.
    const Case cases[] = {{800, 100, 230, 285}, {640, 75, 128, 235},   {640, 0, 0, 235},
                          {1024, 50, 139, 373}, {1024, 100, 278, 373}, {800, 10, 23, 285}};
    for (const Case& c : cases) {
        const std::int16_t w = LoadingBarWidth(c.width, c.progress);
        EXPECT_EQ(w, c.barWidth) << c.width << " " << c.progress;
        const Quad bar = LoadingBarQuad(c.width, w);
        EXPECT_FLOAT_EQ(bar[0].sx, c.x0);
        EXPECT_FLOAT_EQ(bar[1].sx, c.x0 + static_cast<float>(w));
        // Vertex 0 is on the left and vertex 3 on the right, so the colour runs from red to blue
        // across whatever width is drawn.
        EXPECT_EQ(bar[0].color, 0xFFFF0000u);
        EXPECT_EQ(bar[3].color, 0xFF0000FFu);
    }
    const MenuWindowQuads window = LoadingWindowLayout(800);
    EXPECT_EQ(window.middle[0].sy, 266.0f);
    EXPECT_EQ(window.middle[3].sy, 298.0f);
    // A 240 wide window centred on 400, which leaves 5 on each side of the full 230 bar.
    EXPECT_EQ(window.top[0].sx, 280.0f);
    EXPECT_EQ(window.top[0].sz, 1.0f);
}

}  // namespace
