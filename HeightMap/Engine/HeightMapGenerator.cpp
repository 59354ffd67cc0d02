/*
 * Fills one grid of height levels from a picture surface or a map file, and draws or writes that
 * grid. ConvertPicture and ImportExisting change the grid, while DrawLevels and Export only read
 * it. The grid lasts between calls, so cells that an import does not set keep the level of an
 * earlier one.
 */
#include "HeightMap/Engine/HeightMapGenerator.h"

#include "HeightMap/Engine/GreyLevel.h"

#include "Base/Status.h"
#include "Formats/LevelGrey.h"
#include "Formats/MapGrid.h"

#include <QColor>

namespace HeightMap {

namespace {

// Red goes in the low byte, then green, then blue: red 1, green 2, blue 3 packs to 197121.
std::int32_t Packed(QRgb pixel) { return qRed(pixel) + 256 * qGreen(pixel) + 65536 * qBlue(pixel); }

}  // namespace

void HeightMapGenerator::ConvertPicture(QImage& surface) {
    for (int x = 0; x < Formats::kMapSize; ++x) {
        for (int y = 0; y < Formats::kMapSize; ++y) {
            // A cell outside a smaller surface keeps its level.
            if (!surface.valid(x, y)) continue;
            const int grey = GreyValue(Packed(surface.pixel(x, y)));
            hMap_[Formats::CellIndex(x, y)] = HeightLevel(grey);
            surface.setPixel(x, y, qRgb(grey, grey, grey));
        }
    }
}

bool HeightMapGenerator::ImportExisting(const std::filesystem::path& path, std::string& error) {
    // Into a copy, so that a file that cannot be read leaves nothing half changed.
    Formats::HeightLevels read = hMap_;
    if (const Base::Status status = Formats::ReadHeightMap(path, read); !status) {
        error = status.text;
        return false;
    }
    hMap_ = read;
    return true;
}

void HeightMapGenerator::DrawLevels(QImage& surface) const {
    for (int x = 0; x < Formats::kMapSize; ++x) {
        for (int y = 0; y < Formats::kMapSize; ++y) {
            if (!surface.valid(x, y)) continue;
            const int grey = Formats::LevelGrey(hMap_[Formats::CellIndex(x, y)]);
            surface.setPixel(x, y, qRgb(grey, grey, grey));
        }
    }
}

Base::Status HeightMapGenerator::Export(const std::filesystem::path& path) const {
    return Formats::WriteHeightMap(path, hMap_);
}

}  // namespace HeightMap
