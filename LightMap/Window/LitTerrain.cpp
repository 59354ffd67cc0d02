/*
 * Builds ground pictures in which each cell is a 2 x 2 pixel block, and tints a ground with light
 * colours. ReliefPicture shades the heights, TexturedPicture lays tile colours over such a relief
 * or over white, and LitTerrain multiplies a ground by the light, pixel by pixel. The functions
 * share no state and return new pictures, except that LitTerrain can hand back the light picture
 * as it came.
 */
#include "LightMap/Window/LitTerrain.h"

#include "Formats/MapGrid.h"

#include <algorithm>
#include <cmath>

namespace LightMap {

namespace {

constexpr int kSize = 2 * Formats::kMapSize;

QImage Blank() {
    QImage picture(kSize, kSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

// Cells beyond the edge repeat the edge cell, so slopes can be taken everywhere. At x = 0 a rise
// of one level to the next cell therefore reads as half a level a cell.
float Height(const HeightGrid& heights, int x, int y) {
    return heights.At(std::clamp(x, 0, Formats::kMapSize - 1),
                      std::clamp(y, 0, Formats::kMapSize - 1));
}

// The mean colour of the 16 x 16 quarter (qx, qy) of tile row `row` in a 32 x 256 set.
QRgb QuarterColour(const QImage& set, int row, int qx, int qy) {
    int sums[3] = {0, 0, 0};
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QRgb c = set.pixel(16 * qx + x, 32 * row + 16 * qy + y);
            sums[0] += qRed(c);
            sums[1] += qGreen(c);
            sums[2] += qBlue(c);
        }
    }
    // A quarter has 16 x 16 = 256 pixels; the division drops the fraction.
    return qRgb(sums[0] / 256, sums[1] / 256, sums[2] / 256);
}

}  // namespace

QImage ReliefPicture(const HeightGrid& heights) {
    // Slopes in levels a cell, exaggerated: the terrain is 200 cells wide and 26 levels high.
    constexpr float kExaggeration = 4.0f;
    // Light from the upper left, 45 degrees up (as relief maps are lit).
    const float lx = -0.5f, ly = -0.5f, lz = 0.70710678f;
    QImage picture = Blank();
    for (int y = 0; y < Formats::kMapSize; ++y) {
        for (int x = 0; x < Formats::kMapSize; ++x) {
            const float dx = (Height(heights, x + 1, y) - Height(heights, x - 1, y)) / 2.0f;
            const float dy = (Height(heights, x, y + 1) - Height(heights, x, y - 1)) / 2.0f;
            // The normal of the slope, not yet of unit length. The light direction already is
            // (0.25 + 0.25 + 0.5 = 1), so dividing by this length alone gives the cosine between
            // them.
            const float nx = -dx * kExaggeration, ny = -dy * kExaggeration, nz = 1.0f;
            const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
            // Flat ground gives 0.707 and so grey 222. Ground falling one level a cell to the
            // right has nx = 4, a negative product cut to 0, and grey 60.
            const float shade = std::max(0.0f, (nx * lx + ny * ly + nz * lz) / length);
            // Flat ground mid-grey-white; slopes toward the light brighter, away darker.
            const int grey = std::clamp(static_cast<int>(60.0f + 230.0f * shade), 40, 255);
            for (int k = 0; k < 4; ++k) {
                picture.setPixel(2 * x + k % 2, 2 * y + k / 2, qRgb(grey, grey, grey));
            }
        }
    }
    return picture;
}

QImage TexturedPicture(const Formats::TextureMap& map, const std::array<QImage, 7>& sets,
                       const QImage& relief) {
    // The relief stays visible in every cell the loop below skips. It has to be kSize square,
    // since the blocks are written at cell positions without a size check.
    QImage picture = relief.isNull() ? Blank() : relief.convertToFormat(QImage::Format_RGB32);
    // Each tile's four quarters, worked out once per set and row.
    std::array<std::array<std::array<QRgb, 4>, 8>, 7> quarters{};
    std::array<bool, 7> usable{};
    for (std::size_t slot = 0; slot < sets.size(); ++slot) {
        const QImage& set = sets[slot];
        // QuarterColour reads rows up to 32 * 7 + 31 = 255, so a set of another size, or a null
        // one, is left out whole.
        usable[slot] = set.width() == 32 && set.height() == 256;
        if (!usable[slot]) continue;
        for (int row = 0; row < 8; ++row) {
            for (int k = 0; k < 4; ++k) {
                quarters[slot][static_cast<std::size_t>(row)][static_cast<std::size_t>(k)] =
                    QuarterColour(set, row, k % 2, k / 2);
            }
        }
    }
    for (int x = 0; x < Formats::kMapSize; ++x) {
        for (int y = 0; y < Formats::kMapSize; ++y) {
            const std::size_t cell = Formats::CellIndex(x, y);
            const std::size_t slot = map.set[cell];
            const std::size_t row = map.row[cell];
            // The slot is checked before it indexes usable; a cell with an unknown set, an
            // unusable one or a row past 7 keeps the base picture.
            if (slot >= usable.size() || !usable[slot] || row >= 8) continue;
            // k % 2 is the column and k / 2 the row, in the tile as in the block: k = 2 is the
            // lower left.
            for (int k = 0; k < 4; ++k) {
                picture.setPixel(2 * x + k % 2, 2 * y + k / 2,
                                 quarters[slot][row][static_cast<std::size_t>(k)]);
            }
        }
    }
    return picture;
}

QImage LitTerrain(const QImage& light, const QImage& ground) {
    // Covers a null ground as well: with no ground to match, the light is shown plain.
    if (light.size() != ground.size()) return light;
    QImage lit(light.size(), QImage::Format_RGB32);
    const QImage from = light.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < lit.height(); ++y) {
        const auto* l = reinterpret_cast<const QRgb*>(from.constScanLine(y));
        // Only the light is converted. The ground is read as it is, so it must have 32-bit pixels,
        // as the pictures made above do.
        const auto* g = reinterpret_cast<const QRgb*>(ground.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(lit.scanLine(y));
        for (int x = 0; x < lit.width(); ++x) {
            const auto mix = [](int ground, int light) {
                // Full light keeps the ground colour: 200 * 255 / 255 = 200. Light below
                // kLeastLight counts as kLeastLight, so an unlit channel is dimmed only that far.
                return ground * std::max(light, kLeastLight) / 255;
            };
            out[x] = qRgb(mix(qRed(g[x]), qRed(l[x])), mix(qGreen(g[x]), qGreen(l[x])),
                          mix(qBlue(g[x]), qBlue(l[x])));
        }
    }
    return lit;
}

}  // namespace LightMap
