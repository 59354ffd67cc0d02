#pragma once
// The OpenGL 3.3 core context of the game's window, and the buffer swaps of that window.
//
// On X11 the context is made through GLX with a frame buffer configuration chosen here: one
// whose depth buffer has exactly the bits the display asks for, so that the display can draw
// straight into the window (GLX itself hands out its deepest depth buffer, and through EGL
// the software rasteriser presents a frame far more slowly). The window must then be created
// with that configuration's X visual: WindowVisual gives it. Where that cannot be had (another
// video driver, no such configuration, no GLX) the context is SDL's.

#include <memory>
#include <string>

struct SDL_Window;

namespace Platform::Display {

class WindowGlContext {
public:
    // The X visual a GL window on the display of `existing` must be created with for a context
    // whose depth buffer has exactly `depthBits` bits and no stencil; empty when the context
    // will be SDL's (SDL then chooses the visual).
    static std::string WindowVisual(SDL_Window* existing, int depthBits);

    // Makes the context of `window` (created with WindowVisual's visual when it gave one) and
    // makes it current; null with *error set when no context could be made.
    static std::unique_ptr<WindowGlContext> Create(SDL_Window* window, int depthBits,
                                                   std::string* error);

    virtual ~WindowGlContext() = default;
    WindowGlContext(const WindowGlContext&) = delete;
    WindowGlContext& operator=(const WindowGlContext&) = delete;

    // Whether the context is current on this thread.
    virtual bool IsCurrent() const = 0;
    // Makes it current on its window, which must still exist.
    virtual bool MakeCurrent() = 0;
    virtual void SwapBuffers() = 0;
    // 0: swaps do not wait for the display's refresh, 1: they do. Drivers may refuse; the
    // swaps then work without the wait.
    virtual void SetSwapInterval(int interval) = 0;

protected:
    WindowGlContext() = default;
};

}  // namespace Platform::Display
