#pragma once
// Texture map file (.tmp): the names of the seven texture-set slots, each followed by "|",
// then 40000 byte pairs (65 + set slot, 65 + tile row), one per cell in file order
// (x outer, y inner). No header, count or terminator.

#include "Formats/MapGrid.h"

#include "Base/Status.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace Formats {

inline constexpr int kTextureSlotCount = 7;  // set slots 0..6, "A".."G"
inline constexpr int kTileRowCount = 8;      // tile rows 0..7, "A".."H"
inline constexpr int kMaxSlotNameLength = 254;
// The bar is searched for among the first 255 characters of the remaining text.
inline constexpr int kSlotNameSearchLength = 255;

struct TextureMap {
    // File names without directory; empty for an empty slot.
    std::array<std::string, kTextureSlotCount> names;
    // Per cell in file order (see CellIndex): texture-set slot 0..6 and tile row 0..7.
    std::array<std::uint8_t, kCellCount> set{};
    std::array<std::uint8_t, kCellCount> row{};
};

// Reads the file into map. A slot whose bar is not among the first 255 characters of the
// remaining text keeps the name map already had, and the text is not shortened for it.
// All or nothing: fails, with a text naming the file and the reason, and map unchanged, when
// the file cannot be opened (CannotOpen) or read (CannotRead), when the text is shorter than
// the cell section needs (TooShort), or when a cell's set code lies outside "A".."G" or its
// row code outside "A".."H" (BadValue).
Base::Status ReadTextureMap(const std::filesystem::path& path, TextureMap& map);

// The game's form: the slot names as above (a slot without its bar keeps its name), then
// every cell's (set code - 65, row code - 65) handed to store in file order. Fails, with a
// text naming the file and the reason, when the file cannot be opened (CannotOpen) or read
// (CannotRead), its text ends before the last cell (TooShort), or a cell's codes are outside
// "A".."G" and "A".."H" (BadValue, as the whole-map form above, so a map the tools refuse
// the game refuses too); the names and the cells before that one were already stored.
using TextureCellSink = std::function<void(int x, int y, int set, int row)>;
Base::Status ReadTextureMap(const std::filesystem::path& path,
                            std::array<std::string, kTextureSlotCount>& names,
                            const TextureCellSink& store);

// Checks that map can be written and read back as it is: every name is at most 254
// characters and holds no "|", ",", CR or LF, slot 0's name starts with no blank or double
// quote, and every set and row is in range. Fails (BadValue) with the first reason found; the
// text names the slot or cell, not a file, so a caller adds the file it was about to write.
Base::Status CheckTextureMap(const TextureMap& map);

// The file's bytes: names and bars, then the cell pairs.
std::string EncodeTextureMap(const TextureMap& map);

// Writes the file through Base::WriteFileWhole (an earlier one is replaced only by a complete
// new one). Fails with BadValue, writing nothing, when CheckTextureMap fails; with
// CannotWrite when the file cannot be saved.
Base::Status WriteTextureMap(const std::filesystem::path& path, const TextureMap& map);

}  // namespace Formats
