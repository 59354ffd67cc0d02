#pragma once
// Approximate textures: gradient-texture lookup entries and the generation that gives every
// cell the texture of the last enabled entry whose threshold its gradient reaches.

#include "TextureMap/Engine/MapGrids.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace TextureMap {

inline constexpr int kMaxGradient = 27;
// A height band's bounds lie in the levels a picture makes (0..26).
inline constexpr int kMaxBandHeight = 26;
// MaxHeight when the entry sets no upper bound: any height a map holds lies below it.
inline constexpr std::int16_t kNoMaxHeight = std::numeric_limits<std::int16_t>::max();

struct GradientEntry {
    std::int16_t Gradient = 0;  // 0..27: applies to a cell whose gradient is at least this
    std::int16_t TSet = 0;      // 0..6
    std::int16_t TexY = 0;      // 0..7
    bool Enabled = false;
    // The height band: the entry matches only a cell whose own height lies in
    // MinHeight..MaxHeight. The defaults are no band at all, which every height passes, so
    // entries made without one generate exactly what they always did.
    std::int16_t MinHeight = 0;             // 0..26
    std::int16_t MaxHeight = kNoMaxHeight;  // 0..26, or kNoMaxHeight
    bool HasBand() const { return MinHeight != 0 || MaxHeight != kNoMaxHeight; }
    friend bool operator==(const GradientEntry&, const GradientEntry&) = default;
};

// Entries 1..EntryCount are the user's, in the order they were made. Entry 0 comes into being
// with the first one and stays all zero and disabled: it takes part in every scan but can
// never match, so nobody may edit it.
struct GradientEntries {
    static constexpr int kMaxEntryCount = std::numeric_limits<std::int16_t>::max();

    std::vector<GradientEntry> Entries;  // empty until the first entry, then 0..EntryCount
    std::int16_t EntryCount = 0;

    // "New": appends entry EntryCount + 1. Returns false, changing nothing, once the count
    // has reached its 16-bit limit or when entry holds a value outside its range.
    bool AddEntry(const GradientEntry& entry);
    // Replaces entry index (1..EntryCount). Returns false, changing nothing, for entry 0, an
    // index past the end, or a value outside its range.
    bool SetEntry(int index, const GradientEntry& entry);
    // Deletes entry index (1..EntryCount); the later ones move up one place. Entry 0 stays
    // even when the last entry goes, so "no entries" is then EntryCount 0.
    bool RemoveEntry(int index);
    // Swaps entries index and index + 1 (both 1..EntryCount), which swaps their precedence.
    bool SwapWithNext(int index);
};

bool IsValidEntry(const GradientEntry& entry);

// The height difference across cell (x, y): the four corner heights taken as whole numbers,
// the largest of them and 0 minus the smallest of them and 100.
int CellGradient(const HeightGrid& heights, int x, int y);

enum class GenerateResult {
    Generated,
    NoEntries,  // no entry was ever made: the map is left as it was
};

// Whether entry applies to a cell of this gradient and this height of its own.
bool EntryMatches(const GradientEntry& entry, int gradient, int height);

// Sets every cell of map from the entries and heights. A cell no enabled entry matches keeps
// the choice made for the cell before it in scan order (slot 0, row 0 before any match).
GenerateResult GenerateTextureMap(const GradientEntries& entries, const HeightGrid& heights,
                                  TextureGrid& map);

}  // namespace TextureMap
