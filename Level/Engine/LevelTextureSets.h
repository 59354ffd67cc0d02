#pragma once
// The texture sets a level's RULES.json names must be in the program directory's textures
// folder, where the game looks them up by name, and be bitmaps the game can load: a misspelt
// name ("raod.bmp") would otherwise give an archive the game refuses at its first start.

#include <filesystem>
#include <optional>
#include <string>

#include "Level/Engine/LevelFolder.h"

namespace Level {

// A text naming every set of level.rules that `textures` does not hold as a bitmap, with the
// folder looked in and the reason, or nothing when all are there. Rules that cannot be read
// give nothing: tilewright names what is wrong with them in its own words.
std::optional<std::string> MissingTextureSets(const LevelFolder& level,
                                              const std::filesystem::path& textures);

}  // namespace Level
