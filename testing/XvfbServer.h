#pragma once
// An X server of a test's or a benchmark's own: what runs on it never shares the screen with
// a desktop or another run, and every run sees the same screen size.

#include <sys/types.h>

#include <string>

namespace Testing {

class XvfbServer {
public:
    // Starts Xvfb with one screen of `screen` ("640x480x24") on a display number it picks
    // itself; Display() is empty when the server did not start.
    explicit XvfbServer(const std::string& screen);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N", for DISPLAY.
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = 0;
    std::string display_;
};

}  // namespace Testing
