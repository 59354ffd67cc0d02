#include "Platform/Display/GameWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <span>

#include "Platform/Display/DriverPin.h"
#include "Platform/Display/GlCheck.h"
#include "Platform/Display/WindowGlContext.h"
#include "Platform/Display/WindowManager.h"
#include "Platform/Icons/ProgramIcons.h"

namespace Platform::Display {

WindowSize FittedWindowSize(int width, int height, int areaWidth, int areaHeight) {
    if (width <= 0 || height <= 0 || areaWidth <= 0 || areaHeight <= 0) return {width, height};
    if (width <= areaWidth && height <= areaHeight) return {width, height};
    // The side that limits decides; the other follows, rounded down so it stays inside.
    if (static_cast<long long>(areaWidth) * height <= static_cast<long long>(areaHeight) * width) {
        const auto fitted = static_cast<int>(static_cast<long long>(areaWidth) * height / width);
        return {areaWidth, std::max(fitted, 1)};
    }
    const auto fitted = static_cast<int>(static_cast<long long>(areaHeight) * width / height);
    return {std::max(fitted, 1), areaHeight};
}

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

// The screen's area that windows may use (less panels and docks where the system says so).
SDL_Rect UsableArea(SDL_Window* window) {
    const int index = window != nullptr ? std::max(SDL_GetWindowDisplayIndex(window), 0) : 0;
    SDL_Rect area{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(index, &area) != 0) SDL_GetDisplayBounds(index, &area);
    return area;
}

// Shrinks a framed window whose frame takes it past the usable area, keeping the picture's
// shape, and moves it inside. The frame is known only once the window manager has framed it.
void KeepInside(SDL_Window* window, int pictureWidth, int pictureHeight) {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) {
        top = left = bottom = right = 0;
    }
    const SDL_Rect area = UsableArea(window);
    const WindowSize size =
        FittedWindowSize(pictureWidth, pictureHeight, area.w - left - right, area.h - top - bottom);
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (width != size.width || height != size.height) {
        SDL_SetWindowSize(window, size.width, size.height);
    }
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    const int insideX =
        std::clamp(x, area.x + left, std::max(area.x + left, area.x + area.w - right - size.width));
    const int insideY =
        std::clamp(y, area.y + top, std::max(area.y + top, area.y + area.h - bottom - size.height));
    if (insideX != x || insideY != y) SDL_SetWindowPosition(window, insideX, insideY);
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
    // A window is made for OpenGL at creation, so the plain one is replaced. Full screen it
    // has no frame; a window has one, to be moved and resized by.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    if (fullScreen) flags |= SDL_WINDOW_BORDERLESS;
    pictureWidth_ = width;
    pictureHeight_ = height;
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
    } else if (!fullScreen) {
        const SDL_Rect area = UsableArea(window_);
        const WindowSize size = FittedWindowSize(width, height, area.w, area.h);
        width = size.width;
        height = size.height;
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
    if (!fullScreen) KeepInside(window_, pictureWidth_, pictureHeight_);
    return true;
}

void GameWindow::SetFullScreen(bool fullScreen) {
    if (window_ == nullptr || fullScreen == IsFullScreen()) return;
    if (fullScreen) {
        SDL_SetWindowBordered(window_, SDL_FALSE);
        if (WindowManagerRuns(window_)) {
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
            return;
        }
        // As BecomeOpenGlWindow does without a window manager: the desktop covered.
        SDL_DisplayMode desktop{};
        if (SDL_GetDesktopDisplayMode(std::max(SDL_GetWindowDisplayIndex(window_), 0), &desktop) !=
            0) {
            return;
        }
        SDL_SetWindowPosition(window_, 0, 0);
        SDL_SetWindowSize(window_, desktop.w, desktop.h);
        fullScreenWithoutManager_ = true;
        return;
    }
    if (fullScreenWithoutManager_) {
        fullScreenWithoutManager_ = false;
    } else {
        SDL_SetWindowFullscreen(window_, 0);
    }
    SDL_SetWindowBordered(window_, SDL_TRUE);
    const SDL_Rect area = UsableArea(window_);
    const WindowSize size = FittedWindowSize(pictureWidth_, pictureHeight_, area.w, area.h);
    SDL_SetWindowSize(window_, size.width, size.height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    KeepInside(window_, pictureWidth_, pictureHeight_);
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
