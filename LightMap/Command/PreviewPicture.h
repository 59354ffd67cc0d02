#pragma once
// The 400 x 400 preview of a compile: each cell's four corner colours on its 2 x 2 pixel
// block, as version 1 draws it in the window.

#include "Base/Status.h"
#include "LightMap/Engine/LightCells.h"

#include <QImage>
#include <QString>

#include <filesystem>
#include <string>

namespace LightMap {

inline constexpr int kPreviewSize = 2 * Formats::kMapSize;

// Corners 0..3 of every cell (version 2's vertices 0..3 are the same four corners).
QImage PreviewPicture(const CellGrid<4>& cells);
QImage PreviewPicture(const CellGrid<6>& cells);

// Writes picture as PNG through Base::WriteFileWhole: an earlier file is replaced only once
// the new one is complete (through a link, the file it leads to).
Base::Status WritePreviewPicture(const QImage& picture, const std::filesystem::path& path);

}  // namespace LightMap
