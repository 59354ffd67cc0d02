/*
 * Swaps in a counting X error handler for a trap's lifetime, syncing so each error meets the
 * intended handler.
 */
#include "Platform/Display/XErrorTrap.h"

#include <X11/Xlib.h>

namespace Platform::Display {
namespace {

int gXErrors = 0;
int CountXError(::Display*, XErrorEvent*) {
    ++gXErrors;
    return 0;
}

}  // namespace

XErrorTrap::XErrorTrap(_XDisplay* display) : display_(display) {
    // Errors from earlier requests still go to the previous handler.
    XSync(display_, False);
    gXErrors = 0;
    previous_ = reinterpret_cast<void (*)()>(XSetErrorHandler(CountXError));
}

XErrorTrap::~XErrorTrap() {
    // Brings in late errors while CountXError is still installed.
    XSync(display_, False);
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(previous_));
}

bool XErrorTrap::Failed() {
    XSync(display_, False);
    return gXErrors != 0;
}

}  // namespace Platform::Display
