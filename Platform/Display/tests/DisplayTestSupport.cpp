/*
 * Sets up a windowed display for the tests, going from window to cooperative level, mode, flip
 * chain, z-buffer and device. A step that fails is reported as a test failure, and the caller gets
 * what was built so far with `ok` still false.
 */
#include "DisplayTestSupport.h"

#include <gtest/gtest.h>

#include "Display/PixelFormats.h"

namespace display_test {

OpenDisplay Open(int width, int height, int depth, bool* ok, int zBits) {
    // Its members are destroyed in reverse order of declaration, so the device goes before the
    // display and the window goes last.
    OpenDisplay open;
    *ok = false;
    display::SetWindowedDisplay(true);
    open.window = std::make_unique<display::GameWindow>("Brassvolt");
    if (!open.window->Ok()) {
        ADD_FAILURE() << open.window->Error();
        return open;
    }
    open.display = std::make_unique<display::Display>();
    auto& d = *open.display;
    if (!d.SetCooperativeLevel(open.window.get(), 19) || !d.SetDisplayMode(width, height, depth) ||
        !d.CreateFlipChain(1)) {
        ADD_FAILURE() << d.LastError();
        return open;
    }
    for (const auto& format : display::ZBufferFormats(display::kRgbDevice)) {
        if (format.zBufferBitDepth == zBits) {
            if (!d.CreateZBuffer(format, true)) {
                ADD_FAILURE() << d.LastError();
                return open;
            }
        }
    }
    open.device = d.CreateDevice(display::kRgbDevice);
    if (!open.device) {
        ADD_FAILURE() << d.LastError();
        return open;
    }
    *ok = true;
    return open;
}

}  // namespace display_test
