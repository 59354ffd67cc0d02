#pragma once
// A see-through layer over a picture area that outlines one rectangle of it: the chosen tile
// in its strip, the cell under the pointer in the view, the rectangle being dragged. It is
// drawn over the area, never into the area's kept picture, so what the picture holds is
// always just the tiles; and mouse events pass through it to the area below.

#include <QRect>
#include <QWidget>

namespace TextureMap {

class OutlineOverlay : public QWidget {
    Q_OBJECT
public:
    // Covers the whole of parent; follow parent's size with FitParent.
    explicit OutlineOverlay(QWidget* parent);

    // Outlines rect (in the parent's pixels) along its two outermost rings of pixels, and
    // shows the outline.
    void Outline(const QRect& rect);
    void Hide();
    QRect Outlined() const { return isVisible() ? rect_ : QRect(); }

    void FitParent();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect rect_;
};

}  // namespace TextureMap
