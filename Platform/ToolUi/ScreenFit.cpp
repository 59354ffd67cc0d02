#include "Platform/ToolUi/ScreenFit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace Platform::ToolUi {

namespace {

const QScreen* ScreenOf(const QWidget& window) {
    if (const QScreen* screen = window.screen()) return screen;
    return QGuiApplication::primaryScreen();
}

// What the window manager adds around the client area; nothing before the window is framed.
QSize FrameOf(const QWidget& window) {
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    return frame.isValid() ? frame : QSize(0, 0);
}

}  // namespace

PictureScroller::PictureScroller(QWidget* picture, QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setAlignment(Qt::AlignCenter);
    setWidget(picture);
    setAccessibleName(picture->accessibleName());
    verticalScrollBar()->setAccessibleName(QStringLiteral("Scroll the picture up and down"));
    horizontalScrollBar()->setAccessibleName(QStringLiteral("Scroll the picture left and right"));
}

QSize PictureScroller::sizeHint() const {
    // QScrollArea caps its hint at a few dozen lines of text; the picture is the hint here.
    return widget() != nullptr ? widget()->size() : QScrollArea::sizeHint();
}

QSize PictureScroller::minimumSizeHint() const {
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize whole = sizeHint();
    return QSize(std::min(whole.width(), 4 * bar), std::min(whole.height(), 4 * bar));
}

QSize RoomForWindow(const QWidget& window) {
    const QScreen* screen = ScreenOf(window);
    if (screen == nullptr) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return screen->availableGeometry().size() - FrameOf(window);
}

void FitIntoScreen(QWidget& window, Sizing sizing) {
    const QSize room = RoomForWindow(window);
    QSize wanted = window.sizeHint();
    if (const QLayout* layout = window.layout()) wanted = wanted.expandedTo(layout->sizeHint());
    if (!wanted.isValid()) wanted = window.size();
    QSize least = window.minimumSizeHint();
    if (const QLayout* layout = window.layout()) {
        // A layout that fixes its window's size would undo the fit: it is loosened to its
        // minimum, which the controls set.
        least = least.expandedTo(layout->minimumSize());
        if (layout->sizeConstraint() == QLayout::SetFixedSize) {
            window.layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        }
    }
    const QSize size = wanted.boundedTo(room).expandedTo(least.boundedTo(wanted));
    if (sizing == Sizing::kFixed) {
        window.setFixedSize(size);
    } else {
        window.setMaximumSize(room);
        window.resize(size);
    }
    const QScreen* screen = ScreenOf(window);
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    QRect frame(window.isVisible() ? window.frameGeometry().topLeft() : window.pos(),
                size + FrameOf(window));
    if (!window.isVisible() || !area.contains(frame)) frame.moveCenter(area.center());
    // The top-left last, so that a window larger than the area still shows its title and
    // menu bar.
    if (frame.right() > area.right()) frame.moveRight(area.right());
    if (frame.bottom() > area.bottom()) frame.moveBottom(area.bottom());
    if (frame.left() < area.left()) frame.moveLeft(area.left());
    if (frame.top() < area.top()) frame.moveTop(area.top());
    window.move(frame.topLeft());
}

void ShowInsideScreen(QWidget& window) {
    FitIntoScreen(window);
    window.show();
    // The frame is known only after the window manager has framed the window.
    QTimer::singleShot(0, &window, [&window] { FitIntoScreen(window); });
}

}  // namespace Platform::ToolUi
