// Front-end frames on the real GL device (llvmpipe under test), read back: the tunnel behind
// the menu, the highlighted entry's colour, the wrap of the highlight, the loading bar, the
// colour-keyed artwork without a fringe.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <functional>
#include <set>
#include <tuple>

#include "Game/Shell/tests/SharedEnginesFixture.h"
#include "Platform/Display/BitmapPixels.h"
#include "Platform/Display/Display.h"
#include "Game/Graphics/clsFrontEnd3D.h"
#include "Game/Graphics/clsGraphics.h"
#include "Game/Graphics/clsMaths.h"
#include "Game/Shell/ModMain.h"
#include "testing/MagentaFringe.h"

namespace {

using namespace Platform::Display;

class FrontEndRenderTest : public Game::Shell::Tests::SharedEnginesFixture {
protected:
    void SetUp() override {
        SharedEnginesFixture::SetUp();
        Game::Shell::Tests::WriteFrontEndArtwork(program_.Path());
        ASSERT_NO_FATAL_FAILURE(NewGameWindow());
    }
    // `options` changes the render options the shell gives before the display opens.
    void Open(std::int32_t width, std::int32_t height, std::int32_t depth = 32,
              const std::function<void(Game::Graphics::clsGraphics&)>& options = {}) {
        NewGraphics(width, height, depth, 1);
        if (options) options(G());
        ASSERT_NO_FATAL_FAILURE(OpenDisplay());
        Game::Shell::EngineOwner& e = Game::Shell::Owner();
        ASSERT_TRUE(e.Graphics->InitFrontEnd(*e.Maths));
        e.FrontEnd3D = std::make_unique<Game::Graphics::clsFrontEnd3D>(*e.Graphics);
        ASSERT_TRUE(e.FrontEnd3D->INIT());
    }
    Game::Graphics::clsGraphics& G() { return Graphics(); }
    struct Size {
        std::int32_t width, height;
    };
    // How many pixels of the block hold exactly `colour` (0xRRGGBB).
    static int Count(const Frame& f, int x0, int y0, int x1, int y1, std::uint32_t colour) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) n += f.At(x, y) == colour ? 1 : 0;
        }
        return n;
    }
};

TEST_F(FrontEndRenderTest, HighlightedEntryInItsColourOverTheTunnel) {
    Open(640, 480);
    struct Case {
        std::int16_t page, item, wrapped;
        int highlightedRow;
    };
    // Rows at 640: 195 + 20 i; the text starts at x = 320 - k * 0.75.
    const Case cases[] = {{0, 2, 2, 2}, {2, -1, 6, 6}, {8, 0, 4, 4}, {7, 1, 3, 3}};
    for (const Case& c : cases) {
        G().CurrMenu = c.page;
        G().CurrMenuItem = c.item;
        G().RenderFRONTEND();
        EXPECT_EQ(G().CurrMenuItem, c.wrapped);
        const Frame f = G().Display()->ReadBackBuffer();
        const int x = Game::Graphics::MenuEntryX(c.page, 640);
        for (int row = 0; row < 7; ++row) {
            const int y = 195 + 20 * row;
            const int pink = Count(f, x, y, x + 200, y + 18, 0xFF8080);
            const int blue = Count(f, x, y, x + 200, y + 18, 0x8080FF);
            if (row == c.highlightedRow) {
                EXPECT_GT(pink, 10) << "page " << c.page << " row " << row;
                EXPECT_EQ(blue, 0) << "page " << c.page << " row " << row;
            } else {
                EXPECT_EQ(pink, 0) << "page " << c.page << " row " << row;
            }
        }
        // The tunnel's wall shows at the left edge, beside the menu window.
        EXPECT_NE(f.At(4, 240), 0u) << "page " << c.page;
        // The corner's version line in its dark blue.
        EXPECT_GT(Count(f, 520, 450, 640, 465, 0x0000C8), 5);
    }
}

TEST(MenuNoticeLines, TheErrorLogGoesOnALineOfItsOwn) {
    using Game::Graphics::MenuNoticeLines;
    using Lines = std::array<std::string, 2>;
    EXPECT_EQ(MenuNoticeLines("Deepcut could not be loaded: the height map is too short (see "
                              "ErrorLog/ErrorLog_7.txt)"),
              (Lines{"Deepcut could not be loaded: the height map is too short",
                     "(see ErrorLog/ErrorLog_7.txt)"}));
    // The last "(see" is the log's, whatever the level's name holds.
    EXPECT_EQ(MenuNoticeLines("A (see B) could not be loaded: x (see ErrorLog/ErrorLog_1.txt)"),
              (Lines{"A (see B) could not be loaded: x", "(see ErrorLog/ErrorLog_1.txt)"}));
    EXPECT_EQ(MenuNoticeLines("no log here"), (Lines{"no log here", ""}));
}

