#pragma once
// The colour side of the window's common dialog: pick a colour, starting from the current
// one. Tests answer it instead of a person.

#include <QColor>
#include <QColorDialog>

#include <functional>
#include <optional>

namespace LightMap {

// The chosen colour, or nothing when the dialog was cancelled.
std::optional<QColor> PickColour(QWidget* parent, const QColor& initial);

// The responder sees the configured (never shown) dialog and returns the colour picked, or
// nothing to cancel. An empty function restores the real dialog.
using ColourResponder = std::function<std::optional<QColor>(const QColorDialog&)>;
void SetColourResponderForTests(ColourResponder responder);

}  // namespace LightMap
