#pragma once
// A level as its designer keeps it: a folder <name>/ holding the height picture
// (height.png, or height.bmp, .jpg, .jpeg, .gif: any picture contourist reads), LIGHTS.json
// and RULES.json.

#include <filesystem>
#include <string>
#include <variant>

namespace Level {

struct LevelFolder {
    std::string name;  // the folder's own name, the level's name
    std::filesystem::path folder;
    // height.png when the folder holds no height picture at all: contourist then says what
    // is wrong with it, as it would for a designer running it by hand.
    std::filesystem::path picture;
    std::filesystem::path lights;
    std::filesystem::path rules;
};

// The level in `folder` (a trailing slash or "." is fine). A text naming the folder and the
// reason when it is missing, not a folder, holds more than one height picture, or its name
// cannot be a level's (see LevelNameRefusal). The files inside are not read here: each tool
// reports its own input.
std::variant<LevelFolder, std::string> OpenLevelFolder(const std::filesystem::path& folder);

// The newest modification time of the level's three sources (those that exist). The
// intermediate maps take it before they are packed, so that the archive, which stores each
// member's time, comes out byte for byte the same from the same sources.
std::filesystem::file_time_type NewestSourceTime(const LevelFolder& level);

}  // namespace Level
