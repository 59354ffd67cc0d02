/*
 * Sends made-up key presses over one X connection, opened in the constructor and closed in the
 * destructor. FocusWindow first decides which window receives the keys; Tap then sends a press and
 * a release to whatever holds the focus. Tap uses the connection unchecked, so Connected() must be
 * true before it is called.
 */
#include "bench/PlayerKeyboard.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <string>
#include <thread>

namespace Bench {

PlayerKeyboard::PlayerKeyboard(const std::string& display) {
    display_ = XOpenDisplay(display.c_str());
    if (display_ == nullptr) return;
    int event = 0, error = 0, major = 0, minor = 0;
    hasTestExtension_ = XTestQueryExtension(display_, &event, &error, &major, &minor) != 0;
}

PlayerKeyboard::~PlayerKeyboard() {
    if (display_ != nullptr) XCloseDisplay(display_);
}

bool PlayerKeyboard::FocusWindow(const std::string& name) {
    if (display_ == nullptr) return false;
    Window root = 0, parent = 0, found = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) {
        return false;
    }
    // Children come bottom to top: the last match is the one on top.
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        XTextProperty title;
        // SDL names its windows in UTF-8, which XFetchName passes over.
        if (XGetWindowAttributes(display_, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable && XGetWMName(display_, children[i], &title) != 0) {
            // Format 8 means the title is made of bytes, so nitems is its length in bytes.
            if (title.format == 8 && title.value != nullptr &&
                name == std::string(reinterpret_cast<const char*>(title.value), title.nitems)) {
                found = children[i];
            }
            if (title.value != nullptr) XFree(title.value);
        }
    }
    if (children != nullptr) XFree(children);
    if (found == 0) return false;
    // X answers a focus request for an unviewable window with an error, hence the IsViewable test
    // above.
    XSetInputFocus(display_, found, RevertToPointerRoot, CurrentTime);
    // Waits until the server has taken the request, so that a Tap after this return goes to the
    // new window.
    XSync(display_, False);
    return true;
}

std::int64_t PlayerKeyboard::Tap(const char* keysym, std::chrono::milliseconds held) {
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysym));
    const auto pressed = std::chrono::steady_clock::now();
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    // Xlib buffers requests: without this the press would leave together with the release and
    // `held` would not separate them.
    XSync(display_, False);
    std::this_thread::sleep_for(held);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XSync(display_, False);
    return std::chrono::duration_cast<std::chrono::nanoseconds>(pressed.time_since_epoch()).count();
}

}  // namespace Bench
