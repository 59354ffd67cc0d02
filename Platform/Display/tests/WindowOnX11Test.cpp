// The game window on a real X server (run under Xvfb with SDL's x11 driver; elsewhere these
// skip): its GL context, and full screen with and without a window manager.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>

#include "Platform/Display/WindowManager.h"
#include "Platform/Display/X11Handles.h"
#include "testing/DisplayTestSupport.h"

// Last: Xlib defines Status and BadValue as macros, names the project's headers use.
#include <X11/Xlib.h>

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
