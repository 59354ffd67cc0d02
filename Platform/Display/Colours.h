#pragma once
// The DirectX 7 root object's colour helpers.

#include "Platform/DisplayTypes/DisplayTypes.h"

namespace Platform::Display {

// Each channel 0.0..1.0 (clamped) to 0..255, rounded to nearest; alpha 255.
Color CreateColorRGB(float red, float green, float blue);
Color CreateColorRGBA(float red, float green, float blue, float alpha);

}  // namespace Platform::Display
