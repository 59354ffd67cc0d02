// The real brassvolt binary under Xvfb: from the set-up dialog to the game's display and
// out again, the stored choice on the next start, and the fatal-error exit.
#include <gtest/gtest.h>

#include "GameBinaryHarness.h"
#include "Settings/SettingsStore.h"

namespace {

using BinaryTest = game_test::GameBinaryTest;

TEST_F(BinaryTest, SetupDialogToTheGameDisplayAndOutAgain) {
    StartX();
    testing_support::WriteBytes(Program("levels/demo.dat"), "PK");
    game_test::WriteFrontEndArtwork(program_.Path());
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
    EXPECT_EQ(settings::GetSetting("RenderWidth", ""), "1024");
    EXPECT_EQ(settings::GetSetting("Rasterizer", ""), "1");
    EXPECT_EQ(settings::GetSetting("ShowRendererWindow", ""), "True");
}

TEST_F(BinaryTest, StoredChoiceSkipsTheDialog) {
    StartX();
    testing_support::WriteBytes(Program("levels/demo.dat"), "PK");
    game_test::WriteFrontEndArtwork(program_.Path());
    StoreDisplayChoice(800, 600, 16, 1);
    ASSERT_FALSE(HasFatalFailure());
    StartGame({"--program-dir", program_.Path().string(), "--windowed"});
    const std::string game = WaitForWindow("Brassvolt", "800x600");
    ASSERT_FALSE(game.empty());
    EXPECT_EQ(Geometry(game), "800x600");
    EXPECT_TRUE(FindWindow("Display Device Setup").empty());
    EXPECT_EQ(QuitThroughTheMenu(game, 800), 0);
}

TEST_F(BinaryTest, AStoredDeviceThatIsNotThereEndsWithTheFatalErrorNotACrash) {
    StartX();
    testing_support::WriteBytes(Program("levels/demo.dat"), "PK");
    game_test::WriteFrontEndArtwork(program_.Path());
    StoreDisplayChoice(1024, 768, 32, 0);
    ASSERT_FALSE(HasFatalFailure());
    StartGame({"--program-dir", program_.Path().string(), "--windowed"});
    const std::string fatal = WaitForWindow("Fatal Error");
    ASSERT_FALSE(fatal.empty());
    // The display is torn down after its window has gone: an exit status, not an abort.
    EXPECT_EQ(PressUntilExit(fatal, "Return"), 1);
}

TEST_F(BinaryTest, NoLevelGivesTheFatalErrorBeforeTheDisplayOpens) {
    StartX();
    ASSERT_TRUE(settings::SaveSetting("ShowRendererWindow", "False"));
    StartGame({"--program-dir", program_.Path().string()});
    const std::string fatal = WaitForWindow("Fatal Error");
    ASSERT_FALSE(fatal.empty());
    // The game's window is still the small plain one: the display never changed.
    const std::string game = WaitForWindow("Brassvolt");
    ASSERT_FALSE(game.empty());
    EXPECT_EQ(Geometry(game), "640x480");
    EXPECT_EQ(PressUntilExit(fatal, "Return"), 1);
}

}  // namespace
