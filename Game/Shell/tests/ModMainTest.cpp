/*
 * Runs the game's start-up and main loop in-process and checks which way each run ends: set-up
 * dialog, fatal error or normal end. The fixture puts counting callbacks in place of the shell's
 * user interface, so a test calls Main or RunGame and then reads the counters together with the
 * engine pointers held by Owner(). Null pointers there mean the engines were given back or never
 * made, while a non-null Graphics without a Display places a failure before the display opened.
 * Other tests check stored settings, render options, the menu key interval and the logs of a
 * failed level load.
 */
#include <gtest/gtest.h>

#include "Platform/Display/Display.h"
#include "Game/FrontEnd/clsObject.h"
#include "Game/Graphics/clsGraphics.h"
#include "Game/Graphics/clsMaths.h"
#include "Platform/Settings/SettingsStore.h"
#include "Game/Shell/tests/SharedEnginesFixture.h"
#include "Game/Shell/ModMain.h"
#include "Game/Core/clsDX7Err.h"
#include "Game/Shell/clsFileIO.h"

namespace {

class ModMainTest : public Game::Shell::Tests::SharedEnginesFixture {
protected:
    // The base fixture is set up first, then windowed mode and the counting callbacks, so both are
    // in place before a test body can open a display or end a run.
    void SetUp() override {
        SharedEnginesFixture::SetUp();
        Platform::Display::SetWindowedDisplay(true);
        Game::Shell::SetShellUi(
            {[this] { ++setupShown_; }, [this] { ++fatalShown_; }, [this] { ++ended_; }, {}});
    }
    void TearDown() override {
        // The callbacks capture this fixture, which gtest destroys after the test, so they are
        // dropped first and cannot be called on a dead object.
        Game::Shell::SetShellUi({});
        SharedEnginesFixture::TearDown();
    }
    // gtest builds a new fixture object for each test, so these start at 0 every time; within one
    // test they only add up.
    int setupShown_ = 0;
    int fatalShown_ = 0;
    int ended_ = 0;
};

TEST_F(ModMainTest, StartChoiceFromTheStoredSettings) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> stored;
        bool showSetup;
        std::int32_t width, height, depth;
        std::int16_t rasterizer;
    };
    // In the row with unusable text, "wide" is no number, and "99999" is one but exceeds the 32767
    // an int16_t rasterizer can hold; both fall back, to 640 and 1.
    const Case cases[] = {
        {{}, true, 640, 480, 16, 1},
        {{{"ShowRendererWindow", "False"}}, false, 640, 480, 16, 1},
        {{{"ShowRendererWindow", "True"}, {"RenderWidth", "1024"}}, true, 640, 480, 16, 1},
        {{{"ShowRendererWindow", "False"},
          {"RenderWidth", "800"},
          {"RenderHeight", "600"},
          {"RenderDepth", "32"},
          {"Rasterizer", "3"}},
         false,
         800,
         600,
         32,
         3},
        // Text that is not a number keeps the default rather than stopping the game.
        {{{"ShowRendererWindow", "False"}, {"RenderWidth", "wide"}, {"Rasterizer", "99999"}},
         false,
         640,
         480,
         16,
         1},
        {{{"ShowRendererWindow", "maybe"}}, true, 640, 480, 16, 1},
    };
    for (const Case& c : cases) {
        // Settings outlive a pass of the loop. Without this, the 600 stored by the fourth row
        // would still be there for the fifth, which stores no height and expects 480.
        Platform::Settings::DeleteAllSettings();
        for (const auto& [key, value] : c.stored)
            ASSERT_TRUE(Platform::Settings::SaveSetting(key, value));
        const Game::Shell::StartChoice choice = Game::Shell::ReadStartChoice();
        EXPECT_EQ(choice.showSetup, c.showSetup);
        // Once the set-up dialog is due, only that decision is compared; the display numbers in
        // such rows are not checked.
        if (c.showSetup) continue;
        EXPECT_EQ(choice.width, c.width);
        EXPECT_EQ(choice.height, c.height);
        EXPECT_EQ(choice.depth, c.depth);
        EXPECT_EQ(choice.rasterizer, c.rasterizer);
    }
}

