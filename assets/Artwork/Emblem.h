#pragma once
// The game's emblem, a brass cog with a lightning bolt across it, and the brass and outline
// it is drawn in: the logo over the menu and the programs' icons share them.

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPointF>

namespace Artwork {

// The dark brown every brass part is outlined with.
inline const QColor kOutline(58, 34, 14);

// Polished brass from top to bottom: a bright lip, the body, a dark waist, reflected light.
QLinearGradient BrassGradient(double top, double bottom);

// The emblem around centre, its teeth reaching radius. The outlines are drawn for a radius
// of about 24 pixels; scale the painter to draw it larger or smaller.
void DrawEmblem(QPainter& painter, QPointF centre, double radius);

}  // namespace Artwork
