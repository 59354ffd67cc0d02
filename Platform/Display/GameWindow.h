#pragma once
// The game's one window: black, captioned, placed by the system; borderless full screen, framed
// (to be moved and resized) as a window. It exists before the display opens so that a failure
// can be reported before the screen changes; the display then turns it into the OpenGL window
// it draws in.

#include <memory>
#include <string>

#include "Base/Status.h"
#include "Platform/Display/SdlVideo.h"

struct SDL_Window;

namespace Platform::Display {

// The window for a width x height picture inside an area of areaWidth x areaHeight: the
// picture's own size when it fits, else the largest size of the same shape that does.
struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};
WindowSize FittedWindowSize(int width, int height, int areaWidth, int areaHeight);

class GameWindow {
public:
    // The depth buffer the GL window asks for: the game's usual 16-bit z-buffer. When the
    // window is exactly the picture's size the display draws straight into it, and needs its
    // depth buffer to be the one the z-buffer asked for.
    static constexpr int kDepthBits = 16;

    // Creates and shows the window; Ok() is false when SDL cannot, and Opened() then fails
    // (CannotOpen) with SDL's reason.
    explicit GameWindow(const std::string& caption);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    bool Ok() const { return window_ != nullptr; }
    const Base::Status& Opened() const { return opened_; }
    const std::string& Caption() const { return caption_; }
    SDL_Window* Handle() const { return window_; }

    // Makes the window an OpenGL window for a width x height picture, full screen on the
    // desktop or a window of its own, with a frame so that it can be moved and resized: the
    // picture's size where that fits the screen's usable area, else the largest size of the
    // picture's shape that does (see FittedWindowSize). The renderer must already be chosen
    // (see SelectRenderer in Display.h).
    bool BecomeOpenGlWindow(int width, int height, bool fullScreen, std::string* error);
    // Back to a plain, windowed, hidden state (the display mode restored).
    void LeaveFullScreen();
    bool IsFullScreen() const;
    // Full screen on the desktop, or back to the window BecomeOpenGlWindow would make (Alt+Enter
    // and F11). The window and its GL context stay the same.
    void SetFullScreen(bool fullScreen);

private:
    SdlVideo video_;
    SDL_Window* window_ = nullptr;
    // Full screen as a borderless window over the whole desktop, no window manager being
    // there to make it so.
    bool fullScreenWithoutManager_ = false;
    // The picture's size, which the window takes when it leaves full screen.
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    std::string caption_;
    Base::Status opened_;
};

}  // namespace Platform::Display
