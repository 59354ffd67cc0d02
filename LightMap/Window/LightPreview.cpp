/*
 * Paints the picture, lit over the ground when there is one, with the markers on top, and turns
 * mouse, wheel and key events into signals. A press decides whether a light is held, moves past a
 * small threshold become a drag, and the release ends it. No handler moves a marker itself; the
 * dots change only when SetMarkers is called.
 */
#include "LightMap/Window/LightPreview.h"

#include "LightMap/Window/LitTerrain.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace LightMap {

namespace {

constexpr int kNotch = 120;  // eighths of a degree per wheel notch
// How far the pointer travels, in pixels, before a press on a light becomes a drag.
constexpr int kDragStart = 3;

}  // namespace

LightPreview::LightPreview(QWidget* parent) : PictureArea(400, 400, parent) {
    // A click gives the preview the keyboard, so Delete there deletes the selected light.
    setFocusPolicy(Qt::ClickFocus);
}

void LightPreview::SetMarkers(std::vector<LightMarker> markers) {
    markers_ = std::move(markers);
    update();
}

void LightPreview::SetGround(const QImage& ground, bool lit) {
    ground_ = ground;
    lit_ = lit;
    update();
}

QImage LightPreview::Shown() const {
    if (ground_.isNull() || !lit_) return Image();
    return LitTerrain(Image(), ground_);
}

// Keeps a place on the picture when the pointer leaves it: on a 400 x 400 picture (-7, 412)
// becomes (0, 399).
QPoint LightPreview::OnPreview(QPoint point) const {
    return {std::clamp(point.x(), 0, Image().width() - 1),
            std::clamp(point.y(), 0, Image().height() - 1)};
}

void LightPreview::paintEvent(QPaintEvent* event) {
    if (ground_.isNull() || !lit_) {
        PictureArea::paintEvent(event);
    } else {
        // This painter ends with its block, before the one for the markers begins; Qt allows one
        // active painter on a widget at a time.
        QPainter painter(this);
        painter.drawImage(0, 0, Shown());
    }
    QPainter painter(this);
    DrawLightMarkers(painter, markers_);
}

void LightPreview::mousePressEvent(QMouseEvent* event) {
    PictureArea::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const QPoint pointer = event->position().toPoint();
    dragging_ = false;
    pressedOnLight_ = false;
    pressedAt_ = pointer;
    // Tested before the markers, so Ctrl+click on a dot adds a light there instead of selecting.
    // pressedOnLight_ stays false, so moving on does not drag.
    if (event->modifiers() & Qt::ControlModifier) {
        const QPoint place = OnPreview(pointer);
        emit AddRequested(place.x(), place.y());
        return;
    }
    if (const LightMarker* marker = MarkerAt(markers_, pointer)) {
        // Held off-centre, the light keeps its place under the pointer while dragged.
        grab_ = marker->centre - pointer;
        pressedOnLight_ = true;
        // marker points into markers_, which a slot may replace through SetMarkers, so it is not
        // used after this signal.
        emit MarkerPressed(marker->number);
    }
}

void LightPreview::mouseMoveEvent(QMouseEvent* event) {
    PictureArea::mouseMoveEvent(event);
    if (!pressedOnLight_ || !(event->buttons() & Qt::LeftButton)) return;
    const QPoint pointer = event->position().toPoint();
    // Moving 1 right and 1 down counts 2 and is still a click; 2 and 1 counts 3 and starts the
    // drag. Once started, the drag goes on even back at the pressed place.
    if (!dragging_ && (pointer - pressedAt_).manhattanLength() < kDragStart) return;
    dragging_ = true;
    const QPoint place = OnPreview(pointer + grab_);
    emit PlaceSelected(place.x(), place.y());
}

void LightPreview::mouseReleaseEvent(QMouseEvent* event) {
    PictureArea::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const bool dragged = dragging_;
    dragging_ = false;
    pressedOnLight_ = false;
    // A plain click sends no DragEnded. The flags are cleared first, so a slot finds the drag
    // already over.
    if (dragged) emit DragEnded();
}

void LightPreview::wheelEvent(QWheelEvent* event) {
    const LightMarker* marker = MarkerAt(markers_, event->position().toPoint());
    if (!marker) {
        wheelAngle_ = 0;
        event->ignore();
        return;
    }
    // Fine wheels send parts of a notch, which add up here: three turns of 50 make 150, one step
    // with 30 left over. Division truncates toward zero, so -150 likewise gives -1 and leaves -30.
    wheelAngle_ += event->angleDelta().y();
    const int steps = wheelAngle_ / kNotch;
    wheelAngle_ -= steps * kNotch;
    if (steps != 0) emit RangeStepped(marker->number, steps);
    event->accept();
}

void LightPreview::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        emit DeleteRequested();
        event->accept();
        return;
    }
    PictureArea::keyPressEvent(event);
}

}  // namespace LightMap
