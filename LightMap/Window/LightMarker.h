#pragma once
// How a light shows on the preview: a dot in its start colour where it stands, and the circle
// where its range reaches the ground under it (the range in the air is longer than that by as
// much as the light stands above the ground). A light that reaches no ground (higher above
// it than its range, or below it) is a hollow ring with no circle. Markers are painted over
// the preview, never into it, so no light map or preview picture ever holds them.

#include "LightMap/Engine/LightSource.h"

#include <QColor>
#include <QPainter>
#include <QPoint>

#include <vector>

namespace LightMap {

struct LightMarker {
    int number = 0;  // the light's number, 1..LightCount
    QPoint centre;   // the preview pixel the light stands on: (2 X, 2 Y)
    int range = 0;   // in pixels, the units of the light's range
    QColor colour;   // the start colour
    bool selected = false;
    double groundRadius = 0.0;  // in pixels: how far from the centre it lights the ground
    bool reachesGround = true;
};

// groundHeight: the height of the ground under the light (its cell's level).
LightMarker MarkerOf(int number, const LightSource& light, bool selected, float groundHeight);

// Draws the range circles first, then the dots, the selected light's last, so that a dot is
// never hidden by another light's circle and the selected one is always on top.
void DrawLightMarkers(QPainter& painter, const std::vector<LightMarker>& markers);

// The marker whose dot is under point (the nearest one, the selected one on a tie), or null.
const LightMarker* MarkerAt(const std::vector<LightMarker>& markers, QPoint point);

}  // namespace LightMap
