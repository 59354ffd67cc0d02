#pragma once
// The whole texture map as one picture: every cell its tile shrunk to 4 x 4 pixels, cell
// (x, y) at pixel (4 x, 4 y), 800 x 800 in all.

#include "TextureMap/Engine/MapGrids.h"

#include <QImage>

#include <array>

namespace TextureMap {

inline constexpr int kPreviewCellPixels = 4;

// A texture-set strip as the editor shows it: 32 x 256 in the slot's background colour with
// picture (when not null) drawn over it from the top-left, unscaled.
QImage ComposeStrip(const QImage& picture, int slot);

// strips are 32 x 256 pictures such as ComposeStrip makes.
QImage RenderMapPreview(const TextureGrid& map, const std::array<QImage, kSlotCount>& strips);

}  // namespace TextureMap
