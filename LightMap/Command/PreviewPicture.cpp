/*
 * Draws the corner colours of a compiled cell grid into a picture, then encodes it as PNG in
 * memory and hands the bytes to the whole-file writer.
 */
#include "LightMap/Command/PreviewPicture.h"

#include "Base/FileErrorText.h"
#include "Base/SafeFileWriter.h"
#include "Formats/MapGrid.h"

#include <QBuffer>
#include <QByteArray>

#include <string_view>

namespace LightMap {

namespace {

template <int N>
QImage Draw(const CellGrid<N>& cells) {
    QImage picture(kPreviewSize, kPreviewSize, QImage::Format_RGB32);
    picture.fill(Qt::black);
    for (const LightCell<N>& cell : cells) {
        // Stops at 4 for six-vertex cells too. Cell (199, 199) starts at pixel (398, 398), so its
        // block ends exactly at the picture's last pixel, 399.
        for (std::size_t k = 0; k < 4; ++k) {
            picture.setPixel(cell.PX[k], cell.PY[k],
                             qRgb(cell.Colour[k][0], cell.Colour[k][1], cell.Colour[k][2]));
        }
    }
    return picture;
}

}  // namespace

QImage PreviewPicture(const CellGrid<4>& cells) { return Draw(cells); }
QImage PreviewPicture(const CellGrid<6>& cells) { return Draw(cells); }

Base::Status WritePreviewPicture(const QImage& picture, const std::filesystem::path& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoding to memory first means a failure here leaves the file at path untouched.
    if (!picture.save(&buffer, "PNG")) {
        return {Base::StatusCode::BadValue,
                Base::FileError(path, "the PNG picture could not be encoded")};
    }
    return Base::WriteFileWhole(
        path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace LightMap
