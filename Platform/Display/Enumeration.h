#pragma once
// What the machine offers before any display is open: the Direct3D devices, the adapter's
// description and the display modes. Each call holds SDL's video only while it runs.

#include <string>
#include <vector>

#include "Platform/DisplayTypes/DisplayTypes.h"

namespace Platform::Display {

struct DeviceDescription {
    std::string name;  // "RGB Emulation", "Direct3D HAL", "Direct3D T&L HAL"
    std::string guid;  // kRgbDevice, kHalDevice, kTnLHalDevice
};

// "RGB Emulation" always; the two hardware devices when the default GL driver is not a
// software rasteriser.
std::vector<DeviceDescription> EnumerateDevices();
// The default GL driver's renderer string (empty when no GL context can be made).
std::string AdapterDescription();
// Modes no larger than the desktop, each at 16 and 32 bits.
std::vector<DisplayMode> EnumerateDisplayModes();

// Whether a GL renderer string names one of Mesa's software rasterisers.
bool IsSoftwareRenderer(const std::string& renderer);

}  // namespace Platform::Display
