#pragma once
// The height map generator's engine: its one grid of heights, HMap, and the commands that
// fill it from a picture or a pre-made file, draw it on a 200 x 200 surface and export it.
// Plain C++ over QImage pixels; the window and the command line both drive it.

#include "Base/Status.h"
#include "Formats/HeightMapFile.h"

#include <QImage>

#include <filesystem>
#include <string>

namespace HeightMap {

class HeightMapGenerator {
public:
    // Levels of cell (x, y) at Formats::CellIndex(x, y); all 0 at the start.
    const Formats::HeightLevels& HMap() const { return hMap_; }

    // Takes every pixel (x, y) of a 200 x 200 surface as the colour of cell (x, y): sets
    // the cell's level from the pixel's averaged grey and draws the pixel in that grey (the
    // grey, not the level, so the preview keeps the picture's shades).
    void ConvertPicture(QImage& surface);

    // Reads a pre-made height map. A cell whose character is missing or below "A" keeps its
    // level. Returns false with error naming the file and the reason when the file cannot
    // be read; HMap is then unchanged.
    bool ImportExisting(const std::filesystem::path& path, std::string& error);

    // Draws every cell on a 200 x 200 surface in the grey level * 10 (at most 255).
    void DrawLevels(QImage& surface) const;

    // Writes HMap as a height map file, replacing an earlier file only once the new one is
    // complete (through a link, the file it leads to). On failure the status names the file
    // and the reason.
    Base::Status Export(const std::filesystem::path& path) const;

private:
    Formats::HeightLevels hMap_{};
};

}  // namespace HeightMap
