#pragma once
// The light map generator's preview: the picture area the compile draws into, with the lights
// marked over it, where the designer places them with the mouse. A press on a light's dot
// picks it and drags it; a press anywhere else puts the selected light there (and drags it
// on while the button is held); the wheel over a dot changes that light's range.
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

signals:
    // The left button went down on this light's dot.
    void MarkerPressed(int number);
    // The selected light is to stand on pixel (px, py), which is on the preview.
    void PlaceSelected(int px, int py);
    // The wheel turned over this light's dot by steps notches (positive away from the user).
    void RangeStepped(int number, int steps);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QPoint OnPreview(QPoint point) const;

    std::vector<LightMarker> markers_;
    bool dragging_ = false;
    QPoint grab_;         // where the dragged light stands from the pointer
    int wheelAngle_ = 0;  // eighths of a degree not yet a whole notch
};

}  // namespace LightMap
