/*
 * Draws into an in-memory image that paintEvent copies to the widget, so the drawing methods
 * change the image first and then request a repaint. Cls rebuilds the image from the background
 * colour with the picture on top; setting the colour or picture, or changing the size, goes
 * through it and so erases earlier drawing. Mouse events are passed on as signals in surface
 * pixels.
 */
#include "Platform/ToolUi/PictureArea.h"

#include <QMouseEvent>
#include <QPainter>

namespace Platform::ToolUi {

PictureArea::PictureArea(int width, int height, QWidget* parent)
    : QWidget(parent),
      image_(width, height, QImage::Format_RGB32),
      backColor_(QColor(0xC0, 0xC0, 0xC0)) {
    setFixedSize(width, height);
    // paintEvent covers the widget with an opaque image, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Cls();
}

void PictureArea::SetBackColor(QColor color) {
    backColor_ = color;
    Cls();
}

void PictureArea::SetPicture(const QImage& picture) {
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    Cls();
}

void PictureArea::ClearPicture() {
    picture_ = QImage();
    Cls();
}

void PictureArea::SetSurfaceSize(int width, int height) {
    // An unchanged size returns before Cls, so the existing drawing stays.
    if (image_.size() == QSize(width, height)) return;
    image_ = QImage(width, height, QImage::Format_RGB32);
    setFixedSize(width, height);
    Cls();
}

void PictureArea::Cls() {
    image_.fill(backColor_);
    if (!picture_.isNull()) {
        QPainter painter(&image_);
        painter.drawImage(0, 0, picture_);
    }
    update();
}

std::int32_t PictureArea::Point(int x, int y) const {
    // Packed colours run from 0 to 16777215, so -1 cannot be mistaken for one.
    if (!image_.valid(x, y)) return -1;
    return ToPacked(QColor(image_.pixel(x, y)));
}

void PictureArea::PSet(int x, int y, std::int32_t packedRgb) {
    if (!image_.valid(x, y)) return;
    image_.setPixel(x, y, ToColor(packedRgb).rgb());
    update(x, y, 1, 1);
}

void PictureArea::PaintFrom(const PictureArea& source, int sx, int sy, int width, int height,
                            int dx, int dy) {
    QPainter painter(&image_);
    painter.drawImage(QPoint(dx, dy), source.image_, QRect(sx, sy, width, height));
    update(dx, dy, width, height);
}

void PictureArea::FillRect(int x, int y, int width, int height, std::int32_t packedRgb) {
    QPainter painter(&image_);
    painter.fillRect(x, y, width, height, ToColor(packedRgb));
    update(x, y, width, height);
}

QColor PictureArea::ToColor(std::int32_t packedRgb) {
    // Red sits in the low byte, the reverse of QRgb: 255 is pure red and 65280 pure green.
    return QColor(packedRgb & 255, (packedRgb >> 8) & 255, (packedRgb >> 16) & 255);
}

std::int32_t PictureArea::ToPacked(QColor color) {
    return color.red() + 256 * color.green() + 65536 * color.blue();
}

void PictureArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

void PictureArea::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit MouseDown(event->buttons(), p.x(), p.y());
}

void PictureArea::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit MouseMove(event->buttons(), p.x(), p.y());
}

void PictureArea::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // On release, buttons() no longer includes the button let go, so button() is sent to identify
    // it.
    emit MouseUp(event->button(), p.x(), p.y());
}

}  // namespace Platform::ToolUi
