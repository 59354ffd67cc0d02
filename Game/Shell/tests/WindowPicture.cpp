/*
 * Copies a window's pixels into a QImage over a connection opened and closed within the call. X
 * errors go to a handler that only sets a flag, and no pixels are copied once it is set. Handler
 * and flag belong to the whole process, so calls must not overlap on different threads.
 */
#include "Game/Shell/tests/WindowPicture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <cstdint>
#include <cstdlib>

namespace Game::Shell::Tests {
namespace {

// Xlib's own handler ends the process; a window that went between two requests is an
// ordinary outcome here.
bool gFailed = false;
int NoteError(Display*, XErrorEvent*) {
    gFailed = true;
    return 0;
}

// A channel of `pixel` under `mask`, scaled to 8 bits.
std::uint32_t Channel(unsigned long pixel, unsigned long mask) {
    // An empty mask would give a shift as wide as the type, which is undefined.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long top = mask >> shift;
    // With mask 0xF800 the shift is 11 and top is 31, so a field of 16 gives 16 * 255 / 31 = 131
    // and a full one 255.
    return static_cast<std::uint32_t>(((pixel & mask) >> shift) * 255 / top);
}

}  // namespace

QImage ReadWindowPicture(const std::string& display, const std::string& id) {
    const Window window = std::strtoul(id.c_str(), nullptr, 0);
    if (window == 0) return {};
    Display* x = XOpenDisplay(display.c_str());
    if (x == nullptr) return {};
    const auto previous = XSetErrorHandler(NoteError);
    gFailed = false;
    QImage picture;
    XWindowAttributes attributes{};
    // XGetImage on an unmapped window is an X error, so the state is checked first.
    if (XGetWindowAttributes(x, window, &attributes) != 0 && !gFailed &&
        attributes.map_state == IsViewable) {
        XImage* image = XGetImage(x, window, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        // Waits for errors still on their way, so that they reach NoteError before gFailed is
        // read.
        XSync(x, False);
        if (image != nullptr && !gFailed) {
            picture = QImage(image->width, image->height, QImage::Format_RGB32);
            for (int y = 0; y < image->height; ++y) {
                auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
                for (int col = 0; col < image->width; ++col) {
                    const unsigned long pixel = XGetPixel(image, col, y);
                    row[col] =
                        qRgb(Channel(pixel, image->red_mask), Channel(pixel, image->green_mask),
                             Channel(pixel, image->blue_mask));
                }
            }
        }
        if (image != nullptr) XDestroyImage(image);
    }
    XSetErrorHandler(previous);
    XCloseDisplay(x);
    return picture;
}

}  // namespace Game::Shell::Tests
