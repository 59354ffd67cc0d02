/*
 * Keeps the ordered list of gradient lookup entries and applies it to a height grid to choose each
 * cell's texture. Entries are numbered from 1: element 0 of the vector is a filler, so a list in
 * use holds EntryCount + 1 elements, and the editing methods keep the two in step. Order is
 * meaningful, since GenerateTextureMap lets later matches override earlier ones.
 */
#include "TextureMap/Engine/GradientEntries.h"

#include <algorithm>
#include <cmath>

namespace TextureMap {

namespace {

// Heights are whole numbers held as floats; the gradient and the band compare them as 16-bit
// integers.
int WholeHeight(const HeightGrid& heights, int x, int y) {
    return static_cast<int>(static_cast<std::int16_t>(std::lrint(heights(x, y))));
}

}  // namespace

// The final comparison also applies to kNoMaxHeight, as does the upper bound in EntryMatches, so
// that constant must stay at least as large as any height.
bool IsValidEntry(const GradientEntry& entry) {
    const bool maxValid = entry.MaxHeight == kNoMaxHeight ||
                          (entry.MaxHeight >= 0 && entry.MaxHeight <= kMaxBandHeight);
    return entry.Gradient >= 0 && entry.Gradient <= kMaxGradient && entry.TSet >= 0 &&
           entry.TSet < kSlotCount && entry.TexY >= 0 && entry.TexY < kRowCount &&
           entry.MinHeight >= 0 && entry.MinHeight <= kMaxBandHeight && maxValid &&
           entry.MinHeight <= entry.MaxHeight;
}

bool EntryMatches(const GradientEntry& entry, int gradient, int height) {
    return entry.Enabled && gradient >= entry.Gradient && height >= entry.MinHeight &&
           height <= entry.MaxHeight;
}

bool GradientEntries::AddEntry(const GradientEntry& entry) {
    if (EntryCount >= kMaxEntryCount || !IsValidEntry(entry)) return false;
    // Creates the filler element on first use. The first entry then gives EntryCount 1 and size 2,
    // and lands at index 1.
    if (Entries.empty()) Entries.emplace_back();
    ++EntryCount;
    Entries.resize(static_cast<std::size_t>(EntryCount) + 1);
    Entries.back() = entry;
    return true;
}

bool GradientEntries::SetEntry(int index, const GradientEntry& entry) {
    if (index < 1 || index > EntryCount || !IsValidEntry(entry)) return false;
    Entries[static_cast<std::size_t>(index)] = entry;
    return true;
}

bool GradientEntries::RemoveEntry(int index) {
    if (index < 1 || index > EntryCount) return false;
    // Later entries move down one: after removing 2 of 4, the former entry 3 is number 2.
    Entries.erase(Entries.begin() + index);
    --EntryCount;
    return true;
}

// Changes which of the two wins where both match; the last entry has no next and is refused.
bool GradientEntries::SwapWithNext(int index) {
    if (index < 1 || index + 1 > EntryCount) return false;
    std::swap(Entries[static_cast<std::size_t>(index)],
              Entries[static_cast<std::size_t>(index) + 1]);
    return true;
}

// Corner heights 3, 5, 4 and 9 give 9 - 3 = 6. Cells at x or y 199 read index 200, so the grid
// needs that extra row and column.
int CellGradient(const HeightGrid& heights, int x, int y) {
    const auto whole = [&heights](int cx, int cy) { return WholeHeight(heights, cx, cy); };
    const int corners[4] = {whole(x, y), whole(x + 1, y), whole(x, y + 1), whole(x + 1, y + 1)};
    int highest = 0;
    int lowest = 100;
    for (const int h : corners) {
        highest = std::max(highest, h);
        lowest = std::min(lowest, h);
    }
    return highest - lowest;
}

GenerateResult GenerateTextureMap(const GradientEntries& entries, const HeightGrid& heights,
                                  TextureGrid& map) {
    if (entries.Entries.size() <= 1) return GenerateResult::NoEntries;
    // Declared outside the loops, so a cell that no entry matches repeats the choice of the cell
    // visited before it, going along y first.
    TextureCell chosen;
    for (int x = 0; x < Formats::kMapSize; ++x) {
        for (int y = 0; y < Formats::kMapSize; ++y) {
            const int gradient = CellGradient(heights, x, y);
            // A cell's own height is that of its top-left corner, as the height map holds it.
            const int height = WholeHeight(heights, x, y);
            // Every match overwrites the choice, so the highest-index match wins.
            for (const GradientEntry& entry : entries.Entries) {
                if (EntryMatches(entry, gradient, height)) {
                    chosen = TextureCell{entry.TSet, entry.TexY};
                }
            }
            map(x, y) = chosen;
        }
    }
    return GenerateResult::Generated;
}

}  // namespace TextureMap
