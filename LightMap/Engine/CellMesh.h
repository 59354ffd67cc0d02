#pragma once
// The mesh phase of a compile: vertex positions and surface normals of one cell.

#include "LightMap/Engine/LightCells.h"

namespace LightMap {

// Sets PX, PY, H and Normal of every vertex of cell (x, y). Version 1 (four corners) smooths
// corners 1 and 2 with the sum of both triangle normals; version 2 (six vertices) gives each
// triangle its own flat normal.
void BuildCellMesh(const HeightGrid& heights, int x, int y, QuadLightCell& cell);
void BuildCellMesh(const HeightGrid& heights, int x, int y, TriLightCell& cell);

}  // namespace LightMap
