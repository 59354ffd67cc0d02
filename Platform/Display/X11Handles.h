#pragma once
// The X display connection and window behind an SDL window, for the calls SDL does not make
// itself (the GL context, the window manager check).

struct SDL_Window;
struct _XDisplay;  // Xlib's Display

namespace Platform::Display {

struct X11Handles {
    _XDisplay* display = nullptr;
    unsigned long window = 0;  // an Xlib Window
};

// Empty (no display) when the window is not on SDL's x11 driver.
X11Handles X11HandlesOf(SDL_Window* window);

}  // namespace Platform::Display
