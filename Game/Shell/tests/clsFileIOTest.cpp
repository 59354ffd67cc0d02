#include <gtest/gtest.h>

#include "Game/Shell/tests/GameTestSupport.h"
#include "Game/Shell/clsFileIO.h"

namespace {

class FileIOTest : public Game::Shell::Tests::GameTest {};

TEST_F(FileIOTest, LevelListFollowsTheFolderListingAndClampsEntries) {
    for (const char* name : {"b.dat", "a.dat", "notes.txt", "c.DAT"}) {
        Testing::WriteBytes(Program(std::string("levels/") + name), "PK");
    }
    std::vector<std::string> listed;
    for (const auto& entry : std::filesystem::directory_iterator(Program("levels"))) {
        const std::string name = entry.path().filename().string();
        if (name != "notes.txt") listed.push_back(name.substr(0, name.size() - 4));
    }
    Game::Shell::clsFileIO io;
    ASSERT_TRUE(io.Initialise());
    ASSERT_EQ(io.LevelCount(), 3);
    EXPECT_EQ(io.GetCurrentLevel(), 1);
    for (std::int16_t i = 1; i <= 3; ++i) {
        std::int16_t entry = i;
        EXPECT_EQ(io.QueryLevelList(entry), listed[static_cast<std::size_t>(i - 1)]);
    }
    std::int16_t entry = 0;
    EXPECT_EQ(io.QueryLevelList(entry), listed[0]);
    EXPECT_EQ(entry, 1);
    entry = 9;
    io.SetCurrentLevel(entry);
    EXPECT_EQ(entry, 3);
    EXPECT_EQ(io.GetCurrentLevel(), 3);
}

TEST_F(FileIOTest, NoArchiveOrNoFolderFails) {
    Game::Shell::clsFileIO io;
    Testing::WriteBytes(Program("levels/readme.txt"), "x");
    EXPECT_FALSE(io.Initialise());
    std::filesystem::remove_all(Program("levels"));
    EXPECT_FALSE(io.Initialise());
    EXPECT_TRUE(ErrorLogs().empty());
}

}  // namespace
