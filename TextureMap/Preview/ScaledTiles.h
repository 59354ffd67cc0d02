#pragma once
// The 56 tiles of the seven strips, each scaled once to one cell size, for pictures and views
// that draw thousands of cells: a cell then costs one block copy, never a scaling.

#include "TextureMap/Engine/MapGrids.h"

#include <QImage>

#include <array>

namespace TextureMap {

class ScaledTiles {
public:
    // strips are 32 x 256 pictures as the strips show them (ComposeStrip). Tiles shrink
    // smoothly and grow by repeating pixels, so that a grown tile stays sharp.
    void Build(const std::array<QImage, kSlotCount>& strips, int cellPixels);

    int CellPixels() const { return cellPixels_; }
    bool IsBuilt() const { return cellPixels_ > 0; }

    // The scaled tile of cell, or nullptr for a cell that names no slot or row there is.
    const QImage* Tile(TextureCell cell) const;

    // Copies cell's tile into target with its top-left at (x, y), clipped to target; a cell
    // without a tile is drawn black. target must be Format_RGB32, as the view and the
    // preview are: the copy is rows of pixels, with no painter in between.
    void DrawCell(QImage& target, TextureCell cell, int x, int y) const;

private:
    std::array<std::array<QImage, kRowCount>, kSlotCount> tiles_;
    int cellPixels_ = 0;
};

}  // namespace TextureMap
