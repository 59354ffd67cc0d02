// The game window on a real X server (run under Xvfb with SDL's x11 driver; elsewhere these
// skip): its GL context, and full screen with and without a window manager.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>

#include "Platform/Display/WindowManager.h"
#include "Platform/Display/X11Handles.h"
#include "Platform/Icons/ProgramIcons.h"
#include "testing/DisplayTestSupport.h"

// Last: Xlib defines Status and BadValue as macros, names the project's headers use.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace {

using namespace Platform::Display;

class WindowOnX11 : public ::testing::Test {
protected:
    void SetUp() override {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver == nullptr || std::strcmp(driver, "x11") != 0) {
            GTEST_SKIP() << "not on SDL's x11 driver";
        }
    }
    SdlVideo video_;
};

TEST_F(WindowOnX11, TheWindowOfThePicturesSizeHasTheZBuffersDepthAndIsDrawnInto) {
    bool ok = false;
    Testing::OpenDisplay open = Testing::Open(640, 480, 32, &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(open.display->DrawsIntoWindow());
    EXPECT_EQ(open.display->ZBufferGlBits(), 16);
    // Of the screen's own depth: no alpha channel for a compositor to see through.
    const X11Handles x11 = X11HandlesOf(open.window->Handle());
    ASSERT_NE(x11.display, nullptr);
    XWindowAttributes attributes{};
    ASSERT_NE(XGetWindowAttributes(x11.display, x11.window, &attributes), 0);
    EXPECT_EQ(attributes.depth, DefaultDepth(x11.display, 0));
}

// The _NET_WM_ICON property of an SDL window: width, height, then ARGB pixels, one a long.
std::vector<unsigned long> NetWmIcon(SDL_Window* window) {
    const X11Handles x11 = X11HandlesOf(window);
    if (x11.display == nullptr) return {};
    XSync(x11.display, False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom icon = XInternAtom(x11.display, "_NET_WM_ICON", False);
    if (XGetWindowProperty(x11.display, x11.window, icon, 0, 1 << 20, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) != Success ||
        data == nullptr) {
        return {};
    }
    const auto* longs = reinterpret_cast<const unsigned long*>(data);
    std::vector<unsigned long> values(longs, longs + count);
    XFree(data);
    return values;
}

// The game's built-in icon, as the window manager reads it: on the first window and on the
// OpenGL window that replaces it, pixel for pixel.
TEST_F(WindowOnX11, TheWindowCarriesTheGamesIconBeforeAndAfterBecomingAGlWindow) {
    const auto icons = Platform::Icons::ProgramIcon("brassvolt");
    ASSERT_FALSE(icons.empty());
    const Platform::Icons::IconPixels& largest = icons.back();
    GameWindow window("Brassvolt");
    ASSERT_TRUE(window.Ok()) << window.Opened().text;
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "OpenGL window" : "first window");
        if (replaced) {
            std::string error;
            ASSERT_TRUE(window.BecomeOpenGlWindow(320, 240, false, &error)) << error;
        }
        const std::vector<unsigned long> icon = NetWmIcon(window.Handle());
        const auto side = static_cast<unsigned long>(largest.size);
        ASSERT_EQ(icon.size(), 2 + side * side);
        EXPECT_EQ(icon[0], side);
        EXPECT_EQ(icon[1], side);
        int opaque = 0;
        for (unsigned long i = 0; i < side * side; ++i) {
            const unsigned char* rgba = largest.rgba + 4 * i;
            const unsigned long argb = (static_cast<unsigned long>(rgba[3]) << 24) |
                                       (static_cast<unsigned long>(rgba[0]) << 16) |
                                       (static_cast<unsigned long>(rgba[1]) << 8) | rgba[2];
            if (rgba[3] == 255) ++opaque;
            // Fully transparent pixels may come back with any colour.
            if (rgba[3] != 0) {
                ASSERT_EQ(icon[2 + i] & 0xFFFFFFFFul, argb) << "pixel " << i;
            }
        }
        EXPECT_GT(opaque, static_cast<int>(side * side / 4));  // a picture, not a blank
    }
}

// A window manager claims the screen's WM_S0 selection; here a second client plays one.
TEST_F(WindowOnX11, AWindowManagerIsSeenOnlyWhileOneHoldsTheScreen) {
    GameWindow window("Brassvolt");
    ASSERT_TRUE(window.Ok()) << window.Opened().text;
    EXPECT_FALSE(WindowManagerRuns(window.Handle()));

    ::Display* manager = XOpenDisplay(nullptr);
    ASSERT_NE(manager, nullptr);
    const Window root = DefaultRootWindow(manager);
    const Window owner = XCreateSimpleWindow(manager, root, 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(manager, XInternAtom(manager, "WM_S0", False), owner, CurrentTime);
    XSync(manager, False);
    EXPECT_TRUE(WindowManagerRuns(window.Handle()));
    XCloseDisplay(manager);
    // The server lets the selection go when it has seen the client leave.
    bool gone = false;
    for (int wait = 0; wait < 500 && !gone; ++wait) {
        gone = !WindowManagerRuns(window.Handle());
        if (!gone) SDL_Delay(10);
    }
    EXPECT_TRUE(gone);
}

TEST_F(WindowOnX11, FullScreenWithoutAWindowManagerCoversTheDesktop) {
    SDL_DisplayMode desktop{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
    GameWindow window("Brassvolt");
    ASSERT_TRUE(window.Ok()) << window.Opened().text;
    std::string error;
    ASSERT_TRUE(window.BecomeOpenGlWindow(640, 480, true, &error)) << error;
    EXPECT_TRUE(window.IsFullScreen());
    int x = -1, y = -1, w = 0, h = 0;
    SDL_GetWindowPosition(window.Handle(), &x, &y);
    SDL_GetWindowSize(window.Handle(), &w, &h);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(w, desktop.w);
    EXPECT_EQ(h, desktop.h);
    window.LeaveFullScreen();
    EXPECT_FALSE(window.IsFullScreen());
}

}  // namespace
