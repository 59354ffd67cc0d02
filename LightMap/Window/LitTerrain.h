#pragma once
// What the preview shows under the lights: the terrain coloured as the game colours it, each
// vertex's light colour times the ground's own colour there. The ground's colour is a shaded
// relief of the height map (so ridges and valleys show), or, once a texture map is open, the
// tiles it puts on each cell. Where the lights leave the ground darker than kLeastLight, it is
// shown at kLeastLight, so that the terrain stays visible where the next light is to go.

#include "LightMap/Engine/LightCells.h"

#include "Formats/TextureMapFile.h"

#include <QImage>

#include <array>

namespace LightMap {

// A quarter of full light, per channel.
inline constexpr int kLeastLight = 64;

// 400 x 400, cell (x, y) on the block at (2x, 2y): light from the upper left over the slopes,
// heights exaggerated so that a slope of a level a cell shows.
QImage ReliefPicture(const HeightGrid& heights);

// 400 x 400: each corner pixel of a cell the mean colour of that quarter of its tile. A cell
// whose set has no picture (a 32 x 256 bitmap) keeps the colour of relief there.
QImage TexturedPicture(const Formats::TextureMap& map, const std::array<QImage, 7>& sets,
                       const QImage& relief);

// Per pixel and channel: ground * max(light, kLeastLight) / 255, rounded down.
QImage LitTerrain(const QImage& light, const QImage& ground);

}  // namespace LightMap
