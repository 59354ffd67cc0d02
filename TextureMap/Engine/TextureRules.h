#pragma once
// The rules file of the command line (RULES.json): the texture-set names to write into the
// map and the gradient lookup entries in entry order. The editor's Approximate dialog opens
// and saves the same file.
//
//   {"sets": ["grass.bmp", "", ...up to 7],
//    "entries": [{"gradient": 0..27, "slot": 0..6, "row": 0..7, "enabled": true}, ...]}

#include "TextureMap/Engine/GradientEntries.h"
#include "TextureMap/Engine/MapGrids.h"

#include <array>
#include <filesystem>
#include <string>

namespace TextureMap {

struct TextureRules {
    std::array<std::string, kSlotCount> sets;  // bare file names; "" for an empty slot
    GradientEntries entries;
};

// Reads and checks the whole file. Returns false, with error naming the file and the problem
// (bad JSON with its line and column, a missing or unknown key, a value of the wrong type or
// out of range, a set name with a directory part or one a texture map cannot hold), and
// rules unchanged.
bool ReadTextureRules(const std::filesystem::path& path, TextureRules& rules, std::string& error);

// Writes rules as the reader reads them: all seven set names and entries 1..EntryCount in
// order, one entry to a line. The file is replaced only once the new one is complete. Returns
// false, with error naming the file and the problem, when a set name or an entry is one the
// reader would refuse (nothing is then written) or the file cannot be written.
bool WriteTextureRules(const std::filesystem::path& path, const TextureRules& rules,
                       std::string& error);

}  // namespace TextureMap
