#pragma once
// The music a player has: every file in the music folders whose name ends in one of the
// formats the mixer reads, in the order "Play In Order" plays them, by file name.

#include <filesystem>
#include <string_view>
#include <vector>

namespace Game::FrontEnd {

// The music folders: music/ in the program directory, then the player's own
// ($XDG_DATA_HOME/brassvolt/music).
std::vector<std::filesystem::path> DefaultMusicFolders();

// Whether a file's name says it is music the mixer may read (.ogg, .flac, .wav, .mp3, ...;
// any case). Whether it really decodes is found when it is opened.
bool LooksLikeMusic(const std::filesystem::path& file);

// The music files directly in `folders` (not in folders inside them), sorted by file name;
// the same name in two folders keeps the folders' order. A missing folder has none.
std::vector<std::filesystem::path> ListMusicFiles(
    const std::vector<std::filesystem::path>& folders);

}  // namespace Game::FrontEnd
