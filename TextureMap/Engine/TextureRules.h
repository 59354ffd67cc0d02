#pragma once
// The rules file of the command line (RULES.json): the texture-set names to write into the
// map and the gradient lookup entries in entry order. The editor's Approximate dialog opens
// and saves the same file.
//
//   {"sets": ["grass.bmp", "", ...up to 7],
//    "entries": [{"gradient": 0..27, "slot": 0..6, "row": 0..7, "enabled": true,
//                 "minHeight": 0..26, "maxHeight": 0..26}, ...]}
//
// "minHeight" and "maxHeight" are each optional: an entry with either matches only cells whose
// own height lies in the band, besides reaching the gradient.

#include "Base/Status.h"
#include "TextureMap/Engine/GradientEntries.h"
#include "TextureMap/Engine/MapGrids.h"

#include "Base/Result.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace TextureMap {

struct TextureRules {
    std::array<std::string, kSlotCount> sets;  // bare file names; "" for an empty slot
    GradientEntries entries;
};

// Reads and checks the whole file. Fails, with a text naming the file and the problem in the
// wording every settings file shares (Formats/JsonFields.h), for a file that is not a regular
// file, larger than 1 MiB or nested more than 64 deep, bad JSON with its line and column, a
// missing or unknown key, a value of the wrong type or out of range, a band whose "minHeight"
// is above its "maxHeight", or a set name with a
// directory part or one a texture map cannot hold; a bad value is quoted to at most 40
// characters.
Base::Result<TextureRules> ReadTextureRules(const std::filesystem::path& path);

// What rules allow but their author can hardly mean, one text each, in file order: every
// entry disabled (no cell is ever matched, so the whole map gets slot 0, row 0), and each
// enabled entry whose slot names no texture set (entries counted from 1, as the reader's
// errors count them). Empty when there is nothing to say.
std::vector<std::string> RulesWarnings(const TextureRules& rules);

// Writes rules as the reader reads them: all seven set names and entries 1..EntryCount in
// order, one entry to a line, through Base::WriteFileWhole (the file is replaced only once the
// new one is complete). Fails with BadValue, writing nothing, when a set name or an entry is
// one the reader would refuse; with CannotWrite when the file cannot be written. The status
// names the file and the problem.
Base::Status WriteTextureRules(const std::filesystem::path& path, const TextureRules& rules);

}  // namespace TextureMap
