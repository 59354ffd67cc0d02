/*
 * Keeps a colour code, paints the area in the colour it stands for and turns left presses into
 * Clicked.
 */
#include "LightMap/Window/ColourSwatch.h"

#include <QPalette>

namespace LightMap {

ColourSwatch::ColourSwatch(QWidget* parent) : Platform::ToolUi::PictureArea(57, 17, parent) {
    SetValue(kButtonFaceColourCode);
    connect(this, &Platform::ToolUi::PictureArea::MouseDown, this,
            [this](Qt::MouseButtons buttons, int, int) {
                if (buttons & Qt::LeftButton) emit Clicked();
            });
}

void ColourSwatch::SetValue(std::int32_t value) {
    value_ = value;
    // The button-face code is not a packed RGB colour, so the palette supplies its colour.
    SetBackColor(value == kButtonFaceColourCode ? palette().color(QPalette::Button)
                                                : ToColor(value));
    Cls();
}

}  // namespace LightMap