TEST_F(ModMainTest, MainWithNoSettingsShowsTheSetupDialogOnly) {
    Game::Shell::Main();
    EXPECT_EQ(setupShown_, 1);
    // Neither counter can go below zero, so a sum of 0 means that both are 0.
    EXPECT_EQ(fatalShown_ + ended_, 0);
    EXPECT_EQ(Game::Shell::Owner().Graphics, nullptr);
}

TEST_F(ModMainTest, RenderOptionStepsAndTheRendererRule) {
    struct Case {
        std::int16_t rasterizer;
        const char* device;
    };
    const Case cases[] = {{0, ""},
                          {1, "IID_IDirect3DRGBDevice"},
                          {2, "IID_IDirect3DHALDevice"},
                          {3, "IID_IDirect3DTnLHalDevice"},
                          {4, ""}};
    for (const Case& c : cases) {
        // A new object for each row keeps a device picked for the previous rasterizer from
        // carrying over.
        Game::Graphics::clsGraphics g;
        Game::Shell::SetRenderOptions(g, 800, 600, 32, c.rasterizer);
        EXPECT_EQ(g.GetRenderDevice(), c.device) << c.rasterizer;
        using Game::Graphics::RenderOption;
        const std::pair<RenderOption, double> expected[] = {
            {RenderOption::kWidth, 800},   {RenderOption::kHeight, 600},
            {RenderOption::kDepth, 32},    {RenderOption::kZBuffer, -1},
            {RenderOption::kMinZBits, 0},  {RenderOption::kTripleBuffering, 0},
            {RenderOption::kBilinear, -1}, {RenderOption::kAnisotropic, 0},
            {RenderOption::kPoint, 0},     {RenderOption::kTextureDepth, 16},
            {RenderOption::kVSync, 0},     {RenderOption::kShowFps, -1},
            {RenderOption::kKeepCursor, 0}};
        // Makes an option added to kRenderOptions fail here until it gets a row above. Of the 13
        // values only width, height and depth come from the arguments; the rest hold for every
        // rasterizer.
        ASSERT_EQ(std::size(expected), std::size(Game::Graphics::kRenderOptions));
        for (const auto& [option, value] : expected) {
            EXPECT_EQ(g.GetOptions(option), value) << static_cast<int>(option);
        }
    }
}

TEST(ModMainGate, MenuKeysAreReadFrom71MillisecondsOn) {
    struct Case {
        std::int32_t now, last;
        bool due;
    };
    // The rows starting from 1000 show that the elapsed time counts, not the clock: 1070 - 1000 =
    // 70 is too early, 1071 - 1000 = 71 is due.
    const Case cases[] = {
        {70, 0, false}, {71, 0, true}, {1070, 1000, false}, {1071, 1000, true}, {0, 0, false}};
    for (const Case& c : cases) EXPECT_EQ(Game::Shell::MenuPollDue(c.now, c.last), c.due) << c.now;
}

TEST_F(ModMainTest, LevelsFolderWithoutArchivesIsFatalBeforeTheDisplayOpens) {
    Game::Shell::RunGame(640, 480, 16, 1);
    EXPECT_EQ(fatalShown_, 1);
    EXPECT_EQ(ended_, 0);
    ASSERT_NE(Game::Shell::Owner().Graphics, nullptr);
    EXPECT_EQ(Game::Shell::Owner().Graphics->Display(), nullptr);
    EXPECT_EQ(Game::Shell::Owner().Object->renderHeight, 64);
}

TEST_F(ModMainTest, MissingTunnelBitmapIsFatalAfterTheDisplayOpens) {
    // Two bytes are enough to get past the check for level archives, since this run gets as far as
    // opening the display.
    Testing::WriteBytes(Program("levels/demo.dat"), "PK");
    Game::Shell::Tests::WriteFrontEndArtwork(program_.Path());
    std::filesystem::remove(Program("textures/Tunnel_wall.bmp"));
    Game::Shell::RunGame(640, 480, 16, 1);
    EXPECT_EQ(fatalShown_, 1);
    ASSERT_NE(Game::Shell::Owner().Graphics, nullptr);
    EXPECT_NE(Game::Shell::Owner().Graphics->Display(), nullptr);
}

