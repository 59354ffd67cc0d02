#pragma once
// A picture area that keeps what is drawn on it: a fixed-size drawing surface in pixels
// with a background colour and an optional background picture, redrawn from memory
// whenever it is uncovered. Colours cross its interface as packed RGB
// (R + 256 G + 65536 B), the form the tools' arithmetic uses.

#include <QColor>
#include <QImage>
#include <QWidget>

#include <cstdint>

namespace Platform::ToolUi {

class PictureArea : public QWidget {
    Q_OBJECT
public:
    PictureArea(int width, int height, QWidget* parent = nullptr);

    // The background colour; Cls and the uncovered part of a picture show it.
    void SetBackColor(QColor color);
    QColor BackColor() const { return backColor_; }

    // Makes picture the area's background picture, anchored at the top-left and not scaled,
    // and shows it: whatever was drawn before is replaced.
    void SetPicture(const QImage& picture);
    void ClearPicture();

    // Gives the area a new size; the surface is cleared to its background, as Cls leaves it.
    void SetSurfaceSize(int width, int height);

    // Clears what has been drawn: back to the background colour and picture.
    void Cls();

    // Packed RGB of pixel (x, y), or -1 outside the surface.
    std::int32_t Point(int x, int y) const;
    // Sets pixel (x, y); ignored outside the surface.
    void PSet(int x, int y, std::int32_t packedRgb);
    // Copies a width x height block of source at (sx, sy) to (dx, dy) of this area.
    void PaintFrom(const PictureArea& source, int sx, int sy, int width, int height, int dx,
                   int dy);
    // Fills a rectangle with one colour.
    void FillRect(int x, int y, int width, int height, std::int32_t packedRgb);

    const QImage& Image() const { return image_; }
    QImage& MutableImage() { return image_; }  // call update() after drawing directly

    static QColor ToColor(std::int32_t packedRgb);
    static std::int32_t ToPacked(QColor color);

signals:
    // Pixel coordinates on the surface; buttons as Qt reports them.
    void MouseDown(Qt::MouseButtons buttons, int x, int y);
    void MouseMove(Qt::MouseButtons buttons, int x, int y);
    void MouseUp(Qt::MouseButtons buttons, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage image_;
    QImage picture_;
    QColor backColor_;
};

}  // namespace Platform::ToolUi
