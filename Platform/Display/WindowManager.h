#pragma once
// Whether a window manager runs on the display of a window. A full-screen request is carried
// out by the window manager; without one nothing answers it, and SDL waits a tenth of a second
// for an answer before it goes on.

struct SDL_Window;

namespace Platform::Display {

// False only where it is known that none runs: an X11 display whose screen no window manager
// has claimed. True on every other video driver.
bool WindowManagerRuns(SDL_Window* window);

}  // namespace Platform::Display
