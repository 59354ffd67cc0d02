#pragma once
// The off-screen picture shown scaled in the game's window by the X server itself (the Render
// extension), for the software rasteriser: scaling on the X server costs the game's frame
// only the read-back of the picture into shared memory, where a scaling copy drawn by the
// rasteriser costs a draw of the whole window. Frames go through two shared images in turn,
// so that the game waits for the server only when it falls two frames behind. A 16-bit picture
// is read as its raw pixels, for a fraction of GL's converting read, and widened as GL's
// read-back widens them: by the server, or here. Where the server has no shared memory or no
// Render, or the window is not on X11, Create gives null and the display scales with GL.

#include <memory>

struct SDL_Window;

namespace Platform::Display {

class X11ScaledPresent {
public:
    // Where 16-bit pixels are widened to the window's 8-bit channels.
    enum class Widening {
        ByTheServerWherePossible,  // where it has 16-bit pixmaps and widens them as GL does
        Here,                      // always here (as where the server cannot)
    };
    // For a width x height picture of `bits` (16: RGB565, 32: 8-bit channels) shown in `window`
    // (a GL window on SDL's x11 driver whose visual is 24-bit TrueColor in 32-bit pixels), the
    // window's GL context current; null where that cannot be had.
    static std::unique_ptr<X11ScaledPresent> Create(
        SDL_Window* window, int width, int height, int bits,
        Widening widening = Widening::ByTheServerWherePossible);
    virtual ~X11ScaledPresent() = default;
    X11ScaledPresent(const X11ScaledPresent&) = delete;
    X11ScaledPresent& operator=(const X11ScaledPresent&) = delete;

    // Reads the picture from the GL framebuffer `framebuffer` (the context current) and shows
    // it in the window of windowWidth x windowHeight, scaled to fit with its shape kept,
    // bilinear as GL's scaling copy (copied as it is at its own size), the rest black. False when
    // the X server refused, with nothing shown.
    virtual bool Present(unsigned framebuffer, int windowWidth, int windowHeight) = 0;

protected:
    X11ScaledPresent() = default;
};

}  // namespace Platform::Display
