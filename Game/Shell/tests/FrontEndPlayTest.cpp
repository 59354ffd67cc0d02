// The front end played on the real binary with real key events, as a player would: the
// set-up dialog, the menu pages, settings changed, a level started and left, the display
// changed through the set-up dialog again, and the quit. Each stage is checked on the window's
// picture: the page (by where its entries start), the highlighted row (by the highlight colour), a
// changed text, the tunnel behind the menu, the terrain of a level started from the menu.
#include <gtest/gtest.h>

#include "Game/Shell/tests/GameBinaryHarness.h"
#include "Game/Shell/tests/MenuShot.h"
#include "Platform/Settings/SettingsStore.h"

namespace {

using Game::Shell::Tests::MenuRow;
using Game::Shell::Tests::ReadMenu;

class FrontEndPlayTest : public Game::Shell::Tests::GameBinaryTest {
protected:
    // From the set-up dialog ("&Go!" on the first mode, 1024 x 768 x 32, and Yes to the
    // warning) to the game's window.
    std::string ThroughTheSetupDialog() {
        const std::string setup = WaitForWindow("Display Device Setup");
        if (setup.empty()) return {};
        Key(setup, "Return");
        const std::string warning = WaitForWindow("Warning");
        if (warning.empty()) return {};
        Key(warning, "Return");
        return WaitForWindow("Brassvolt", "1024x768");
    }
    bool Menu(const std::string& key, int page, int row) { return MenuTo(game_, key, page, row); }
    // Taps Left or Right on the highlighted row until its text changes.
    bool ChangeSetting(const std::string& key, int row) {
        const QImage before = MenuRow(Shot(game_), 1024, row);
        return TapUntil(game_, key, [&](const QImage& image) {
            return ReadMenu(image, 1024).highlightedRow == row &&
                   !Game::Shell::Tests::SameText(MenuRow(image, 1024, row), before);
        });
    }
    bool MenuTo(const std::string& id, const std::string& key, int page, int row) {
        return GameBinaryTest::MenuTo(id, 1024, key, page, row);
    }
    std::string game_;
};

TEST_F(FrontEndPlayTest, SetupMenuPagesSettingsDisplayChangeAndQuit) {
    StartX();
    if (HasFatalFailure() || IsSkipped()) return;
    // The real demo artwork and levels, so the picture is the one a player sees.
    const std::filesystem::path built(BRASSVOLT_PROGRAM_DIR);
    if (!std::filesystem::exists(built / "textures" / "Logo.bmp")) {
        GTEST_SKIP() << "no demo content built";
    }
    for (const char* folder : {"textures", "levels"}) {
        std::filesystem::copy(built / folder, Program(folder),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
    StartGame({"--program-dir", program_.Path().string(), "--windowed"});
    game_ = ThroughTheSetupDialog();
    ASSERT_FALSE(game_.empty());

    // The main menu with "Start New Game" highlighted, over the tunnel, with the logo.
    ASSERT_TRUE(TapUntil(game_, "Escape", [](const QImage& image) {
        const auto view = ReadMenu(image, 1024);
        return view.page == 0 && view.highlightedRow == 0;
    }));
    {
        const QImage shot = Shot(game_);
        EXPECT_NE(shot.pixel(8, 384) & 0xFFFFFF, 0u) << "the tunnel's wall at the left edge";
        const auto view = ReadMenu(shot, 1024);
        for (int row = 0; row < 7; ++row) EXPECT_TRUE(view.rowHasText[row]) << row;
        EXPECT_FALSE(view.rowHasText[7]);
        int logo = 0;
        for (int x = 400; x < 624; x += 4) logo += (shot.pixel(x, 190) & 0xFFFFFF) != 0 ? 1 : 0;
        EXPECT_GT(logo, 10) << "the logo above the window";
    }

    // New game: the level and difficulty rows; Down from "Difficulty" jumps to "Begin" and
    // Up jumps back.
    ASSERT_TRUE(Menu("Return", 1, 0));
    ASSERT_TRUE(Menu("Down", 1, 1));
    ASSERT_TRUE(Menu("Down", 1, 2));
    ASSERT_TRUE(Menu("Down", 1, 3));
    ASSERT_TRUE(ChangeSetting("Right", 3));  // "Difficulty: Medium"
    ASSERT_TRUE(Menu("Down", 1, 6));
    ASSERT_TRUE(Menu("Up", 1, 3));
    ASSERT_TRUE(Menu("Down", 1, 6));

    // "Begin" loads the level: the menu gives way to the terrain; Escape comes back to the
    // new-game page with "Begin" highlighted (the Escape that left the level does not act in
    // the menu), and the next Escape goes on to the main page.
    ASSERT_TRUE(TapUntil(game_, "Return", [](const QImage& image) {
        return ReadMenu(image, 1024).textLeft < 0 && (image.pixel(512, 384) & 0xFFFFFF) != 0;
    }));
    ASSERT_TRUE(TapUntil(game_, "Escape", [](const QImage& image) {
        const auto view = ReadMenu(image, 1024);
        return view.page == 1 && view.highlightedRow == 6;
    }));
    ASSERT_TRUE(Menu("Escape", 0, 6));
    ASSERT_TRUE(Menu("Up", 0, 5));
    ASSERT_TRUE(Menu("Up", 0, 4));
    ASSERT_TRUE(Menu("Up", 0, 3));

    // Graphics options: the blank row is skipped; triple buffering and the filter change.
    ASSERT_TRUE(Menu("Up", 0, 2));
    ASSERT_TRUE(Menu("Up", 0, 1));
    ASSERT_TRUE(Menu("Return", 2, 0));
    ASSERT_TRUE(Menu("Down", 2, 2));
    ASSERT_TRUE(ChangeSetting("Right", 2));  // "Tripple Buffering: Enabled"
    ASSERT_TRUE(Menu("Down", 2, 3));
    ASSERT_TRUE(Menu("Down", 2, 4));
    ASSERT_TRUE(ChangeSetting("Left", 4));  // bilinear to point
    ASSERT_TRUE(Menu("Up", 2, 3));
    ASSERT_TRUE(Menu("Up", 2, 2));
    ASSERT_TRUE(Menu("Up", 2, 0));
    ASSERT_TRUE(Menu("Escape", 0, 0));

    // Audio options: sound effects off, the music type walked on; the about page.
    ASSERT_TRUE(Menu("Down", 0, 1));
    ASSERT_TRUE(Menu("Down", 0, 2));
    ASSERT_TRUE(Menu("Return", 3, 0));
    ASSERT_TRUE(ChangeSetting("Left", 0));
    ASSERT_TRUE(Menu("Up", 3, 6));  // wraps to the last entry
    ASSERT_TRUE(ChangeSetting("Right", 6));
    ASSERT_TRUE(Menu("Escape", 0, 6));
    ASSERT_TRUE(Menu("Up", 0, 5));
    ASSERT_TRUE(Menu("Up", 0, 4));
    ASSERT_TRUE(TapUntil(game_, "Return",
                         [](const QImage& image) { return ReadMenu(image, 1024).page == 6; }));
    EXPECT_EQ(ReadMenu(Shot(game_), 1024).highlightedRow, -1);
    ASSERT_TRUE(Menu("Escape", 0, 4));

    // The display change: back to the set-up dialog, and into the game again.
    ASSERT_TRUE(Menu("Up", 0, 3));
    ASSERT_TRUE(Menu("Up", 0, 2));
    ASSERT_TRUE(Menu("Up", 0, 1));
    ASSERT_TRUE(Menu("Return", 2, 0));
    ASSERT_TRUE(Menu("Return", 8, 4));  // "Cancel" highlighted
    ASSERT_TRUE(Menu("Up", 8, 3));
    Tap(game_, "Return");
    std::string setup = WaitForWindow("Display Device Setup");
    for (int i = 0; setup.empty() && i < 5; ++i) {
        Tap(game_, "Return");
        setup = WaitForWindow("Display Device Setup");
    }
    ASSERT_FALSE(setup.empty());
    game_ = ThroughTheSetupDialog();
    ASSERT_FALSE(game_.empty());
    // A fresh start: the main menu again, "Start New Game" highlighted.
    ASSERT_TRUE(TapUntil(game_, "Escape", [](const QImage& image) {
        const auto view = ReadMenu(image, 1024);
        return view.page == 0 && view.highlightedRow == 0;
    }));

    // Quit: "Exit", "Cancel" first, then "Okay".
    EXPECT_EQ(QuitThroughTheMenu(game_, 1024), 0);
    EXPECT_EQ(Platform::Settings::GetSetting("RenderWidth", ""), "1024");
}

}  // namespace
