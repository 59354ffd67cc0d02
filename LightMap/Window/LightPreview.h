#pragma once
// The light map generator's preview: the picture area the compile draws its light colours
// into, shown as the lit terrain (LitTerrain.h) once there is terrain to show, with the
// lights marked over it, where the designer places them with the mouse. A click on a light's
// dot selects it; only a drag moves one (the pointer must travel a few pixels first, so a
// click never nudges a light); a Ctrl+click on the map adds a light there; the wheel over a
// dot changes that light's range; Delete (with the preview focused) deletes the selected one.
//
// The widget only says what the pointer did; the window decides which light that changes.

#include "LightMap/Window/LightMarker.h"

#include "Platform/ToolUi/PictureArea.h"

#include <vector>

namespace LightMap {

class LightPreview : public Platform::ToolUi::PictureArea {
    Q_OBJECT
public:
    explicit LightPreview(QWidget* parent = nullptr);

    // Replaces the markers and repaints them; the picture underneath stays as it is.
    void SetMarkers(std::vector<LightMarker> markers);
    const std::vector<LightMarker>& Markers() const { return markers_; }

    // The colour of the ground under the lights (400 x 400), or null for none: the picture
    // is then shown as it is. lit: the picture holds light colours (a compile's, the live
    // preview's, an imported light map), not a picture of its own such as the heights.
    void SetGround(const QImage& ground, bool lit);
    // What the designer sees under the markers.
    QImage Shown() const;

signals:
    // The left button went down on this light's dot.
    void MarkerPressed(int number);
    // The light being dragged is to stand on pixel (px, py), which is on the preview.
    void PlaceSelected(int px, int py);
    // A drag that moved its light has ended.
    void DragEnded();
    // Ctrl and the left button went down on pixel (px, py).
    void AddRequested(int px, int py);
    // The Delete key, with the preview focused.
    void DeleteRequested();
    // The wheel turned over this light's dot by steps notches (positive away from the user).
    void RangeStepped(int number, int steps);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPoint OnPreview(QPoint point) const;

    std::vector<LightMarker> markers_;
    QImage ground_;
    bool lit_ = false;
    bool pressedOnLight_ = false;
    bool dragging_ = false;
    QPoint pressedAt_;
    QPoint grab_;         // where the dragged light stands from the pointer
    int wheelAngle_ = 0;  // eighths of a degree not yet a whole notch
};

}  // namespace LightMap
