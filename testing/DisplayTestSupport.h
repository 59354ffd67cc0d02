#pragma once
// An open display on the real GL driver (llvmpipe in tests).

#include <memory>

#include "Platform/Display/Display.h"

namespace Testing {

struct OpenDisplay {
    std::unique_ptr<Platform::Display::GameWindow> window;
    std::unique_ptr<Platform::Display::Display> display;
    std::unique_ptr<Platform::Display::Device> device;
};

// W x H at `depth` bits with a 16-bit z-buffer and the software device, in a window of that
// size or (windowed false) full screen on the desktop; every step is asserted by the caller
// through `ok`.
OpenDisplay Open(int width, int height, int depth, bool* ok, int zBits = 16, bool windowed = true);

}  // namespace Testing
