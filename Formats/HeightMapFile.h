#pragma once
// Height map file (.hmp): 40000 bytes, one per cell in file order (x outer, y inner),
// each the character 65 + level ("A" is level 0). No header, separator or line end.

#include "Formats/MapGrid.h"

#include "Base/Status.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace Formats {

inline constexpr int kHeightCodeBase = 65;                       // "A"
inline constexpr int kMaxWritableLevel = 255 - kHeightCodeBase;  // 190

// Levels of all cells in file order; see CellIndex.
using HeightLevels = std::array<std::uint8_t, kCellCount>;

// How a reader treats a file that does not cover every cell.
enum class HeightMapReading {
    // The game: every one of the 40000 cells must be present, and every code is taken as
    // it stands (the level code - 65 may be negative). A short text fails at the first
    // missing cell, after the cells before it were stored.
    Strict,
    // The game and every tool that lights or textures a map: every cell present and none
    // below "A". Fails at the first cell that is missing (TooShort) or holds a code below "A"
    // (BadValue, naming the cell and its code); the cells before it were stored.
    Whole,
    // The generators: a cell whose character is missing or below "A" keeps its previous
    // value, no message, and the next cell goes on. Only an unreadable file fails.
    KeepPrevious,
};

// Receives the level of cell (x, y), in file order.
using HeightCellSink = std::function<void(int x, int y, int level)>;

// Reads the file's text field (characters after the 40000th are ignored) and hands each
// cell's level to store. Fails, with a text naming the file and the reason, when the file
// cannot be opened (CannotOpen) or read (CannotRead), or, when reading is Strict or Whole,
// when the text is too short (TooShort), or ends early at a character that a height map
// never holds (a comma or a line end, and blanks at its start, which the field reader
// skips: BadValue naming the cell and the character).
Base::Status ReadHeightMap(const std::filesystem::path& path, HeightMapReading reading,
                           const HeightCellSink& store);

// The generators' form: updates levels in place, cells the file does not cover keep theirs.
Base::Status ReadHeightMap(const std::filesystem::path& path, HeightLevels& levels);

// The form of every tool that lights or textures a map (tilewright, glowsmith's command
// line): all 40000 cells must be present (TooShort otherwise) and none below "A" (BadValue,
// naming the cell and its code), so no tool works on a map the others would refuse. On
// failure levels is left as it was.
Base::Status ReadWholeHeightMap(const std::filesystem::path& path, HeightLevels& levels);

// The 40000 bytes of a height map.
std::string EncodeHeightMap(const HeightLevels& levels);

// Writes the file through Base::WriteFileWhole (an earlier one is replaced only by a complete
// new one). Fails with BadValue, writing nothing, when a level exceeds 190, which has no
// one-byte code; with CannotWrite when the file cannot be saved.
Base::Status WriteHeightMap(const std::filesystem::path& path, const HeightLevels& levels);

}  // namespace Formats
