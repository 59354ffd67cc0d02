#include "assets/Artwork/MenuArtwork.h"

#include "assets/Artwork/ColourKey.h"
#include "assets/Artwork/Emblem.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Artwork {

namespace {

// A brass rod with a rivet at its outer end, either side of the emblem.
void DrawRod(QPainter& painter, double x0, double x1, double y) {
    painter.setPen(QPen(kOutline, 2.0));
    painter.setBrush(BrassGradient(y - 3, y + 3));
    painter.drawRoundedRect(QRectF(x0, y - 3, x1 - x0, 6), 3, 3);
    const double rivet = x0 < 128 ? x0 + 4 : x1 - 4;
    painter.setBrush(QColor(255, 232, 160));
    painter.drawEllipse(QPointF(rivet, y), 2.5, 2.5);
}

QImage Logo() {
    QImage picture(256, 128, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    DrawRod(painter, 14, 100, 30);
    DrawRod(painter, 156, 242, 30);
    DrawEmblem(painter, QPointF(128, 30), 24);

    QFont font("DejaVu Serif");
    font.setBold(true);
    font.setPixelSize(48);
    QPainterPath word;
    word.addText(0, 0, font, "BRASSVOLT");
    // Fit the word into the bitmap's width under the emblem, whatever face fontconfig gave.
    const QRectF box = word.boundingRect();
    const double scale = std::min(236.0 / box.width(), 54.0 / box.height());
    QTransform fit;
    fit.translate(128 - box.center().x() * scale, 92 - box.center().y() * scale);
    fit.scale(scale, scale);
    word = fit.map(word);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kOutline, 5.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(word);
    const QRectF placed = word.boundingRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(BrassGradient(placed.top(), placed.bottom()));
    painter.drawPath(word);
    painter.end();
    return ApplyColourKey(picture);
}

// The window frame's colours by distance from its outer edge: outline, brass rim, a dark
// groove, then the glass the tunnel shows through.
const QColor kGlass(18, 22, 42);

QRgb FrameColour(double fromEdge, int x) {
    if (fromEdge < 1) return kOutline.rgb();
    if (fromEdge < 2) return qRgb(250, 220, 140);
    if (fromEdge < 4) return qRgb(206, 152, 58);
    if (fromEdge < 5) return qRgb(110, 72, 26);
    if (fromEdge < 6) return qRgb(8, 10, 20);
    // A faint vertical banding keeps the glass from looking like a hole.
    return qRgb(kGlass.red(), kGlass.green(), kGlass.blue() + 3 * ((x / 16) % 2));
}

// Distance of the centre of pixel (x, y) inside the outline of a width x height rectangle
// with corners rounded by radius; negative outside.
double InsideRoundedRect(int x, int y, double width, double height, double radius) {
    const double px = std::abs(x + 0.5 - width / 2) - (width / 2 - radius);
    const double py = std::abs(y + 0.5 - height / 2) - (height / 2 - radius);
    const double outside =
        std::hypot(std::max(px, 0.0), std::max(py, 0.0)) + std::min(std::max(px, py), 0.0);
    return radius - outside;
}

QImage WindowMiddle() {
    QImage image(256, 8, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, FrameColour(std::min(x, image.width() - 1 - x) + 0.5, x));
    return image;
}

// The top edge of the window; the bottom is the same picture upside down. Its sides carry
// on exactly as the middle's, and the rounded corners outside the frame are the key colour.
QImage WindowTop() {
    QImage image(256, 16, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double fromEdge = InsideRoundedRect(x, y, 256, 64, 10);
            image.setPixel(x, y, fromEdge < 0 ? kColourKey : FrameColour(fromEdge, x));
        }
    }
    // Rivets along the brass band.
    for (int x = 22; x < 240; x += 26) {
        image.setPixel(x, 2, qRgb(255, 240, 190));
        image.setPixel(x + 1, 2, qRgb(240, 200, 110));
        image.setPixel(x, 3, qRgb(240, 200, 110));
        image.setPixel(x + 1, 3, qRgb(90, 58, 20));
    }
    return image;
}

}  // namespace

ImageList BuildMenuArtwork() {
    const QImage top = WindowTop();
    return {{"Logo.bmp", Logo()},
            {"WindowTop.bmp", top},
            {"WindowMiddle.bmp", WindowMiddle()},
            {"WindowBottom.bmp", top.mirrored(false, true)}};
}

}  // namespace Artwork
