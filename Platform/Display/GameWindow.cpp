#include "Platform/Display/GameWindow.h"

#include <SDL2/SDL.h>

#include <span>

#include "Platform/Display/DriverPin.h"
#include "Platform/Display/GlCheck.h"
#include "Platform/Display/WindowGlContext.h"
#include "Platform/Display/WindowManager.h"
#include "Platform/Icons/ProgramIcons.h"

namespace Platform::Display {

namespace {

// The game's icon on its window, for the title bar and the task list (on X11 SDL sets
// _NET_WM_ICON). SDL takes one picture, so the largest built-in one; the window manager
// scales it.
void ShowGameIcon(SDL_Window* window) {
    const std::span<const Icons::IconPixels> icons = Icons::ProgramIcon("brassvolt");
    if (window == nullptr || icons.empty()) return;
    const Icons::IconPixels& largest = icons.back();
    // SDL only reads the pixels while it sets the icon.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<unsigned char*>(largest.rgba), largest.size, largest.size, 32, largest.size * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;  // the window is the same without its icon
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace

GameWindow::GameWindow(const std::string& caption) : caption_(caption) {
    if (!video_.Ok()) {
        opened_ = {Base::StatusCode::CannotOpen, video_.Error()};
        return;
    }
    window_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               640, 480, SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    if (window_ == nullptr) {
        opened_ = {Base::StatusCode::CannotOpen, SdlErrorText("game window")};
        return;
    }
    ShowGameIcon(window_);
    // Black until the first frame arrives. Painted through X itself: SDL would otherwise back
    // the surface with a GL renderer of its own, loading the GL driver and building a context
    // for a window that the display replaces moments later.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        SDL_UpdateWindowSurface(window_);
    }
}

GameWindow::~GameWindow() {
    // SDL may have loaded a GL driver for the window; it would unload it here.
    PinLoadedGlDriver();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

bool GameWindow::BecomeOpenGlWindow(int width, int height, bool fullScreen, std::string* error) {
    if (!video_.Ok()) return Fail(error, video_.Error());
    // A window is made for OpenGL at creation, so the plain one is replaced.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kDepthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    // Full screen starts out covering the desktop as well: without a window manager to
    // carry out the full-screen request the window would otherwise stay W x H while SDL
    // reports the desktop's size for it.
    int x = SDL_WINDOWPOS_UNDEFINED, y = SDL_WINDOWPOS_UNDEFINED;
    SDL_DisplayMode desktop{};
    const bool coversDesktop = fullScreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0;
    if (coversDesktop) {
        x = 0;
        y = 0;
        width = desktop.w;
        height = desktop.h;
    }
    // With no window manager the borderless window covering the desktop is the full screen
    // already, and asking for it would only wait for an answer that cannot come.
    const bool withoutManager = coversDesktop && !WindowManagerRuns(window_);
    if (fullScreen && !withoutManager) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // On X11 the context's configuration decides the window's visual (see WindowGlContext).
    const std::string visual = WindowGlContext::WindowVisual(window_, kDepthBits);
    if (!visual.empty()) SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, visual.c_str());
    SDL_Window* replacement = SDL_CreateWindow(caption_.c_str(), x, y, width, height, flags);
    if (!visual.empty()) SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, "");
    if (replacement == nullptr) return Fail(error, SdlErrorText("OpenGL window"));
    PinLoadedGlDriver();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = replacement;
    ShowGameIcon(window_);
    fullScreenWithoutManager_ = withoutManager;
    return true;
}

void GameWindow::LeaveFullScreen() {
    if (window_ == nullptr) return;
    fullScreenWithoutManager_ = false;
    SDL_SetWindowFullscreen(window_, 0);
    SDL_HideWindow(window_);
}

bool GameWindow::IsFullScreen() const {
    return window_ != nullptr && (fullScreenWithoutManager_ ||
                                  (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0);
}

}  // namespace Platform::Display
