// The music files of the music folders: only names of the formats the mixer reads, in order
// of file name across the folders, a missing folder none.
#include <gtest/gtest.h>

#include "Game/FrontEnd/MusicFolders.h"
#include "testing/TempDir.h"

namespace {

TEST(MusicFoldersTest, MusicFilesOfEveryFolderInOrderOfFileName) {
    Testing::TempDir dir;
    const auto game = dir.Path() / "music";
    const auto own = dir.Path() / "own";
    std::filesystem::create_directories(game);
    std::filesystem::create_directories(own / "inner");
    for (const char* name : {"b.ogg", "d.FLAC", "notes.txt", ".hidden.ogg", "noext"}) {
        Testing::WriteBytes(game / name, "x");
    }
    for (const char* name : {"a.mp3", "c.wav", "b.ogg"}) Testing::WriteBytes(own / name, "x");
    Testing::WriteBytes(own / "inner" / "0.ogg", "x");

    const auto files = Game::FrontEnd::ListMusicFiles({game, own, dir.Path() / "missing"});
    const std::vector<std::filesystem::path> expected = {
        own / "a.mp3", game / "b.ogg", own / "b.ogg", own / "c.wav", game / "d.FLAC"};
    EXPECT_EQ(files, expected);
}

}  // namespace
