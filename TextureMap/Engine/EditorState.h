#pragma once
// The texture map editor's working state: the map being painted, the heights it is painted
// over, the texture-set names, the view position, the brush and the gradient lookup entries.
// Everything lives in memory for the life of the program; only explicit imports and exports
// touch files.

#include "TextureMap/Engine/GradientEntries.h"
#include "TextureMap/Engine/MapGrids.h"

#include <array>
#include <cstdint>
#include <string>

namespace TextureMap {

struct EditorState {
    TextureGrid TMap;
    HeightGrid HMap;
    std::array<std::string, kSlotCount> TSetName;
    std::int16_t ViewX = 0;
    std::int16_t ViewY = 0;
    std::int16_t CurTSet = 0;
    std::int16_t CurTexY = 0;
    GradientEntries entries;
};

// Every cell becomes the brush (CurTSet, CurTexY).
void ClearMap(EditorState& state);

// Paints cell (x, y) with the brush; cells outside 0..199 are skipped. Returns whether the
// cell lay inside the grid.
bool PaintCell(EditorState& state, int x, int y);

// Checks that name can be stored as a texture-set name of slot and read back from a texture
// map file. Returns false with the reason in error.
bool CheckTextureSetName(int slot, const std::string& name, std::string& error);

}  // namespace TextureMap
