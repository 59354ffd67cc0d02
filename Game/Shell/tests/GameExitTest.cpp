// How the real binary ends, under Xvfb: every fatal error, before or after the display
// opened, ends with status 1 once its box is closed, never with an abort; SIGTERM and SIGINT
// end the game promptly wherever it waits (the set-up dialog and its question, the fatal
// box, the menu, a level) as killed by that signal, after the display has been released; the
// X server going ends it at once.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include "Game/Shell/tests/GameBinaryHarness.h"
#include "Game/Shell/tests/LevelShot.h"
#include "Game/Shell/tests/MenuShot.h"
#include "Platform/Settings/SettingsStore.h"
#include "testing/BitmapFiles.h"

namespace Game::Shell::Tests {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kWidth = 640;
constexpr std::int32_t kHeight = 480;
// Long enough for an ASan build on a busy machine, short enough to call a hang a hang.
constexpr double kPromptSeconds = 10.0;

class GameExitTest : public GameBinaryTest {
protected:
    // The front end's artwork, the level textures and one level that plays, the display
    // choice stored as 640 x 480; the set-up dialog comes back with `showSetup`.
    void MakeProgram(bool showSetup = false) {
        fs::remove_all(Program("textures"));
        fs::remove_all(Program("levels"));
        for (const char* sub : {"levels", "ErrorLog"}) fs::create_directories(Program(sub));
        WriteFrontEndArtwork(program_.Path());
        for (const char* set : {"grass.bmp", "rock.bmp"}) {
            ASSERT_TRUE(Testing::WriteBitmap(Program("textures") / set, 2, 2,
                                             {0x30A030, 0x208020, 0x208020, 0x30A030}));
        }
        PackLevelArchive(Program("levels/Good.dat"), WriteSampleLevelFiles(work_ / "Good", "Good"));
        StoreDisplayChoice(kWidth, kHeight, 32, 1);
        if (showSetup) {
            ASSERT_TRUE(Platform::Settings::SaveSetting("ShowRendererWindow", "True"));
        }
    }
    void Start() { StartGame({"--program-dir", program_.Path().string(), "--windowed"}); }

    // From the main page to "Begin" and one Enter on it.
    bool BeginFromTheMenu(const std::string& window) {
        if (!(MenuTo(window, kWidth, "Return", 1, 0) && MenuTo(window, kWidth, "Down", 1, 1) &&
              MenuTo(window, kWidth, "Down", 1, 2) && MenuTo(window, kWidth, "Down", 1, 3) &&
              MenuTo(window, kWidth, "Down", 1, 6))) {
            return false;
        }
        Tap(window, "Return");
        return true;
    }

    Testing::TempDir work_;
};

TEST_F(GameExitTest, EachFatalErrorEndsWithStatusOneOnceItsBoxIsClosed) {
    StartX();
    if (HasFatalFailure() || IsSkipped()) return;
    struct Row {
        const char* name;
        std::function<void()> spoil;
        bool fromALevel;  // the error comes when a level is started from the menu
    };
    const Row rows[] = {
        {"no Logo.bmp", [this] { fs::remove(Program("textures/Logo.bmp")); }, false},
        {"no Tunnel_wall.bmp", [this] { fs::remove(Program("textures/Tunnel_wall.bmp")); }, false},
        {"no textures folder", [this] { fs::remove_all(Program("textures")); }, false},
        // A level that does not load is logged; with no ErrorLog folder the log cannot be.
        {"no ErrorLog folder",
         [this] {
             fs::remove_all(Program("ErrorLog"));
             Testing::WriteBytes(Program("levels/Good.dat"), "PK");
         },
         true},
        // Before the display opens: no level at all.
        {"no level", [this] { fs::remove_all(Program("levels")); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MakeProgram();
        ASSERT_FALSE(HasFatalFailure());
        row.spoil();
        Start();
        if (row.fromALevel) {
            const std::string menu = WaitForMainPage(kWidth);
            ASSERT_FALSE(menu.empty());
            ASSERT_TRUE(BeginFromTheMenu(menu));
        }
        const std::string fatal = WaitForWindow("Fatal Error");
        ASSERT_FALSE(fatal.empty());
        EXPECT_EQ(PressUntilExit(fatal, "Return"), 1);
    }
}

TEST_F(GameExitTest, AQuitSignalEndsTheGameWhereverItWaits) {
    StartX();
    if (HasFatalFailure() || IsSkipped()) return;
    struct Row {
        const char* where;
        int signal;
        bool showSetup;
        std::function<void()> spoil;
        // Brings the game to the place; false when it never gets there.
        std::function<bool()> reach;
    };
    const auto none = [] {};
    const auto window = [this](const char* name) {
        return [this, name] { return !WaitForWindow(name).empty(); };
    };
    const auto noLogo = [this] { fs::remove(Program("textures/Logo.bmp")); };
    const auto menu = [this] { return !WaitForMainPage(kWidth).empty(); };
    const auto level = [this] {
        const std::string game = WaitForMainPage(kWidth);
        return !game.empty() && BeginFromTheMenu(game) &&
               WaitForPicture(
                   game, [](const QImage& image) { return ShowsTheLevel(image, kWidth, kHeight); });
    };
    const auto setupQuestion = [this] {
        const std::string setup = WaitForWindow("Display Device Setup");
        if (setup.empty()) return false;
        Key(setup, "Escape");  // "&Cancel" asks first
        return !WaitForWindow("Confirm").empty();
    };
    const Row rows[] = {
        {"the fatal box", SIGTERM, false, noLogo, window("Fatal Error")},
        {"the fatal box", SIGINT, false, noLogo, window("Fatal Error")},
        {"the set-up dialog", SIGTERM, true, none, window("Display Device Setup")},
        {"the set-up dialog's question", SIGINT, true, none, setupQuestion},
        {"the menu", SIGTERM, false, none, menu},
        {"the menu", SIGINT, false, none, menu},
        {"a level", SIGTERM, false, none, level},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.where) + ", signal " + std::to_string(row.signal));
        MakeProgram(row.showSetup);
        ASSERT_FALSE(HasFatalFailure());
        row.spoil();
        Start();
        ASSERT_TRUE(row.reach());
        // Killed by the very signal, as a shell reports it: 128 + its number.
        EXPECT_EQ(SignalUntilExit(row.signal, kPromptSeconds), 128 + row.signal);
    }
}

// The X server going under the game (a session that ends) ends it at once with status 1,
// from SDL's window and from Qt's dialog alike: no process left behind waiting on the
// dead connection.
TEST_F(GameExitTest, TheXServerGoingEndsTheGameAtOnce) {
    struct Row {
        const char* where;
        bool showSetup;
    };
    for (const Row& row : {Row{"the menu", false}, Row{"the set-up dialog", true}}) {
        SCOPED_TRACE(row.where);
        StartX();
        if (HasFatalFailure() || IsSkipped()) return;
        MakeProgram(row.showSetup);
        ASSERT_FALSE(HasFatalFailure());
        Start();
        ASSERT_FALSE(
            (row.showSetup ? WaitForWindow("Display Device Setup") : WaitForMainPage(kWidth))
                .empty());
        StopX();
        EXPECT_EQ(WaitForExit(kPromptSeconds), 1);
    }
}

}  // namespace
}  // namespace Game::Shell::Tests
