// The real brassvolt binary under Xvfb: from the set-up dialog to the game's display and
// out again, the stored choice on the next start, and the fatal-error exit; and its command
// line with no display at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "Game/Shell/tests/GameBinaryHarness.h"
#include "testing/HostileInputs.h"
#include "testing/VersionLine.h"
#include "Game/Graphics/FrontEndLayout.h"
#include "Platform/Settings/SettingsStore.h"

namespace {

// Takes a variable out of the environment the programs started here inherit, until it goes.
class UnsetVariable {
public:
    explicit UnsetVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) saved_ = value;
        unsetenv(name);
    }
    ~UnsetVariable() {
        if (saved_) setenv(name_, saved_->c_str(), 1);
    }
    UnsetVariable(const UnsetVariable&) = delete;
    UnsetVariable& operator=(const UnsetVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> saved_;
};

using BinaryTest = Game::Shell::Tests::GameBinaryTest;

TEST_F(BinaryTest, SetupDialogToTheGameDisplayAndOutAgain) {
    StartX();
    Testing::WriteBytes(Program("levels/demo.dat"), "PK");
    Game::Shell::Tests::WriteFrontEndArtwork(program_.Path());
    StartGame({"--program-dir", program_.Path().string(), "--windowed"});
    const std::string setup = WaitForWindow("Display Device Setup");
    ASSERT_FALSE(setup.empty());
    EXPECT_EQ(Geometry(setup), "315x157");
    Key(setup, "Return");  // "&Go!" with the first mode, 1024x768 32 bit
    const std::string warning = WaitForWindow("Warning");
    ASSERT_FALSE(warning.empty());
    Key(warning, "Return");  // Yes
    const std::string game = WaitForWindow("Brassvolt", "1024x768");
    ASSERT_FALSE(game.empty());
    EXPECT_EQ(Geometry(game), "1024x768");
    X("import -window root " + Program("temp/shot.png").string());
    EXPECT_TRUE(std::filesystem::exists(Program("temp/shot.png")));
    EXPECT_EQ(QuitThroughTheMenu(game, 1024), 0);
    EXPECT_EQ(Platform::Settings::GetSetting("RenderWidth", ""), "1024");
    EXPECT_EQ(Platform::Settings::GetSetting("Rasterizer", ""), "1");
    EXPECT_EQ(Platform::Settings::GetSetting("ShowRendererWindow", ""), "True");
}

TEST_F(BinaryTest, StoredChoiceSkipsTheDialog) {
    StartX();
    Testing::WriteBytes(Program("levels/demo.dat"), "PK");
    Game::Shell::Tests::WriteFrontEndArtwork(program_.Path());
    StoreDisplayChoice(800, 600, 16, 1);
    ASSERT_FALSE(HasFatalFailure());
    StartGame({"--program-dir", program_.Path().string(), "--windowed"});
    const std::string game = WaitForWindow("Brassvolt", "800x600");
    ASSERT_FALSE(game.empty());
    EXPECT_EQ(Geometry(game), "800x600");
    EXPECT_TRUE(FindWindow("Display Device Setup").empty());
    EXPECT_EQ(QuitThroughTheMenu(game, 800), 0);
}

// A stored display the machine cannot open (a mode past any screen, a depth none has, a
// renderer that is not there) brings back the set-up dialog, saying so, instead of the fatal
// error at every start; after Go! the game runs.
TEST_F(BinaryTest, AStoredDisplayThatCannotBeOpenedBringsBackTheSetUpDialog) {
    StartX();
    Testing::WriteBytes(Program("levels/demo.dat"), "PK");
    Game::Shell::Tests::WriteFrontEndArtwork(program_.Path());
    const struct {
        std::int32_t width, height, depth;
        std::int16_t rasterizer;
        bool go;
    } rows[] = {{99999, 768, 32, 1, true}, {800, 600, 24, 1, false}, {1024, 768, 32, 0, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.depth));
        StoreDisplayChoice(row.width, row.height, row.depth, row.rasterizer);
        ASSERT_FALSE(HasFatalFailure());
        StartGame({"--program-dir", program_.Path().string(), "--windowed"});
        const std::string setup = WaitForWindow("Display Device Setup");
        ASSERT_FALSE(setup.empty());
        EXPECT_TRUE(FindWindow("Fatal Error").empty());
        if (row.go) {
            Key(setup, "Return");
            // The first renderer this machine offers is the software one: Yes to its warning.
            if (const std::string warning = WaitForWindow("Warning"); !warning.empty()) {
                Key(warning, "Return");
            }
            const std::string game = WaitForMainPage(1024);
            ASSERT_FALSE(game.empty());
            EXPECT_EQ(QuitThroughTheMenu(game, 1024), 0);
        } else {
            Key(setup, "Escape");
            const std::string confirm = WaitForWindow("Confirm");
            ASSERT_FALSE(confirm.empty());
            EXPECT_EQ(PressUntilExit(confirm, "Return"), 0);
        }
    }
}

