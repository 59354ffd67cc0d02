/*
 * Cuts the strips into tiles, scales them once and then draws cells by copying pixel rows. Build
 * fills the tile table and records the cell size, which DrawCell uses for clipping, so Build has
 * to come first: until then the size is 0 and DrawCell draws nothing.
 */
#include "TextureMap/Preview/ScaledTiles.h"

#include <algorithm>
#include <cstring>

namespace TextureMap {

void ScaledTiles::Build(const std::array<QImage, kSlotCount>& strips, int cellPixels) {
    const Qt::TransformationMode mode =
        cellPixels < kTileSize ? Qt::SmoothTransformation : Qt::FastTransformation;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        for (int row = 0; row < kRowCount; ++row) {
            QImage tile = strips[static_cast<std::size_t>(slot)].copy(0, row * kTileSize, kTileSize,
                                                                      kTileSize);
            if (cellPixels != kTileSize) {
                tile = tile.scaled(cellPixels, cellPixels, Qt::IgnoreAspectRatio, mode);
            }
            // DrawCell copies raw rows as QRgb, so each stored tile needs this 32-bit layout
            // whatever format its strip had.
            tiles_[static_cast<std::size_t>(slot)][static_cast<std::size_t>(row)] =
                tile.convertToFormat(QImage::Format_RGB32);
        }
    }
    cellPixels_ = cellPixels;
}

const QImage* ScaledTiles::Tile(TextureCell cell) const {
    if (cell.TSet < 0 || cell.TSet >= kSlotCount || cell.TexY < 0 || cell.TexY >= kRowCount) {
        return nullptr;
    }
    return &tiles_[static_cast<std::size_t>(cell.TSet)][static_cast<std::size_t>(cell.TexY)];
}

void ScaledTiles::DrawCell(QImage& target, TextureCell cell, int x, int y) const {
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + cellPixels_, target.width());
    const int bottom = std::min(y + cellPixels_, target.height());
    // Also leaves here when the cell lies wholly outside target, before any row is touched.
    if (left >= right || top >= bottom) return;
    const QImage* tile = Tile(cell);
    const auto bytes = static_cast<std::size_t>(right - left) * sizeof(QRgb);
    for (int row = top; row < bottom; ++row) {
        auto* to = reinterpret_cast<QRgb*>(target.scanLine(row)) + left;
        if (tile) {
            // Skips the clipped part of the tile: with x = -5 and 16-pixel cells, left is 0 and
            // right 11, so 11 pixels are copied from tile column 5.
            const auto* from =
                reinterpret_cast<const QRgb*>(tile->constScanLine(row - y)) + (left - x);
            std::memcpy(to, from, bytes);
        } else {
            std::fill(to, to + (right - left), qRgb(0, 0, 0));
        }
    }
}

}  // namespace TextureMap
