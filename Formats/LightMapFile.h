#pragma once
// Light map file (.lmp): one packed RGB colour per line as upper-case hexadecimal without
// leading zeros, every line ended by CR LF. Two orders of the lines:
//   six-vertex (the level format): x outer, y, vertex 0..5 inner; 240000 lines. Vertices
//     0..5 are corners (x, y), (x+1, y), (x, y+1), (x+1, y+1), (x, y+1), (x+1, y).
//   four-corner (the preview format): x outer, y, corner 0..3 inner; 160000 lines. Corners
//     0..3 are (x, y), (x+1, y), (x, y+1), (x+1, y+1).

#include "Formats/MapGrid.h"

#include "Base/Status.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Formats {

enum class LightMapLayout { SixVertex, FourCorner };

constexpr int VerticesPerCell(LightMapLayout layout) {
    return layout == LightMapLayout::SixVertex ? 6 : 4;
}
constexpr int LightMapLineCount(LightMapLayout layout) {
    return kCellCount * VerticesPerCell(layout);
}
// Position of (x, y, vertex) among the lines, counted from 0.
constexpr std::size_t LightMapLineIndex(LightMapLayout layout, int x, int y, int vertex) {
    return CellIndex(x, y) * static_cast<std::size_t>(VerticesPerCell(layout)) +
           static_cast<std::size_t>(vertex);
}

// One line's text as the readers take it: hexadecimal digits (either case) up to the first
// other character, as a signed 32-bit value, so "FFFF" is 65535 and "FFFFFFFF" is -1. An
// empty line is 0. Returns false when the digits do not fit in 32 bits.
bool ParseLightMapLine(std::string_view line, std::int32_t& value);

// "0", "FF", "302010", ...: upper case, no leading zeros, without the line end.
std::string FormatLightMapLine(std::int32_t value);

// Receives the packed colour of line (x, y, vertex), in file order.
using LightLineSink = std::function<void(int x, int y, int vertex, std::int32_t value)>;

// Reads the lines of the layout (a line ends at CR LF, CR or LF; lines after the last one the
// layout needs are ignored). Fails, with a text naming the file, the line and the reason,
// when the file cannot be opened (CannotOpen) or read (CannotRead, also for a path that is
// not a regular file), ends before the layout's
// last line (TooShort), or holds a value too large for 32 bits (BadValue); the lines before
// the failure were already handed to store.
Base::Status ReadLightMap(const std::filesystem::path& path, LightMapLayout layout,
                          const LightLineSink& store);

// Reads all lines of the layout into values (resized to the layout's line count). On
// failure values is left as it was.
Base::Status ReadLightMap(const std::filesystem::path& path, LightMapLayout layout,
                          std::vector<std::int32_t>& values);

// The file's bytes for values in line order; values.size() must be the layout's line count.
std::string EncodeLightMap(const std::vector<std::int32_t>& values);

// Writes the file through Base::WriteFileWhole (an earlier one is replaced only by a complete
// new one). Fails with BadValue, writing nothing, when values does not hold exactly the
// layout's line count; with CannotWrite when the file cannot be saved.
Base::Status WriteLightMap(const std::filesystem::path& path, LightMapLayout layout,
                           const std::vector<std::int32_t>& values);

}  // namespace Formats
