/*
 * Judges from three environment variables whether Qt could open a window, without starting Qt. The
 * platform named in QT_QPA_PLATFORM decides which display is needed; when none is named,
 * WAYLAND_DISPLAY being set is enough, and DISPLAY is turned to only without it. An X display is
 * tried with a real connection in builds that have xcb, while a Wayland one is checked only for
 * having a name.
 */
#include "Platform/ToolUi/ToolDisplay.h"

#include <cstdlib>
#include <string>

#ifdef BRASSVOLT_WITH_XCB
#include <xcb/xcb.h>
#endif

namespace Platform::ToolUi {

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// Connecting is the only sure test: a DISPLAY naming a server that is gone makes Qt abort
// just as a missing one does.
Base::Status XDisplayAnswers(const std::string& name) {
#ifdef BRASSVOLT_WITH_XCB
    // xcb_connect returns an object even when it fails, so the error is asked of that object and
    // it is disconnected in both cases.
    xcb_connection_t* connection = xcb_connect(name.c_str(), nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed) return {Base::StatusCode::CannotOpen, "cannot connect to X display " + name};
#else
    (void)name;
#endif
    return Base::Status::Success();
}

}  // namespace

Base::Status WindowDisplayAvailable() {
    const std::string display = Variable("DISPLAY");
    const std::string wayland = Variable("WAYLAND_DISPLAY");
    std::string platform = Variable("QT_QPA_PLATFORM");
    // Keeps the first platform without its options: "wayland;xcb" becomes "wayland". Without a
    // separator, substr gets npos and keeps the whole value.
    platform = platform.substr(0, platform.find_first_of(";:"));
    if (!platform.empty() && platform != "xcb" && platform.rfind("wayland", 0) != 0) {
        return Base::Status::Success();  // offscreen, vnc, ...: Qt itself reports their failures
    }
    if (platform == "xcb" || (platform.empty() && wayland.empty())) {
        if (display.empty()) {
            return {Base::StatusCode::CannotOpen,
                    platform == "xcb" ? "DISPLAY is not set"
                                      : "neither DISPLAY nor WAYLAND_DISPLAY is set"};
        }
        return XDisplayAnswers(display);
    }
    if (!platform.empty() && wayland.empty()) {
        return {Base::StatusCode::CannotOpen, "WAYLAND_DISPLAY is not set"};
    }
    return Base::Status::Success();
}

}  // namespace Platform::ToolUi
