#pragma once
// The lists of the light's position and range: drop-down lists of the whole numbers 0..last,
// where a number can also be typed. Enter (or leaving the field) selects exactly the typed
// number (a larger one the last value); the list never gains an entry, and the field takes
// digits only.

#include <QComboBox>

namespace LightMap {

QComboBox* NumberList(int last, QWidget* parent);

}  // namespace LightMap
