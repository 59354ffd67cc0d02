#pragma once
// A counted hold on SDL's video subsystem: the first hold starts it, the last one stops it.

#include "Base/Status.h"

#include <cstdint>
#include <string>

namespace Platform::Display {

class SdlVideo {
public:
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }

private:
    bool ok_ = false;
    std::string error_;
};

// Whether a display is named, asked before SDL's video starts (so SDL does not go looking and
// print complaints of its own): ok when SDL_VIDEODRIVER names a driver or DISPLAY or
// WAYLAND_DISPLAY is set, otherwise CannotOpen saying that none is.
Base::Status DisplayNamed();

// With `video` held: ok when SDL is on a display, otherwise CannotOpen with the reason. SDL
// falls back to drawing off-screen when it finds no display, which is only wanted when
// SDL_VIDEODRIVER asks for it (the headless runs).
Base::Status OnADisplay(const SdlVideo& video);

// Lets SDL handle pending window messages; returns false when the user asked to close the
// game's window (or the program to quit) since the last pump.
bool PumpMessages();

// Whether Alt+Enter or F11 went down (each press once) since the last call: the player asks to
// switch between full screen and a window. PumpMessages sees the keys.
bool TakeFullScreenToggle();

// Milliseconds since SDL started (the root object's tick count).
std::uint32_t TickCount();

// The system's show-cursor function: shows or hides the mouse cursor and returns the
// display counter (>= 0 visible), counting like the system's own.
int ShowCursor(bool show);

}  // namespace Platform::Display
