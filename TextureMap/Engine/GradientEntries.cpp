/*
 * Keeps the gradient lookup list and turns heights into texture choices. Entries are range-checked
 * as they are added or replaced; generation then measures each cell with CellGradient and scans
 * the whole list for it.
 */
#include "TextureMap/Engine/GradientEntries.h"

#include <algorithm>
#include <cmath>

namespace TextureMap {

bool IsValidEntry(const GradientEntry& entry) {
    return entry.Gradient >= 0 && entry.Gradient <= kMaxGradient && entry.TSet >= 0 &&
           entry.TSet < kSlotCount && entry.TexY >= 0 && entry.TexY < kRowCount;
}

bool GradientEntries::AddEntry(const GradientEntry& entry) {
    if (EntryCount >= kMaxEntryCount || !IsValidEntry(entry)) return false;
    if (Entries.empty()) Entries.emplace_back();
    ++EntryCount;
    // The vector stays one longer than the count: the first call leaves two elements, the
    // placeholder at 0 and the new entry at 1.
    Entries.resize(static_cast<std::size_t>(EntryCount) + 1);
    Entries.back() = entry;
    return true;
}

bool GradientEntries::SetEntry(int index, const GradientEntry& entry) {
    if (index < 1 || index > EntryCount || !IsValidEntry(entry)) return false;
    Entries[static_cast<std::size_t>(index)] = entry;
    return true;
}

int CellGradient(const HeightGrid& heights, int x, int y) {
    // Heights are whole numbers held as floats; they are compared as 16-bit integers.
    const auto whole = [&heights](int cx, int cy) {
        return static_cast<int>(static_cast<std::int16_t>(std::lrint(heights(cx, cy))));
    };
    const int corners[4] = {whole(x, y), whole(x + 1, y), whole(x, y + 1), whole(x + 1, y + 1)};
    int highest = 0;
    // The starting values take part in the result: corners 110, 112, 115 and 120 give 120 - 100 =
    // 20, not 10.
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
    // Declared outside both loops so that an unmatched cell (x, 0) inherits from (x - 1, 199).
    TextureCell chosen;
    for (int x = 0; x < Formats::kMapSize; ++x) {
        for (int y = 0; y < Formats::kMapSize; ++y) {
            const int gradient = CellGradient(heights, x, y);
            // Every match overwrites the choice, so the highest-index match wins.
            for (const GradientEntry& entry : entries.Entries) {
                // The gradient is never negative, so an enabled entry with threshold 0 matches
                // every cell.
                if (entry.Enabled && gradient >= entry.Gradient) {
                    chosen = TextureCell{entry.TSet, entry.TexY};
                }
            }
            map(x, y) = chosen;
        }
    }
    return GenerateResult::Generated;
}

}  // namespace TextureMap