// A stored display the machine cannot open (a mode larger than any screen, a depth no
// screen has, a renderer that is not there) would fail at every start: the set-up dialog comes
// back in place of the fatal error, with everything given back and the reason to show.
TEST_F(ModMainTest, ADisplayThatCannotBeOpenedBringsBackTheSetUpDialog) {
    Testing::WriteBytes(Program("levels/demo.dat"), "PK");
    Game::Shell::Tests::WriteFrontEndArtwork(program_.Path());
    const struct {
        std::int32_t width, height, depth;
        std::int16_t rasterizer;
        std::string named;
    } rows[] = {{99999, 768, 32, 1, "The display 99999x768 32 bit could not be opened ("},
                {800, 600, 24, 1, "The display 800x600 24 bit could not be opened ("},
                {640, 480, 16, 4, "The display 640x480 16 bit could not be opened ("}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.named);
        // Only this counter is reset per row, as each run must show the dialog once; fatalShown_
        // has to stay 0 across all of them.
        setupShown_ = 0;
        Game::Shell::RunGame(row.width, row.height, row.depth, row.rasterizer);
        EXPECT_EQ(fatalShown_, 0);
        EXPECT_EQ(setupShown_, 1);
        // rfind from position 0 matches only at the start, so this tests the prefix and leaves the
        // reason after the bracket open.
        EXPECT_EQ(Game::Shell::DisplayFailure().rfind(row.named, 0), 0u)
            << Game::Shell::DisplayFailure();
        EXPECT_EQ(Game::Shell::Owner().Graphics, nullptr);
        EXPECT_EQ(Game::Shell::Owner().MainWindow, nullptr);
    }
    // A display that opens leaves nothing to say.
    Game::Shell::Tests::RunGameUntilClosed();
    EXPECT_EQ(Game::Shell::DisplayFailure(), "");
}

// Closing the game's window ends the main loop; the engines are shut down and released.
TEST_F(ModMainTest, WindowCloseEndsTheLoopAndTheProgram) {
    Testing::WriteBytes(Program("levels/demo.dat"), "PK");
    Game::Shell::Tests::WriteFrontEndArtwork(program_.Path());
    Game::Shell::Tests::RunGameUntilClosed();
    EXPECT_EQ(fatalShown_, 0);
    EXPECT_EQ(ended_, 1);
    EXPECT_EQ(setupShown_, 0);
    EXPECT_EQ(Game::Shell::Owner().Graphics, nullptr);
    EXPECT_EQ(Game::Shell::Owner().FileIO, nullptr);
    EXPECT_EQ(Game::Shell::Owner().Object, nullptr);
    EXPECT_EQ(Game::Shell::Owner().FrontEnd3D, nullptr);
    EXPECT_EQ(Game::Shell::Owner().MainWindow, nullptr);
}

TEST_F(ModMainTest, FailedLevelLoadLogsItsChainAndStaysInTheFrontEnd) {
    Testing::WriteBytes(Program("levels/demo.dat"), "PK");
    ASSERT_TRUE(NewFileIO().Initialise());
    Game::Shell::Owner().DX7Err = std::make_unique<Game::Core::clsDX7Err>();
    NewGraphics(640, 480, 16, 1);
    // A fatal assertion inside a helper only returns from that helper; this wrapper ends the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(OpenDisplay());
    // Set beforehand so that finding it false afterwards proves the failed load cleared it.
    Game::Core::Flags().InGame = true;
    Game::Shell::LoadNewLevel();
    EXPECT_FALSE(Game::Core::Flags().InGame);
    const auto logs = ErrorLogs();
    // One log for each level of the call chain, the inner procedure's before its caller's.
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_NE(logs[0].find("Procedure: CFileIO::LoadCurrentLevel\r\n"), std::string::npos);
    EXPECT_NE(logs[1].find("Procedure: ModMain::LoadNewLevel\r\n"), std::string::npos);
}

}  // namespace
