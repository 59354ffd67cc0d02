/*
 * Builds a window, a display with its flip chain and z-buffer, and a device on top, in that order,
 * since each step uses what the earlier ones made. A failed step adds a test failure and returns
 * early with the objects made so far.
 */
#include "testing/DisplayTestSupport.h"

#include <gtest/gtest.h>

#include "Platform/Display/PixelFormats.h"

namespace Testing {

OpenDisplay Open(int width, int height, int depth, bool* ok, int zBits, bool windowed) {
    // Its members are destroyed in reverse order: device, then display, then window.
    OpenDisplay open;
    *ok = false;
    Platform::Display::SetWindowedDisplay(windowed);
    open.window = std::make_unique<Platform::Display::GameWindow>("Brassvolt");
    if (!open.window->Ok()) {
        ADD_FAILURE() << open.window->Opened().text;
        return open;
    }
    open.display = std::make_unique<Platform::Display::Display>();
    auto& d = *open.display;
    if (!d.SetCooperativeLevel(open.window.get(), 19) || !d.SetDisplayMode(width, height, depth) ||
        !d.CreateFlipChain(1)) {
        ADD_FAILURE() << d.LastError();
        return open;
    }
    for (const auto& format : Platform::Display::ZBufferFormats(Platform::Display::kRgbDevice)) {
        if (format.zBufferBitDepth == zBits) {
            if (!d.CreateZBuffer(format, true)) {
                ADD_FAILURE() << d.LastError();
                return open;
            }
        }
    }
    open.device = d.CreateDevice(Platform::Display::kRgbDevice);
    if (!open.device) {
        ADD_FAILURE() << d.LastError();
        return open;
    }
    *ok = true;
    return open;
}

}  // namespace Testing
