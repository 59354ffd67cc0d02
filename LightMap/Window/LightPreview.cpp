/*
 * Draws the light markers over the picture and turns mouse input into signals. A left press starts
 * the drag that later moves follow and the release ends. Hit tests use the markers last given to
 * SetMarkers, so a dot moves only when the receiver sends new ones.
 */
#include "LightMap/Window/LightPreview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace LightMap {

namespace {

constexpr int kNotch = 120;  // eighths of a degree per wheel notch

}  // namespace

LightPreview::LightPreview(QWidget* parent) : PictureArea(400, 400, parent) {}

void LightPreview::SetMarkers(std::vector<LightMarker> markers) {
    markers_ = std::move(markers);
    update();
}

// Clamps to the image's pixels, so a drag past the edge stays on it: with a width of 400, x = 430
// gives 399.
QPoint LightPreview::OnPreview(QPoint point) const {
    return {std::clamp(point.x(), 0, Image().width() - 1),
            std::clamp(point.y(), 0, Image().height() - 1)};
}

void LightPreview::paintEvent(QPaintEvent* event) {
    // The picture goes first, or it would cover the markers.
    PictureArea::paintEvent(event);
    QPainter painter(this);
    DrawLightMarkers(painter, markers_);
}

void LightPreview::mousePressEvent(QMouseEvent* event) {
    PictureArea::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const QPoint pointer = event->position().toPoint();
    dragging_ = true;
    if (const LightMarker* marker = MarkerAt(markers_, pointer)) {
        // Held off-centre, the light keeps its place under the pointer while dragged.
        grab_ = marker->centre - pointer;
        emit MarkerPressed(marker->number);
        return;
    }
    // Clears the offset of an earlier drag, which would otherwise shift the light on the next
    // move.
    grab_ = QPoint();
    const QPoint place = OnPreview(pointer);
    emit PlaceSelected(place.x(), place.y());
}

void LightPreview::mouseMoveEvent(QMouseEvent* event) {
    PictureArea::mouseMoveEvent(event);
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
    const QPoint place = OnPreview(event->position().toPoint() + grab_);
    emit PlaceSelected(place.x(), place.y());
}

void LightPreview::mouseReleaseEvent(QMouseEvent* event) {
    PictureArea::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

void LightPreview::wheelEvent(QWheelEvent* event) {
    const LightMarker* marker = MarkerAt(markers_, event->position().toPoint());
    if (!marker) {
        wheelAngle_ = 0;
        event->ignore();
        return;
    }
    wheelAngle_ += event->angleDelta().y();
    // Small turns add up: 80 and 80 make 160, which is one step with 40 kept. Division truncates
    // toward zero, so -160 gives -1 and keeps -40.
    const int steps = wheelAngle_ / kNotch;
    wheelAngle_ -= steps * kNotch;
    if (steps != 0) emit RangeStepped(marker->number, steps);
    event->accept();
}

}  // namespace LightMap
