// The game window on a real X server (run under Xvfb with SDL's x11 driver; elsewhere these
// skip): its GL context, and full screen with and without a window manager.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>
#include <tuple>
#include <vector>

#include "Platform/Display/WindowManager.h"
#include "Platform/Display/X11ScaledPresent.h"
#include "Platform/Display/X11Handles.h"
#include "Platform/Icons/ProgramIcons.h"
#include "testing/DisplayTestSupport.h"

// Last: Xlib defines Status and BadValue as macros, names the project's headers use.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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

// What SDL says of the window: where it is and how large.
SDL_Rect Placement(SDL_Window* window) {
    SDL_Rect r{};
    SDL_GetWindowPosition(window, &r.x, &r.y);
    SDL_GetWindowSize(window, &r.w, &r.h);
    return r;
}

// Lets the X server carry out what was asked of the window, and SDL hear of it.
void Settle() {
    for (int pass = 0; pass < 10; ++pass) {
        PumpMessages();
        SDL_Delay(10);
    }
}

// A picture larger than the screen opens as the largest window of its shape that fits.
TEST_F(WindowOnX11, AWindowLargerThanTheScreenIsFittedInsideIt) {
    SDL_Rect screen{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &screen), 0) << SDL_GetError();
    GameWindow window("Brassvolt");
    ASSERT_TRUE(window.Ok()) << window.Opened().text;
    std::string error;
    const int width = screen.w * 2, height = screen.w * 3 / 2;  // 4:3, past both edges
    ASSERT_TRUE(window.BecomeOpenGlWindow(width, height, false, &error)) << error;
    Settle();
    const SDL_Rect r = Placement(window.Handle());
    EXPECT_FALSE(window.IsFullScreen());
    EXPECT_GE(r.x, screen.x);
    EXPECT_GE(r.y, screen.y);
    EXPECT_LE(r.x + r.w, screen.x + screen.w);
    EXPECT_LE(r.y + r.h, screen.y + screen.h);
    const WindowSize fitted = FittedWindowSize(width, height, screen.w, screen.h);
    EXPECT_EQ(r.w, fitted.width);
    EXPECT_EQ(r.h, fitted.height);
    EXPECT_TRUE(SDL_GetWindowFlags(window.Handle()) & SDL_WINDOW_RESIZABLE);
}

// Alt+Enter and F11 switch the same window and context between full screen and a window.
TEST_F(WindowOnX11, FullScreenAndBackKeepsTheWindowAndItsSize) {
    SDL_DisplayMode desktop{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
    GameWindow window("Brassvolt");
    ASSERT_TRUE(window.Ok()) << window.Opened().text;
    std::string error;
    ASSERT_TRUE(window.BecomeOpenGlWindow(320, 240, false, &error)) << error;
    SDL_Window* handle = window.Handle();
    window.SetFullScreen(true);
    Settle();
    EXPECT_TRUE(window.IsFullScreen());
    SDL_Rect r = Placement(handle);
    EXPECT_EQ(r.w, desktop.w);
    EXPECT_EQ(r.h, desktop.h);
    window.SetFullScreen(false);
    Settle();
    EXPECT_FALSE(window.IsFullScreen());
    r = Placement(handle);
    EXPECT_EQ(r.w, 320);
    EXPECT_EQ(r.h, 240);
    EXPECT_EQ(window.Handle(), handle);
}

// What the X server shows in the window, as 0x00RRGGBB rows from the top.
std::vector<std::uint32_t> Shown(SDL_Window* window, int* width, int* height) {
    const X11Handles x11 = X11HandlesOf(window);
    XSync(x11.display, False);
    XWindowAttributes attributes{};
    XGetWindowAttributes(x11.display, x11.window, &attributes);
    *width = attributes.width;
    *height = attributes.height;
    XImage* image = XGetImage(x11.display, x11.window, 0, 0, static_cast<unsigned>(*width),
                              static_cast<unsigned>(*height), AllPlanes, ZPixmap);
    std::vector<std::uint32_t> pixels;
    if (image == nullptr) return pixels;
    for (int y = 0; y < *height; ++y) {
        for (int x = 0; x < *width; ++x) {
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu);
        }
    }
    XDestroyImage(image);
    return pixels;
}

