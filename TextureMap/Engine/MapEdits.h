#pragma once
// Edits of many cells at once, as the fill and rectangle tools make them.

#include "TextureMap/Engine/MapGrids.h"

#include <functional>

namespace TextureMap {

// Gives cell (x, y) and every cell 4-connected to it through cells equal to it the tile
// cell. Returns how many cells changed: 0 when (x, y) lies outside the grid or already holds
// cell.
int FillRegion(TextureGrid& map, int x, int y, TextureCell cell);

// Gives every cell of the rectangle with corners (x0, y0) and (x1, y1), both included and in
// any order, the tile cell; the part outside 0..199 is skipped. Returns how many cells lay
// inside the grid.
int PaintRectangle(TextureGrid& map, int x0, int y0, int x1, int y1, TextureCell cell);

// Calls visit(x, y) for every cell the straight line from point (x0, y0) to point (x1, y1)
// passes through, in order from the first point's cell to the last point's, each once; the
// points are in cell units (cell (x, y) spans x..x + 1), anywhere, inside the grid or not. A
// brush stroke paints these between two pointer events, so a fast drag leaves no gaps: cells
// that follow each other share a side.
void ForEachCellOnLine(double x0, double y0, double x1, double y1,
                       const std::function<void(int, int)>& visit);

}  // namespace TextureMap
