#include "HeightMap/Engine/PictureSurface.h"

#include "Formats/MapGrid.h"

#include <algorithm>

namespace HeightMap {

QColor SurfaceBackColor() { return QColor(0xC0, 0xC0, 0xC0); }

QImage PictureSurface(const QImage& picture) {
    QImage surface(Formats::kMapSize, Formats::kMapSize, QImage::Format_RGB32);
    surface.fill(SurfaceBackColor());
    if (picture.isNull()) return surface;
    // The same conversion as the picture area's, so a picture with transparency reads the
    // same colours in the window and on the command line.
    const QImage opaque = picture.convertToFormat(QImage::Format_RGB32);
    const int width = std::min(opaque.width(), surface.width());
    const int height = std::min(opaque.height(), surface.height());
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(opaque.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(surface.scanLine(y));
        std::copy(from, from + width, to);
    }
    return surface;
}

}  // namespace HeightMap
