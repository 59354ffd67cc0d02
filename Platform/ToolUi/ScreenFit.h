#pragma once
// Tool windows that fit the screen they open on. Each window keeps its own layout wherever
// it fits; on a small or highly scaled screen (800 x 600, 200 %) the window is made no larger
// than the screen's available area and put inside it, so its title and menu bar can always
// be reached. What gives way is the picture, which then scrolls (PictureScroller), or a
// text area that shrinks: never the controls, whose minimum sizes the layout keeps.

#include <QScrollArea>
#include <QSize>

class QWidget;

namespace Platform::ToolUi {

// A frameless scroll area around a fixed-size picture: as large as the picture where there
// is room (so a window that fits looks as it always did), down to a small minimum where
// there is not, with scroll bars then.
class PictureScroller : public QScrollArea {
    Q_OBJECT
public:
    explicit PictureScroller(QWidget* picture, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

// The room of window's screen (its available area), less the frame the window manager gives
// the window (known once it is shown; before that none).
QSize RoomForWindow(const QWidget& window);

enum class Sizing {
    kFixed,      // the tools' windows, which do not resize: fixed at the size found
    kResizable,  // dialogs the user may resize: at most the room, resizable below it
};

// Sizes window to its layout's preferred size, or as much of it as fits RoomForWindow, and
// moves it inside the available area. Call after building the window and again once it is
// shown, when its frame is known.
void FitIntoScreen(QWidget& window, Sizing sizing = Sizing::kFixed);

// Shows window and fits it into its screen once the window manager has framed it.
void ShowInsideScreen(QWidget& window);

}  // namespace Platform::ToolUi
