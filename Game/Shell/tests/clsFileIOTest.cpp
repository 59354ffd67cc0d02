/*
 * Checks how the level list is built from the archives in the program directory's levels folder.
 * Each test writes its own files there, runs Initialise on its own clsFileIO and reads back the
 * result. Entry numbers count from 1, and numbers outside the list are pulled to its nearest end.
 */
#include <gtest/gtest.h>

#include "Game/Shell/tests/GameTestSupport.h"
#include "Game/Shell/clsFileIO.h"

namespace {

class FileIOTest : public Game::Shell::Tests::GameTest {};

// The list is sorted by name whatever the case of its letters, so it reads the same on
// every file system; an archive's extension counts in any case.
TEST_F(FileIOTest, LevelListIsSortedByNameWithoutRegardToCaseAndClampsEntries) {
    struct Row {
        const char* file;
        const char* listedAs;  // nullptr: not a level archive
    };
    const Row rows[] = {
        {"b.dat", "b"},
        {"a.dat", "a"},
        {"notes.txt", nullptr},
        {"c.DAT", "c"},
        {"Deepcut.Dat", "Deepcut"},
        {"apple.dat", "apple"},
        {"Zeta.dat", "Zeta"},
        {"B2.dat", "B2"},
        {"x.dat.bak", nullptr},
        {".dat", nullptr},
        {"dat", nullptr},
    };
    for (const Row& row : rows)
        Testing::WriteBytes(Program(std::string("levels/") + row.file), "PK");
    // Ignoring case, b comes before B2 because it is a prefix of it; by byte value B2, Deepcut and
    // Zeta would come first.
    const std::vector<std::pair<std::string, std::string>> listed = {
        {"a", "a.dat"}, {"apple", "apple.dat"},     {"b", "b.dat"},      {"B2", "B2.dat"},
        {"c", "c.DAT"}, {"Deepcut", "Deepcut.Dat"}, {"Zeta", "Zeta.dat"}};
    Game::Shell::clsFileIO io;
    ASSERT_TRUE(io.Initialise());
    ASSERT_EQ(io.LevelCount(), static_cast<std::int16_t>(listed.size()));
    EXPECT_EQ(io.GetCurrentLevel(), 1);
    for (std::int16_t i = 1; i <= io.LevelCount(); ++i) {
        // QueryLevelList writes the clamped number back into its argument, so it gets a copy and
        // the loop counter stays untouched.
        std::int16_t entry = i;
        EXPECT_EQ(io.QueryLevelList(entry), listed[static_cast<std::size_t>(i - 1)].first);
        EXPECT_EQ(io.LevelFileName(i), listed[static_cast<std::size_t>(i - 1)].second);
    }
    std::int16_t entry = 0;
    EXPECT_EQ(io.QueryLevelList(entry), listed[0].first);
    EXPECT_EQ(entry, 1);
    // 99 comes back as 7, the number of archives listed.
    entry = 99;
    io.SetCurrentLevel(entry);
    EXPECT_EQ(entry, io.LevelCount());
    EXPECT_EQ(io.GetCurrentLevel(), io.LevelCount());
    EXPECT_EQ(io.LevelFileName(99), "Zeta.dat");
}

TEST_F(FileIOTest, NoArchiveOrNoFolderFails) {
    Game::Shell::clsFileIO io;
    Testing::WriteBytes(Program("levels/readme.txt"), "x");
    EXPECT_FALSE(io.Initialise());
    std::filesystem::remove_all(Program("levels"));
    EXPECT_FALSE(io.Initialise());
    // Both failures are told by the return value alone; nothing goes to the error log.
    EXPECT_TRUE(ErrorLogs().empty());
}

}  // namespace
