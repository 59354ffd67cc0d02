/*
 * Shows one colour code as a filled picture area and turns a left press, or a Space, Return or
 * Enter that is not a repeat, into the same Clicked signal. Clicked leaves the held value alone; a
 * new colour arrives only through SetValue.
 */
#include "LightMap/Window/ColourSwatch.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace LightMap {

ColourSwatch::ColourSwatch(QWidget* parent) : Platform::ToolUi::PictureArea(57, 17, parent) {
    // value_ already holds this code; the call is needed to give the widget the matching back
    // colour.
    SetValue(kButtonFaceColourCode);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &Platform::ToolUi::PictureArea::MouseDown, this,
            [this](Qt::MouseButtons buttons, int, int) {
                if (buttons & Qt::LeftButton) emit Clicked();
            });
}

// value_ keeps the button-face code itself, so Value() never returns the palette colour shown in
// its place.
void ColourSwatch::SetValue(std::int32_t value) {
    value_ = value;
    SetBackColor(value == kButtonFaceColourCode ? palette().color(QPalette::Button)
                                                : ToColor(value));
    Cls();
}

void ColourSwatch::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Holding the key down gives one Clicked; the repeats are still accepted, so they go
            // no further.
            if (!event->isAutoRepeat()) emit Clicked();
            event->accept();
            return;
        default:
            PictureArea::keyPressEvent(event);
    }
}

void ColourSwatch::paintEvent(QPaintEvent* event) {
    PictureArea::paintEvent(event);
    if (!hasFocus()) return;
    // The focus shows as the style's focus frame, over the colour.
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect().adjusted(1, 1, -1, -1);
    option.backgroundColor = BackColor();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void ColourSwatch::focusInEvent(QFocusEvent* event) {
    PictureArea::focusInEvent(event);
    // paintEvent draws the frame according to hasFocus(), so gaining or losing the focus needs a
    // repaint.
    update();
}

void ColourSwatch::focusOutEvent(QFocusEvent* event) {
    PictureArea::focusOutEvent(event);
    update();
}

}  // namespace LightMap
