#include "TextureMap/Preview/MapPreview.h"

#include <QColor>
#include <QPainter>

namespace TextureMap {

namespace {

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
    // 56 small tiles, shrunk once each, then 40000 block copies.
    std::array<std::array<QImage, kRowCount>, kSlotCount> tiles;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        for (int row = 0; row < kRowCount; ++row) {
            tiles[static_cast<std::size_t>(slot)][static_cast<std::size_t>(row)] =
                strips[static_cast<std::size_t>(slot)]
                    .copy(0, row * kTileSize, kTileSize, kTileSize)
                    .scaled(kPreviewCellPixels, kPreviewCellPixels, Qt::IgnoreAspectRatio,
                            Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_RGB32);
        }
    }
    const int side = Formats::kMapSize * kPreviewCellPixels;
    QImage preview(side, side, QImage::Format_RGB32);
    preview.fill(Qt::black);
    QPainter painter(&preview);
    for (int x = 0; x < Formats::kMapSize; ++x) {
        for (int y = 0; y < Formats::kMapSize; ++y) {
            const TextureCell& cell = map(x, y);
            if (cell.TSet < 0 || cell.TSet >= kSlotCount || cell.TexY < 0 ||
                cell.TexY >= kRowCount) {
                continue;
            }
            painter.drawImage(x * kPreviewCellPixels, y * kPreviewCellPixels,
                              tiles[static_cast<std::size_t>(cell.TSet)]
                                   [static_cast<std::size_t>(cell.TexY)]);
        }
    }
    return preview;
}

}  // namespace TextureMap
