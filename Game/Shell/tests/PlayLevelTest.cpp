// brassvolt --play on the real binary under its own X server, with the demo artwork and two
// demo levels: the game opens straight on the named level (never the menu first), with the
// player's quad on screen; Escape shows the new-game page with "Begin" highlighted, as after
// a level started from the menu; the quit goes through the menu as usual. Without a stored
// display choice the set-up dialog comes first and "&Go!" leads into the level.
#include <gtest/gtest.h>

#include "Game/Shell/tests/GameBinaryHarness.h"
#include "Game/Shell/tests/LevelShot.h"
#include "Game/Shell/tests/MenuShot.h"

namespace Game::Shell::Tests {
namespace {

class PlayLevelTest : public GameBinaryTest {
protected:
    // The artwork and Deepcut and Meadowvale: the level played is not the menu's first.
    bool CopyDemoContent() {
        return CopyBuiltArtwork() && CopyBuiltLevels({"Deepcut", "Meadowvale"});
    }

    // Watches the game's window from its first picture until the level shows: no picture on
    // the way holds the menu's text.
    void ExpectTheLevelFirst(const std::string& window) {
        bool shown = false;
        for (int look = 0; look < 600 && !shown; ++look) {
            const QImage shot = Shot(window);
            if (shot.width() != 1024) continue;
            shown = ShowsTheLevel(shot, 1024, 768) && PlayerQuadLeft(shot) >= 0;
            if (!shown) {
                ASSERT_LT(ReadMenu(shot, 1024).textLeft, 0) << "the menu showed before the level";
            }
        }
        EXPECT_TRUE(shown) << "the level with the player's quad";
    }

    // Escape leaves the level for the page it would have been started from, "Begin"
    // highlighted; Escape again is the main page, from which the game quits.
    void ExpectEscapeToTheMenuAndQuit(const std::string& window) {
        ASSERT_TRUE(TapUntil(window, "Escape", [](const QImage& image) {
            const MenuView view = ReadMenu(image, 1024);
            return view.page == 1 && view.highlightedRow == 6;
        }));
        ASSERT_TRUE(MenuTo(window, 1024, "Escape", 0, 6));
        EXPECT_EQ(QuitThroughTheMenu(window, 1024), 0);
    }
};

TEST_F(PlayLevelTest, StartsStraightIntoTheLevelAndEscapeShowsTheMenu) {
    StartX();
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(CopyDemoContent()) << "the build makes the demo levels";
    StoreDisplayChoice(1024, 768, 32, 1);
    ASSERT_FALSE(HasFatalFailure());
    StartGame({"--program-dir", program_.Path().string(), "--windowed", "--play", "Meadowvale"});
    const std::string window = WaitForWindow("Brassvolt", "1024x768");
    ASSERT_FALSE(window.empty());
    EXPECT_TRUE(FindWindow("Display Device Setup").empty());
    ExpectTheLevelFirst(window);
    if (HasFatalFailure()) return;
    ExpectEscapeToTheMenuAndQuit(window);
}

TEST_F(PlayLevelTest, WithoutAStoredChoiceTheSetupDialogLeadsIntoTheLevel) {
    StartX();
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(CopyDemoContent()) << "the build makes the demo levels";
    StartGame({"--program-dir", program_.Path().string(), "--windowed", "--play", "Meadowvale"});
    const std::string setup = WaitForWindow("Display Device Setup");
    ASSERT_FALSE(setup.empty());
    Key(setup, "Return");  // "&Go!" on the first mode, 1024 x 768 x 32
    const std::string warning = WaitForWindow("Warning");
    ASSERT_FALSE(warning.empty());
    Key(warning, "Return");
    const std::string window = WaitForWindow("Brassvolt", "1024x768");
    ASSERT_FALSE(window.empty());
    ExpectTheLevelFirst(window);
    if (HasFatalFailure()) return;
    ExpectEscapeToTheMenuAndQuit(window);
}

}  // namespace
}  // namespace Game::Shell::Tests
