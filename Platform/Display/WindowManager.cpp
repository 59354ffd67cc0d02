#include "Platform/Display/WindowManager.h"

#include <SDL2/SDL.h>

#include <string>

#include "Platform/Display/X11Handles.h"

#if defined(SDL_VIDEO_DRIVER_X11) && defined(BRASSVOLT_WITH_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#define BRASSVOLT_X11_WM_CHECK 1
#endif

namespace Platform::Display {

bool WindowManagerRuns(SDL_Window* window) {
#ifdef BRASSVOLT_X11_WM_CHECK
    ::Display* display = X11HandlesOf(window).display;
    if (display == nullptr) return true;
    const int screen = DefaultScreen(display);
    // A window manager of the ICCCM owns the screen's WM_Sn selection; one of the EWMH names
    // its check window on the root window. Either is enough.
    const std::string selection = "WM_S" + std::to_string(screen);
    const Atom owned = XInternAtom(display, selection.c_str(), True);
    if (owned != None && XGetSelectionOwner(display, owned) != None) return true;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool named =
        XGetWindowProperty(display, RootWindow(display, screen), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success &&
        type == XA_WINDOW && count == 1;
    if (data != nullptr) XFree(data);
    return named;
#else
    (void)window;
    return true;
#endif
}

}  // namespace Platform::Display
