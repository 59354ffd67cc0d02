/*
 * Turns the height grid into a picture twice its size each way, taking each cell's grey from
 * HeightGrey and writing it to four pixels.
 */
#include "LightMap/Window/HeightPicture.h"

#include "Formats/LevelGrey.h"
#include "Formats/MapGrid.h"

#include <algorithm>
#include <cmath>

namespace LightMap {

int HeightGrey(const HeightGrid& heights, int x, int y) {
    // Imported heights are whole levels; a level above 255 has no code a file could hold.
    const long level = std::clamp(std::lrint(heights.At(x, y)), 0L, 255L);
    return Formats::LevelGrey(static_cast<std::uint8_t>(level));
}

QImage HeightPicture(const HeightGrid& heights) {
    QImage picture(2 * Formats::kMapSize, 2 * Formats::kMapSize, QImage::Format_RGB32);
    // Rows are outermost because scanLine gives one row at a time; cell (3, 5) fills columns 6 and
    // 7 of rows 10 and 11.
    for (int y = 0; y < Formats::kMapSize; ++y) {
        for (int dy = 0; dy < 2; ++dy) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(2 * y + dy));
            for (int x = 0; x < Formats::kMapSize; ++x) {
                const int grey = HeightGrey(heights, x, y);
                line[2 * x] = line[2 * x + 1] = qRgb(grey, grey, grey);
            }
        }
    }
    return picture;
}

}  // namespace LightMap