TEST_F(BinaryTest, NoLevelGivesTheFatalErrorBeforeTheDisplayOpens) {
    StartX();
    ASSERT_TRUE(Platform::Settings::SaveSetting("ShowRendererWindow", "False"));
    StartGame({"--program-dir", program_.Path().string()});
    const std::string fatal = WaitForWindow("Fatal Error");
    ASSERT_FALSE(fatal.empty());
    // The game's window is still the small plain one: the display never changed.
    const std::string game = WaitForWindow("Brassvolt");
    ASSERT_FALSE(game.empty());
    EXPECT_EQ(Geometry(game), "640x480");
    EXPECT_EQ(PressUntilExit(fatal, "Return"), 1);
}

// --version prints what the menu's about page and corner show.
TEST(BrassvoltCommandLineTest, VersionOptionPrintsTheAboutPageVersion) {
    const std::filesystem::path binary = BRASSVOLT_GAME_BINARY;
    Testing::ExpectVersionLines(
        binary.parent_path(),
        {{binary.filename().string(), Testing::AboutVersion(Game::Graphics::VersionText())}});
}

// No X server, no Wayland, and neither Qt nor SDL told to draw off-screen: the answers that
// need no window come before anything that would look for a display, and whatever needs one
// ends with status 1 and one line saying so, whatever its program directory holds.
TEST(BrassvoltCommandLineTest, AnswersWithoutAnyDisplay) {
    const UnsetVariable qtPlatform("QT_QPA_PLATFORM");
    const UnsetVariable sdlDriver("SDL_VIDEODRIVER");
    const UnsetVariable x("DISPLAY");
    const UnsetVariable wayland("WAYLAND_DISPLAY");
    Testing::TempDir dir;
    const std::filesystem::path missing = dir / "no-such-folder";
    const std::filesystem::path file = dir / "program.dat";
    Testing::WriteBytes(file, "");
    // A program directory whose front end would fail (no textures) and an empty one.
    const std::filesystem::path program = dir / "program";
    std::filesystem::create_directories(program / "levels");
    Testing::WriteBytes(program / "levels" / "Hill.dat", "PK");
    Testing::WriteBytes(program / "levels" / "dale.DAT", "PK");
    Testing::WriteBytes(program / "levels" / "demo.dat", "PK");
    Testing::WriteBytes(program / "levels" / "notes.txt", "not a level");
    const std::filesystem::path empty = dir / "empty";
    std::filesystem::create_directories(empty);
    const std::string noDisplay = "brassvolt: no display could be opened";
    struct Row {
        std::vector<std::string> arguments;
        int exitCode;
        std::vector<std::string> out;  // each on stdout
        std::string err;               // on stderr
    };
    const Row rows[] = {
        {{"--help"},
         0,
         {"Usage: ", "Brassvolt, the tile-terrain game.", "--program-dir <DIR>", "--windowed",
          "--play <LEVEL>", "--benchmark <LEVEL>", "--frames <N>", "--size <WxH>", "--depth <BITS>",
          "--view-model <FILE.x|MODEL.dat>", "--version"},
         ""},
        {{"-h"}, 0, {"Usage: "}, ""},
        {{"--version"}, 0, {"brassvolt 0.2.1 (brassvolt " BRASSVOLT_PROJECT_VERSION ")\n"}, ""},
        {{"--no-such-option"}, 2, {}, "brassvolt: Unknown option 'no-such-option'."},
        {{"--program-dir"}, 2, {}, "brassvolt: Missing value after '--program-dir'."},
        {{"stray"}, 2, {}, "brassvolt: unexpected argument stray"},
        {{"--frames", "5"}, 2, {}, "brassvolt: --frames needs --benchmark"},
        {{"--size", "640x480"}, 2, {}, "brassvolt: --size needs --benchmark"},
        {{"--depth", "16"}, 2, {}, "brassvolt: --depth needs --benchmark"},
        {{"--benchmark", "demo", "--size", "640by480"},
         2,
         {},
         "brassvolt: --size needs a width and height such as 640x480, not 640by480"},
        {{"--benchmark", "demo", "--depth", "24"},
         2,
         {},
         "brassvolt: --depth needs 16 or 32, not 24"},
        {{"--benchmark", "demo", "--frames", "0"},
         2,
         {},
         "brassvolt: --frames needs a whole number of at least 1, not 0"},
        {{"--benchmark", "demo", "--frames", "many"},
         2,
         {},
         "brassvolt: --frames needs a whole number of at least 1, not many"},
        {{"--view-model", "a.x", "--benchmark", "demo"},
         2,
         {},
         "brassvolt: --view-model and --benchmark cannot be used together"},
        {{"--play", "Hill", "--benchmark", "Hill"},
         2,
         {},
         "brassvolt: --play and --benchmark cannot be used together"},
        {{"--play", "Hill", "--view-model", "a.x"},
         2,
         {},
         "brassvolt: --play and --view-model cannot be used together"},
        // A mistyped level ends before any window, naming what there is to play.
        {{"--play", "hill", "--program-dir", program.string()},
         1,
         {},
         "brassvolt: no level named \"hill\" in " + (program / "levels").string() +
             "; the levels there: dale demo Hill\n"},
        {{"--play", "Hill", "--program-dir", dir.Path().string()},
         1,
         {},
         "brassvolt: no level named \"Hill\" in " + (dir / "levels").string() +
             " (No such file or directory)\n"},
        {{"--program-dir", missing.string()},
         1,
         {},
         "brassvolt: the program directory " + missing.string() + " does not exist"},
        // A name that is not UTF-8 is used, and named, as its bytes.
        {{"--program-dir", (dir / "gon\xE9").string()},
         1,
         {},
         "brassvolt: the program directory " + (dir / "gon\xE9").string() + " does not exist"},
        {{"--program-dir", file.string(), "--benchmark", "demo"},
         1,
         {},
         "brassvolt: the program directory " + file.string() + " is not a folder"},
        {{"--program-dir", program.string()}, 1, {}, noDisplay},
        {{"--program-dir", empty.string(), "--windowed"}, 1, {}, noDisplay},
        {{"--program-dir", program.string(), "--benchmark", "demo"}, 1, {}, noDisplay},
        {{"--view-model", (dir / "a.x").string()}, 1, {}, noDisplay},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments.front() + (row.arguments.size() > 1 ? " ..." : ""));
        const auto result = Testing::RunProgram(BRASSVOLT_GAME_BINARY, row.arguments, dir.Path());
        EXPECT_EQ(result.signal, 0) << result.err;
        EXPECT_EQ(result.exitCode, row.exitCode) << result.err;
        EXPECT_FALSE(Testing::HasSanitizerReport(result.err)) << result.err;
        for (const std::string& text : row.out) {
            EXPECT_NE(result.out.find(text), std::string::npos) << text << " in:\n" << result.out;
        }
        if (row.out.empty()) {
            EXPECT_EQ(result.out, "");
        }
        EXPECT_NE(result.err.find(row.err), std::string::npos) << result.err;
        if (row.exitCode == 2) {
            const std::string pointer = "\nTry 'brassvolt --help' for more information.\n";
            EXPECT_EQ(
                result.err.substr(result.err.size() - std::min(result.err.size(), pointer.size())),
                pointer);
        }
        if (row.err == noDisplay) {
            EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        }
    }
    EXPECT_EQ(Testing::ReadBytes(file), "");
    EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