// The line over the menu at each display size: its text in the band above the logo, the
// menu's rows as they were; gone once cleared.
TEST_F(FrontEndRenderTest, TheNoticeLineShowsInItsBandAboveTheLogo) {
    const Size sizes[] = {{640, 480}, {800, 600}, {1024, 768}};
    const std::string line =
        "Deepcut could not be loaded: the height map is too short (see ErrorLog/ErrorLog_7.txt)";
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.width);
        Open(size.width, size.height);
        const Game::Graphics::NoticeLayout layout =
            Game::Graphics::MenuNoticeLayout(size.width, size.height);
        const int top = static_cast<int>(layout.band[0].sy);
        const int bottom = static_cast<int>(layout.band[2].sy);
        // Clear of the logo and of the frame counter's line.
        EXPECT_LE(bottom, Game::Graphics::MenuWindowLayout(size.width, {256, 170}).logo[0].sy);
        EXPECT_GE(top, 14);
        G().CurrMenu = 1;
        G().CurrMenuItem = 6;
        G().RenderFRONTEND();
        const Frame plain = G().Display()->ReadBackBuffer();
        G().ShowMenuNotice(line);
        EXPECT_EQ(G().MenuNotice(), line);
        G().RenderFRONTEND();
        const Frame shown = G().Display()->ReadBackBuffer();
        const std::uint32_t band = layout.band[0].color & 0xFFFFFFu;
        const int text = Count(shown, 0, top, size.width, bottom, 0xFFE080);
        EXPECT_GT(text, 150);
        EXPECT_EQ(Count(plain, 0, top, size.width, bottom, 0xFFE080), 0);
        // The band runs the picture's width behind the text; the line ends well before the
        // right edge.
        EXPECT_EQ(shown.At(size.width - 2, top + 1), band);
        EXPECT_EQ(Count(shown, size.width * 9 / 10, top, size.width, bottom, 0xFFE080), 0);
        // Below the band the picture is the menu's, row by row (the tunnel moves, the text
        // stays).
        for (int row = 0; row < 7; ++row) {
            const int y = Game::Graphics::MenuRowY(size.width, row);
            const int x = Game::Graphics::MenuEntryX(1, size.width);
            for (const std::uint32_t colour : {0xFF8080u, 0x8080FFu}) {
                // A blended edge over the tunnel takes a text colour now and then.
                EXPECT_NEAR(Count(shown, x, y, size.width, y + 18, colour),
                            Count(plain, x, y, size.width, y + 18, colour), 12)
                    << "row " << row;
            }
        }
        // The log's name is on a line of its own, whole, well clear of the right edge.
        const int second = layout.textY + layout.lineStep;
        EXPECT_GT(Count(shown, 0, second, size.width / 2, bottom, 0xFFE080), 40);
        EXPECT_EQ(Count(shown, size.width / 2, second, size.width, bottom, 0xFFE080), 0);
        G().ClearMenuNotice();
        G().RenderFRONTEND();
        EXPECT_EQ(Count(G().Display()->ReadBackBuffer(), 0, top, size.width, bottom, 0xFFE080), 0);
        Game::Shell::Owner().FrontEnd3D.reset();
        G().Terminate();
    }
}

// F12 in the menu saves its picture, and "Screenshot saved: NAME" shows over the next frames
// for two seconds, low on the left, never in the picture saved.
TEST_F(FrontEndRenderTest, F12SavesTheMenuAndSaysWhereForTwoSeconds) {
    Open(640, 480);
    G().CurrMenu = 1;
    G().CurrMenuItem = 6;
    G().RequestScreenshot();
    G().RenderFRONTEND();
    const std::filesystem::path file = G().LastScreenshot();
    ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;
    EXPECT_EQ(G().ScreenshotNotice(), "Screenshot saved: screenshots/" + file.filename().string());
    const Frame shown = G().Display()->ReadBackBuffer();
    EXPECT_GT(Count(shown, 0, 480 - 64, 640, 480 - 40, 0xFFE080), 100);
    const QImage saved(QString::fromStdString(file.string()));
    ASSERT_EQ(saved.width(), 640);
    int inPicture = 0;
    for (int y = 480 - 64; y < 480 - 40; ++y) {
        for (int x = 0; x < 640; ++x) inPicture += (saved.pixel(x, y) & 0xFFFFFFu) == 0xFFE080u;
    }
    EXPECT_EQ(inPicture, 0);
    Game::Shell::Owner().FrontEnd3D.reset();
    G().Terminate();
}

