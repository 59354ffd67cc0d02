/*
 * Builds a vertical brass gradient and paints the emblem in two layers, the gradient-filled cog
 * first and the bolt over it; the painter's pen and brush stay changed afterwards.
 */
#include "assets/Artwork/Emblem.h"

#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QTransform>

#include <cmath>
#include <numbers>

namespace Artwork {

// Polished brass from top to bottom: a bright lip, the body, a dark waist, reflected light.
QLinearGradient BrassGradient(double top, double bottom) {
    // Both ends are in the painter's coordinates, so they must match the shape being filled.
    QLinearGradient brass(0, top, 0, bottom);
    brass.setColorAt(0.00, QColor(255, 240, 178));
    brass.setColorAt(0.30, QColor(226, 176, 72));
    brass.setColorAt(0.55, QColor(150, 98, 32));
    brass.setColorAt(0.80, QColor(214, 164, 70));
    brass.setColorAt(1.00, QColor(246, 210, 120));
    return brass;
}

// A cog with a lightning bolt across it, the game's emblem.
void DrawEmblem(QPainter& painter, QPointF centre, double radius) {
    QPainterPath cog;
    const int teeth = 12;
    QPolygonF rim;
    for (int i = 0; i < teeth * 4; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / (teeth * 4);
        // Four points make a tooth, two on the tip and two in the gap: with 48 points, 0 and 7.5
        // degrees are out, 15 and 22.5 in.
        const double r = (i % 4 == 0 || i % 4 == 1) ? radius : radius * 0.80;
        rim << QPointF(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
    }
    cog.addPolygon(rim);
    cog.closeSubpath();
    cog.addEllipse(centre, radius * 0.50, radius * 0.50);
    // Odd-even filling turns the inner circle into a hole.
    cog.setFillRule(Qt::OddEvenFill);

    painter.setPen(QPen(kOutline, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(BrassGradient(centre.y() - radius, centre.y() + radius));
    painter.drawPath(cog);

    // The bolt reaches 26 units up and down, so at radius 24 it ends about 28.4 from the centre.
    const double s = radius / 22.0;
    QPolygonF bolt;
    bolt << QPointF(4, -26) << QPointF(-10, 3) << QPointF(-1, 3) << QPointF(-6, 26)
         << QPointF(11, -5) << QPointF(2, -5) << QPointF(9, -26);
    QTransform place;
    // Points are scaled first, then moved; mapping them leaves the pen width unscaled.
    place.translate(centre.x(), centre.y());
    place.scale(s, s);
    painter.setPen(QPen(kOutline, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient spark(0, centre.y() - radius, 0, centre.y() + radius);
    spark.setColorAt(0.0, QColor(255, 255, 236));
    spark.setColorAt(1.0, QColor(255, 206, 64));
    painter.setBrush(spark);
    painter.drawPolygon(place.map(bolt));
}

}  // namespace Artwork