// The ways the software rasteriser's 96 x 64 picture is shown by the X server, and how far
// apart its channels and GL's copy's may be (see below).
const struct ServerWay {
    const char* name;
    int depth;
    bool windowed;
    int worst;
} kServerWays[] = {{"32 bits scaled full screen", 32, false, 4},
                   {"16 bits in a window of its size", 16, true, 1},
                   {"16 bits scaled full screen", 16, false, 4}};

// Opens the way's 96 x 64 display, the choice of a window left as the other tests have it.
Testing::OpenDisplay OpenWay(const ServerWay& way, bool* ok) {
    Testing::OpenDisplay open = Testing::Open(96, 64, way.depth, ok, 16, way.windowed);
    SetWindowedDisplay(true);
    return open;
}

// Stripes and a gouraud triangle over 96 x 64: edges and gradients for the filters to differ
// on. False where a step failed.
bool DrawStripesAndATriangle(Device& device) {
    std::vector<TLVertex> v;
    for (int i = 0; i < 12; ++i) {
        const float x = static_cast<float>(i * 8);
        const Color c = i % 2 ? 0xFFFFFFFFu : 0xFF2040C0u;
        for (auto [px, py] : {std::pair{x, 0.0f},
                              {x + 8, 0.0f},
                              {x, 30.0f},
                              {x + 8, 0.0f},
                              {x + 8, 30.0f},
                              {x, 30.0f}}) {
            v.push_back(TLVertex{px, py, 0.5f, 1.0f, c, 0, 0, 0});
        }
    }
    for (auto [px, py, c] : {std::tuple{0.0f, 32.0f, 0xFFFF0000u},
                             {95.0f, 40.0f, 0xFF00FF00u},
                             {40.0f, 63.0f, 0xFF0000FFu}}) {
        v.push_back(TLVertex{px, py, 0.5f, 1.0f, c, 0, 0, 0});
    }
    return device.SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE) &&
           device.Clear({{0, 0, 96, 64}}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF183050, 1.0f,
                        0) &&
           device.BeginScene() &&
           device.DrawPrimitive(D3DPT_TRIANGLELIST, kFvfTLVertex, v.data(),
                                static_cast<int>(v.size()), 0) &&
           device.EndScene();
}

// The software rasteriser's picture shown by the X server (scaled full screen, or a 16-bit
// one at its own size) is the one GL's copy shows (the copy is used when the flip waits for the
// retrace), within rounding; at its own size it is exactly the frame read back.
TEST_F(WindowOnX11, TheServerShowsThePictureAsGlsCopyDoes) {
    for (const ServerWay& way : kServerWays) {
        SCOPED_TRACE(way.name);
        bool ok = false;
        Testing::OpenDisplay open = OpenWay(way, &ok);
        ASSERT_TRUE(ok);
        ASSERT_FALSE(open.display->DrawsIntoWindow());
        std::vector<std::uint32_t> shown[2];
        Frame frame;
        int width = 0, height = 0;
        for (int by = 0; by < 2; ++by) {
            ASSERT_TRUE(DrawStripesAndATriangle(*open.device));
            if (by == 0) frame = open.display->ReadBackBuffer();
            ASSERT_TRUE(open.display->Flip(by == 0 ? DDFLIP_NOVSYNC : DDFLIP_WAIT));
            EXPECT_EQ(open.display->ScaledByServer(), by == 0);
            shown[by] = Shown(open.window->Handle(), &width, &height);
            ASSERT_EQ(shown[by].size(), static_cast<std::size_t>(width) * height);
        }
        int worst = 0;
        std::size_t picture = 0;
        for (std::size_t i = 0; i < shown[0].size(); ++i) {
            for (int shift : {0, 8, 16}) {
                const int a = static_cast<int>((shown[0][i] >> shift) & 0xFF);
                const int b = static_cast<int>((shown[1][i] >> shift) & 0xFF);
                worst = std::max(worst, std::abs(a - b));
            }
            picture += shown[0][i] != 0;
        }
        // Scaled, the server weighs its two samples a side in 128ths, GL more finely; GL's copy
        // widens 16-bit channels a little otherwise than its read-back does.
        EXPECT_LE(worst, way.worst) << "channels apart at most";
        if (way.windowed) {
            EXPECT_EQ(shown[0], frame.pixels) << "the server shows the frame";
        }
        EXPECT_GT(picture, shown[0].size() / 2) << "the picture fills the window's width";
    }
}

