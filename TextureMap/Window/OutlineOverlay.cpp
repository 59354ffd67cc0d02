/*
 * Keeps one rectangle and paints its border on a transparent child widget. Outline stores the
 * rectangle and asks for repaints, paintEvent draws it, and Hide takes the widget off view but
 * keeps the rectangle.
 */
#include "TextureMap/Window/OutlineOverlay.h"

#include <QPainter>

namespace TextureMap {

OutlineOverlay::OutlineOverlay(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    FitParent();
    hide();
}

void OutlineOverlay::FitParent() {
    if (parentWidget()) setGeometry(parentWidget()->rect());
}

void OutlineOverlay::Outline(const QRect& rect) {
    if (isVisible() && rect == rect_) return;
    const QRect old = rect_;
    rect_ = rect;
    show();
    raise();
    // Both places are repainted: the old one to wipe its outline, the new one to draw it.
    update(old.adjusted(-1, -1, 1, 1));
    update(rect_.adjusted(-1, -1, 1, 1));
}

void OutlineOverlay::Hide() {
    if (!isVisible()) return;
    hide();
}

void OutlineOverlay::paintEvent(QPaintEvent*) {
    // Black outside white: one of the two shows on any tile, even a 4-pixel one.
    QPainter painter(this);
    painter.setPen(Qt::black);
    // drawRect with a one-pixel pen covers width + 1 pixels, hence the -1.
    painter.drawRect(rect_.adjusted(0, 0, -1, -1));
    if (rect_.width() > 2 && rect_.height() > 2) {
        painter.setPen(Qt::white);
        painter.drawRect(rect_.adjusted(1, 1, -2, -2));
    }
}

}  // namespace TextureMap
