#pragma once
// Keeps the GL driver module in memory once a context has loaded it. The driver is unloaded
// when the display connection closes, and whatever it never freed would then be reported
// under an unknown module at exit instead of under the driver's own name.

namespace Platform::Display {

void PinLoadedGlDriver();

}  // namespace Platform::Display
