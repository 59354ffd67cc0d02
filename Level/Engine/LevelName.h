#pragma once
// Which folder names can name a level. The folder's name becomes the archive's
// (levels/<name>.dat), the members' (<name>.hmp, .lmp, .tmp) and the name the menu shows, so
// it must be a bare file name the game's unpacker accepts, and one every platform the game
// runs on can store.

#include <optional>
#include <string>

namespace Level {

// Why `name` cannot be a level's name, as the end of a sentence starting with the name
// ("is only dots", ...); empty when it can be one.
std::optional<std::string> LevelNameRefusal(const std::string& name);

}  // namespace Level
