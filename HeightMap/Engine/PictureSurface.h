#pragma once
// The 200 x 200 drawing surface of the height map generator's picture area, as plain pixels,
// so that the command line draws exactly what the window shows.

#include <QColor>
#include <QImage>

namespace HeightMap {

// The picture area's background colour: the window sets it on its picture area, and the
// command line's surface starts from it. Pixels a picture does not cover read as this
// colour and are converted like any other.
QColor SurfaceBackColor();

// A 200 x 200 RGB32 surface in the background colour with picture (when not null) on top,
// anchored at the top-left and not scaled, the way the picture area shows a loaded picture.
QImage PictureSurface(const QImage& picture);

}  // namespace HeightMap
