// One press is one step, on the real binary with real key events under its own X server, at
// 640 x 480 and at 1024 x 768: ten taps of 120 ms on Down move the menu's highlight ten rows;
// in a level a 40 ms tap on Right moves the player one cell and a hold of one second moves it
// the cells of the key repeat (the press, the repeat at 400 ms, then 12 a second), the same at
// both sizes; Escape from the level shows the new-game page with "Begin" highlighted.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "Game/Shell/tests/GameBinaryHarness.h"
#include "Game/Shell/tests/LevelShot.h"
#include "Game/Shell/tests/MenuShot.h"

namespace Game::Shell::Tests {
namespace {

using namespace std::chrono_literals;

class KeyPacingPlayTest : public GameBinaryTest {
protected:
    bool Menu(const std::string& key, int page, int row) {
        return MenuTo(window_, width_, key, page, row);
    }
    // The menu once the picture has caught up with the keys.
    MenuView Settled() {
        std::this_thread::sleep_for(400ms);
        return ReadMenu(Shot(window_), width_);
    }
    bool WaitForRow(int page, int row) {
        return WaitForPicture(window_, [&](const QImage& image) {
            const MenuView view = ReadMenu(image, width_);
            return view.page == page && view.highlightedRow == row;
        });
    }
    // The player's quad once the picture has caught up with the keys.
    int SettledPlayerLeft() {
        std::this_thread::sleep_for(600ms);
        return PlayerQuadLeft(Shot(window_));
    }

    // The game at this size, from its main page into the level and back; the cells a one
    // second hold of Right moved the player.
    int PlayAt(std::int32_t width, std::int32_t height) {
        width_ = width;
        StoreDisplayChoice(width, height, 32, 1);
        if (HasFatalFailure()) return -1;
        StartGame({"--program-dir", program_.Path().string(), "--windowed"});
        window_ = WaitForMainPage(width);
        EXPECT_FALSE(window_.empty()) << "the menu's main page";
        if (window_.empty()) return -1;

        // Each tap one row (the page wraps round its seven entries), none seen twice.
        for (int tap = 1; tap <= 10; ++tap) {
            Tap(window_, "Down", 0.12);
            EXPECT_TRUE(WaitForRow(0, tap % 7)) << "tap " << tap;
            const int row = Settled().highlightedRow;
            EXPECT_EQ(row, tap % 7) << "tap " << tap;
            if (row != tap % 7) return -1;
        }
        EXPECT_EQ(Settled().highlightedRow, 3);

        if (!(Menu("Up", 0, 2) && Menu("Up", 0, 1) && Menu("Up", 0, 0) && Menu("Return", 1, 0) &&
              Menu("Down", 1, 1) && Menu("Down", 1, 2) && Menu("Down", 1, 3) &&
              Menu("Down", 1, 6))) {
            ADD_FAILURE() << "the way to \"Begin\"";
            return -1;
        }
        Tap(window_, "Return");
        const bool inLevel = WaitForPicture(
            window_, [&](const QImage& image) { return ShowsTheLevel(image, width, height); });
        EXPECT_TRUE(inLevel) << "the level did not show";
        if (!inLevel) return -1;

        // A new game's player starts on cell (0, 0), where the view stays put for the first
        // fifteen cells (on Deepcut's plateau past the map's corner, for as long as the
        // player stays in the picture): the quad moves on screen by one cell's step a cell.
        const double step = CellStepX(width);
        const int start = SettledPlayerLeft();
        EXPECT_GE(start, 0) << "the player's quad";
        Tap(window_, "Right", 0.04);
        const int afterTap = SettledPlayerLeft();
        EXPECT_NEAR(afterTap - start, step, 1.5) << "a 40 ms tap: one cell";
        Tap(window_, "Right", 1.0);
        const int afterHold = SettledPlayerLeft();
        const int held = static_cast<int>(std::lround((afterHold - afterTap) / step));
        EXPECT_NEAR(held, 9, 1) << "a one second hold";

        // Back to the page the level was started from, "Begin" still highlighted.
        Tap(window_, "Escape");
        EXPECT_TRUE(WaitForPicture(
            window_, [&](const QImage& image) { return ReadMenu(image, width).textLeft >= 0; }));
        const MenuView back = Settled();
        EXPECT_EQ(back.page, 1);
        EXPECT_EQ(back.highlightedRow, 6);

        EXPECT_TRUE(Menu("Escape", 0, 6));
        EXPECT_EQ(QuitThroughTheMenu(window_, width), 0);
        return held;
    }

    std::string window_;
    std::int32_t width_ = 0;
};

TEST_F(KeyPacingPlayTest, OneTapOneStepInTheMenuAndTheLevelAtTwoSizes) {
    StartX();
    if (HasFatalFailure() || IsSkipped()) return;
    if (!CopyBuiltArtwork()) GTEST_SKIP() << "no demo content built";
    // The menu's first level is the one measured on, from the player's first cell on:
    // Meadowvale's rolling ground, and Deepcut's high plateau (the whole list's first by
    // name), where the view moves off the map's edge to keep the player in the picture.
    struct Row {
        const char* what;
        std::vector<std::string> levels;
    };
    const Row rows[] = {
        {"Meadowvale alone", {"Meadowvale"}},
        {"every level, Deepcut first", {"Deepcut", "Frostpeak", "Meadowvale", "Saltmere"}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::filesystem::remove_all(Program("levels"));
        ASSERT_TRUE(CopyBuiltLevels(row.levels)) << "the build makes the demo levels";
        const int small = PlayAt(640, 480);
        ASSERT_FALSE(HasFatalFailure());
        const int large = PlayAt(1024, 768);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_LE(std::abs(small - large), 1)
            << "640 x 480: " << small << ", 1024 x 768: " << large;
    }
}

}  // namespace
}  // namespace Game::Shell::Tests
