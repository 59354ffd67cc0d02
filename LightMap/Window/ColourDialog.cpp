/*
 * Shows Qt's colour dialog, or hands it to a replaceable responder shared by the whole process,
 * and returns the answer.
 */
#include "LightMap/Window/ColourDialog.h"

namespace LightMap {

namespace {

// Built on first use, so it exists whichever caller comes first.
ColourResponder& Responder() {
    static ColourResponder responder;
    return responder;
}

}  // namespace

void SetColourResponderForTests(ColourResponder responder) { Responder() = std::move(responder); }

std::optional<QColor> PickColour(QWidget* parent, const QColor& initial) {
    QColorDialog dialog(initial, parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    if (Responder()) return Responder()(dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selectedColor();
}

}  // namespace LightMap
