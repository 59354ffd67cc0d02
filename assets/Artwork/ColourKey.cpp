#include "assets/Artwork/ColourKey.h"

namespace Artwork {

bool LooksLikeKey(QRgb colour) {
    return (qRed(colour) >> 3) == 31 && (qGreen(colour) >> 2) == 0 && (qBlue(colour) >> 3) == 31;
}

QImage ApplyColourKey(const QImage& picture) {
    const QImage straight = picture.convertToFormat(QImage::Format_ARGB32);
    QImage keyed(straight.size(), QImage::Format_RGB32);
    for (int y = 0; y < straight.height(); ++y) {
        for (int x = 0; x < straight.width(); ++x) {
            const QRgb p = straight.pixel(x, y);
            QRgb out = qAlpha(p) < 128 ? kColourKey : qRgb(qRed(p), qGreen(p), qBlue(p));
            // A drawn pixel that would vanish with the key keeps a touch of green.
            if (out != kColourKey && LooksLikeKey(out)) out = qRgb(qRed(p), 8, qBlue(p));
            keyed.setPixel(x, y, out);
        }
    }
    return keyed;
}

}  // namespace Artwork
