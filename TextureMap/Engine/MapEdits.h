#pragma once
// Edits of many cells at once, as the fill and rectangle tools make them.

#include "TextureMap/Engine/MapGrids.h"

namespace TextureMap {

// Gives cell (x, y) and every cell 4-connected to it through cells equal to it the tile
// cell. Returns how many cells changed: 0 when (x, y) lies outside the grid or already holds
// cell.
int FillRegion(TextureGrid& map, int x, int y, TextureCell cell);

// Gives every cell of the rectangle with corners (x0, y0) and (x1, y1), both included and in
// any order, the tile cell; the part outside 0..199 is skipped. Returns how many cells lay
// inside the grid.
int PaintRectangle(TextureGrid& map, int x0, int y0, int x1, int y1, TextureCell cell);

}  // namespace TextureMap