// Frame after frame through the X server (two memories take turns, the server still busy with
// the last frame while the next is read out): each shows its own colours, never an older
// frame's, at its own size exactly as read back, scaled as well for an even colour.
TEST_F(WindowOnX11, EachFrameTheServerShowsIsTheLastOneDrawn) {
    const Color colours[] = {0xFF183050, 0xFFE0A010, 0xFF10C0F0, 0xFF808080, 0xFF000000};
    for (const ServerWay& way : kServerWays) {
        SCOPED_TRACE(way.name);
        bool ok = false;
        Testing::OpenDisplay open = OpenWay(way, &ok);
        ASSERT_TRUE(ok);
        for (int round = 0; round < 2; ++round) {
            for (const Color colour : colours) {
                SCOPED_TRACE(colour);
                ASSERT_TRUE(open.device->Clear({{0, 0, 96, 64}}, D3DCLEAR_TARGET, colour, 1.0f, 0));
                const Frame frame = open.display->ReadBackBuffer();
                ASSERT_TRUE(open.display->Flip(DDFLIP_NOVSYNC));
                ASSERT_TRUE(open.display->ScaledByServer());
                int width = 0, height = 0;
                const std::vector<std::uint32_t> shown =
                    Shown(open.window->Handle(), &width, &height);
                ASSERT_EQ(shown.size(), static_cast<std::size_t>(width) * height);
                if (way.windowed) {
                    EXPECT_EQ(shown, frame.pixels);
                } else {
                    // The middle of the screen, inside the picture whatever its bars.
                    EXPECT_EQ(shown[static_cast<std::size_t>(height / 2) * width + width / 2],
                              frame.At(48, 32));
                }
            }
        }
    }
}

// Where the server cannot widen 16-bit pixels itself they are widened here: the window shows
// the same bytes either way, at its own size the frame read back.
TEST_F(WindowOnX11, SixteenBitPixelsWidenedHereShowAsTheServerWidensThem) {
    for (const ServerWay& way : kServerWays) {
        if (way.depth != 16) continue;
        SCOPED_TRACE(way.name);
        bool ok = false;
        Testing::OpenDisplay open = OpenWay(way, &ok);
        ASSERT_TRUE(ok);
        ASSERT_TRUE(DrawStripesAndATriangle(*open.device));
        const Frame frame = open.display->ReadBackBuffer();
        // The read-back leaves the target bound; it keeps the frame after the flip.
        GLint target = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
        ASSERT_TRUE(open.display->Flip(DDFLIP_NOVSYNC));
        ASSERT_TRUE(open.display->ScaledByServer());
        int width = 0, height = 0;
        const std::vector<std::uint32_t> byServer = Shown(open.window->Handle(), &width, &height);
        auto here = X11ScaledPresent::Create(open.window->Handle(), 96, 64, 16,
                                             X11ScaledPresent::Widening::Here);
        ASSERT_NE(here, nullptr);
        ASSERT_TRUE(here->Present(static_cast<unsigned>(target), width, height));
        const std::vector<std::uint32_t> widenedHere =
            Shown(open.window->Handle(), &width, &height);
        EXPECT_EQ(widenedHere, byServer);
        if (way.windowed) {
            EXPECT_EQ(widenedHere, frame.pixels);
        }
    }
}

}  // namespace
