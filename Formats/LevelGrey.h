#pragma once
// The grey a height level is shown in: contourist's picture of a pre-made height map and
// glowsmith's preview of an imported one agree on it.

#include <algorithm>
#include <cstdint>

namespace Formats {

// level * 10, at most 255 (white).
inline int LevelGrey(std::uint8_t level) { return std::min(level * 10, 255); }

}  // namespace Formats
