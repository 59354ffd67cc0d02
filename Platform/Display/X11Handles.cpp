/*
 * Asks SDL for the native X11 display and window of an SDL window, and gives empty handles when
 * SDL cannot supply them.
 */
#include "Platform/Display/X11Handles.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace Platform::Display {

X11Handles X11HandlesOf(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads this version before it fills the struct, so it must be set first.
    SDL_VERSION(&info.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) &&
        info.subsystem == SDL_SYSWM_X11) {
        return {info.info.x11.display, info.info.x11.window};
    }
#else
    (void)window;
#endif
    return {};
}

}  // namespace Platform::Display
