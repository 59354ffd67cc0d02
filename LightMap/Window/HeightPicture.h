#pragma once
// The preview of an imported height map before anything is lit: each cell's 2 x 2 block in
// the grey contourist shows for its level, so the designer sees the picture the map was made
// from and can place lights on it.

#include "LightMap/Engine/LightCells.h"

#include <QImage>

namespace LightMap {

// The grey of cell (x, y)'s height, as a 0..255 value.
int HeightGrey(const HeightGrid& heights, int x, int y);

// 400 x 400 pixels, cell (x, y) on the block at (2x, 2y).
QImage HeightPicture(const HeightGrid& heights);

}  // namespace LightMap
