#include "LightMap/Window/LightMarker.h"

#include <QPen>

#include <cmath>

namespace LightMap {

namespace {

constexpr double kDotRadius = 4.0;
// A little more than the dot: a dot two pixels wide is hard to hit exactly.
constexpr int kGrabRadius = 6;

// Pixel (px, py) covers the square from (px, py) to (px + 1, py + 1).
QPointF PixelCentre(QPoint pixel) { return QPointF(pixel) + QPointF(0.5, 0.5); }

int SquaredDistance(QPoint a, QPoint b) {
    const QPoint d = a - b;
    return d.x() * d.x() + d.y() * d.y();
}

void DrawCircle(QPainter& painter, const LightMarker& marker) {
    if (marker.range <= 0 || !marker.reachesGround || marker.groundRadius <= 0.0) return;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(marker.selected ? QPen(Qt::white, 2.0) : QPen(marker.colour, 1.0));
    painter.drawEllipse(PixelCentre(marker.centre), marker.groundRadius, marker.groundRadius);
}

void DrawDot(QPainter& painter, const LightMarker& marker) {
    const QPointF centre = PixelCentre(marker.centre);
    if (marker.reachesGround) {
        // A dark ring around every dot keeps it visible on a lit or white patch of the map.
        painter.setPen(QPen(Qt::black, marker.selected ? 4.0 : 2.0));
        painter.setBrush(marker.colour);
        painter.drawEllipse(centre, kDotRadius, kDotRadius);
    } else {
        // Hollow: a ring in its colour between dark edges, round what the map shows, so it
        // reads as a light that lights no ground here.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, marker.selected ? 5.0 : 4.0));
        painter.drawEllipse(centre, kDotRadius, kDotRadius);
        painter.setPen(QPen(marker.colour, 2.0));
        painter.drawEllipse(centre, kDotRadius, kDotRadius);
    }
    if (marker.selected) {
        painter.setPen(QPen(Qt::white, 2.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, kDotRadius + 1.0 + (marker.reachesGround ? 0.0 : 1.0),
                            kDotRadius + 1.0 + (marker.reachesGround ? 0.0 : 1.0));
    }
}

}  // namespace

LightMarker MarkerOf(int number, const LightSource& light, bool selected, float groundHeight) {
    LightMarker marker{number, QPoint(2 * light.X, 2 * light.Y), light.Range,
                       QColor(light.StartR, light.StartG, light.StartB), selected};
    // The ground as the lighting sees it under the light: a whole level.
    const double above = light.Z - std::nearbyint(static_cast<double>(groundHeight));
    const double range = light.Range;
    marker.reachesGround = above >= 0.0 && range > 0.0 && above <= range;
    marker.groundRadius = marker.reachesGround ? std::sqrt(range * range - above * above) : 0.0;
    return marker;
}

void DrawLightMarkers(QPainter& painter, const std::vector<LightMarker>& markers) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const LightMarker& marker : markers) DrawCircle(painter, marker);
    for (const LightMarker& marker : markers) {
        if (!marker.selected) DrawDot(painter, marker);
    }
    for (const LightMarker& marker : markers) {
        if (marker.selected) DrawDot(painter, marker);
    }
    painter.restore();
}

const LightMarker* MarkerAt(const std::vector<LightMarker>& markers, QPoint point) {
    const LightMarker* best = nullptr;
    int bestDistance = kGrabRadius * kGrabRadius + 1;
    for (const LightMarker& marker : markers) {
        const int distance = SquaredDistance(marker.centre, point);
        if (distance < bestDistance || (distance == bestDistance && marker.selected)) {
            best = &marker;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace LightMap