TEST_F(FrontEndRenderTest, LoadingBarRunsFromRedToBlueAndReportsItsWidth) {
    Open(640, 480);
    std::int16_t progress = 100;
    G().ShowLoadingProgress(progress);
    EXPECT_EQ(progress, 170);
    const Frame f = G().Display()->ReadBackBuffer();
    // The bar spans x 235..405, y 191.25..230.5; nothing else but its window is drawn.
    const std::uint32_t left = f.At(237, 210), right = f.At(403, 210);
    EXPECT_GT(left >> 16, 0xF0u);
    EXPECT_LT(left & 0xFF, 0x10u);
    EXPECT_GT(right & 0xFF, 0xF0u);
    EXPECT_LT(right >> 16, 0x10u);
    EXPECT_EQ(f.At(4, 240), 0u);
    EXPECT_EQ(f.At(320, 100), 0u);  // no logo
    progress = 0;
    G().ShowLoadingProgress(progress);
    EXPECT_EQ(progress, 0);
    EXPECT_EQ(G().Display()->ReadBackBuffer().At(237, 210) >> 16 > 0xF0u, false);
}

// The demo's own menu artwork at a display depth (texture depth the same) with one of the
// setup's texture filters.
class FrontEndKeyFringeTest : public FrontEndRenderTest,
                              public ::testing::WithParamInterface<std::tuple<int, std::string>> {};

TEST_P(FrontEndKeyFringeTest, KeyedArtworkShowsNoMagentaEdge) {
    const auto [depth, filter] = GetParam();
    const std::filesystem::path built = std::filesystem::path(BRASSVOLT_PROGRAM_DIR) / "textures";
    if (!std::filesystem::exists(built / "Logo.bmp")) GTEST_SKIP() << "no demo content built";
    // Colours the artwork has of its own are no fringe (the key itself is not drawn).
    std::set<std::uint32_t> own;
    for (const char* name :
         {"Logo.bmp", "WindowTop.bmp", "WindowMiddle.bmp", "WindowBottom.bmp", "Tunnel_wall.bmp"}) {
        std::filesystem::copy_file(built / name, program_.Path() / "textures" / name,
                                   std::filesystem::copy_options::overwrite_existing);
        const auto bitmap = Platform::Display::LoadBitmapPixels(built / name, 0, 0);
        ASSERT_TRUE(bitmap.ok()) << bitmap.status().text;
        for (const std::uint32_t argb : bitmap->pixels) {
            const std::uint32_t rgb = argb & 0xFFFFFF;
            if (rgb != 0xFF00FF && Testing::IsMagentaIsh(rgb)) own.insert(rgb);
        }
    }
    Open(1024, 768, depth, [depth = depth, filter = filter](Game::Graphics::clsGraphics& g) {
        using Game::Graphics::RenderOption;
        g.SetOptions(RenderOption::kTextureDepth, depth);
        g.SetOptions(RenderOption::kPoint, filter == "point" ? 1 : 0);
        g.SetOptions(RenderOption::kBilinear, filter == "bilinear" ? 1 : 0);
        g.SetOptions(RenderOption::kAnisotropic, filter == "anisotropic" ? 1 : 0);
    });
    ASSERT_FALSE(HasFatalFailure());
    for (const std::int16_t page : {0, 2}) {
        G().CurrMenu = page;
        G().CurrMenuItem = 0;
        G().RenderFRONTEND();
        const Frame f = G().Display()->ReadBackBuffer();
        int fringe = 0;
        std::string first;
        for (int y = 0; y < f.height; ++y) {
            for (int x = 0; x < f.width; ++x) {
                const std::uint32_t rgb = f.At(x, y);
                if (Testing::IsMagentaIsh(rgb) && own.count(rgb) == 0) {
                    if (fringe++ == 0) first = std::to_string(x) + ", " + std::to_string(y);
                }
            }
        }
        EXPECT_EQ(fringe, 0) << "page " << page << ", the first at " << first;
        // The logo is drawn: its brass shows above the menu window.
        int brass = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 256; x < 768; ++x) {
                const std::uint32_t rgb = f.At(x, y);
                brass += ((rgb >> 16) & 0xFF) > 140 && (rgb & 0xFF) < 120 ? 1 : 0;
            }
        }
        EXPECT_GT(brass, 500) << "page " << page;
    }
}

INSTANTIATE_TEST_SUITE_P(DepthsAndFilters, FrontEndKeyFringeTest,
                         ::testing::Combine(::testing::Values(16, 32),
                                            ::testing::Values(std::string("point"),
                                                              std::string("bilinear"),
                                                              std::string("anisotropic"))),
                         [](const ::testing::TestParamInfo<std::tuple<int, std::string>>& info) {
                             return std::get<1>(info.param) +
                                    std::to_string(std::get<0>(info.param));
                         });

}  // namespace
