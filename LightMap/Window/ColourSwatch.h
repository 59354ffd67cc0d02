#pragma once
// A colour swatch ("Start Colour:", "End Colour:"): a small picture area that holds a colour
// code and shows it. Until someone picks a colour it holds the system's button-face colour
// code 0x8000000F and shows the palette's button colour; split with GetRGB that code reads
// red 15, green 1, blue 1, which is what a light created from an unpicked swatch takes.

#include "Platform/ToolUi/PictureArea.h"

#include <cstdint>

namespace LightMap {

inline constexpr std::int32_t kButtonFaceColourCode = static_cast<std::int32_t>(0x8000000FU);

class ColourSwatch : public Platform::ToolUi::PictureArea {
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget* parent = nullptr);

    std::int32_t Value() const { return value_; }
    // A packed RGB colour, or the button-face code.
    void SetValue(std::int32_t value);

signals:
    // A left click, or Space or Enter while the swatch has the focus (so a light's colours
    // can be set without a mouse).
    void Clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::int32_t value_ = kButtonFaceColourCode;
};

}  // namespace LightMap
