/*
 * Fills a texture strip with its slot's background colour and lays the set's picture over it, then
 * draws the whole texture map small from such strips. RenderMapPreview has ScaledTiles shrink the
 * tiles once and copies one tile per cell.
 */
#include "TextureMap/Preview/MapPreview.h"

#include "TextureMap/Preview/ScaledTiles.h"

#include <QColor>
#include <QPainter>

namespace TextureMap {

namespace {

// Red sits in the lowest byte: 0x204080 gives red 128, green 64, blue 32.
QColor FromPacked(std::int32_t rgb) {
    return QColor(rgb & 255, (rgb >> 8) & 255, (rgb >> 16) & 255);
}

}  // namespace

QImage ComposeStrip(const QImage& picture, int slot) {
    QImage strip(kTileSize, kTileSize * kRowCount, QImage::Format_RGB32);
    strip.fill(FromPacked(kStripBackColors[static_cast<std::size_t>(slot)]));
    if (!picture.isNull()) {
        QPainter painter(&strip);
        painter.drawImage(0, 0, picture);
    }
    return strip;
}

QImage RenderMapPreview(const TextureGrid& map, const std::array<QImage, kSlotCount>& strips) {
    ScaledTiles tiles;
    tiles.Build(strips, kPreviewCellPixels);
    const int side = Formats::kMapSize * kPreviewCellPixels;
    QImage preview(side, side, QImage::Format_RGB32);
    preview.fill(Qt::black);
    for (int x = 0; x < Formats::kMapSize; ++x) {
        for (int y = 0; y < Formats::kMapSize; ++y) {
            tiles.DrawCell(preview, map(x, y), x * kPreviewCellPixels, y * kPreviewCellPixels);
        }
    }
    return preview;
}

}  // namespace TextureMap
