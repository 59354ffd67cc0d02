/*
 * Holds SDL's video, timer and event subsystems while an SdlVideo lives, and boils SDL's event
 * queue down to the answers a game loop needs. PumpMessages empties the queue; a full-screen key
 * it meets is kept in a file-wide flag until TakeFullScreenToggle collects it. The cursor counter
 * is file-wide as well, so both outlast any single SdlVideo.
 */
#include "Platform/Display/SdlVideo.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

#include "Platform/Display/DriverPin.h"
#include "Platform/Display/GlCheck.h"

namespace Platform::Display {
namespace {
int gCursorCounter = 0;
bool gFullScreenToggle = false;

bool IsFullScreenToggle(const SDL_KeyboardEvent& key) {
    // A held key sends repeated key-down events; skipping them makes one press one request.
    if (key.repeat != 0) return false;
    const SDL_Scancode code = key.keysym.scancode;
    if (code == SDL_SCANCODE_F11) return true;
    return (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) &&
           (key.keysym.mod & KMOD_ALT) != 0;
}
}  // namespace

SdlVideo::SdlVideo() {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        error_ = SdlErrorText("SDL video");
        return;
    }
    ok_ = true;
}

SdlVideo::~SdlVideo() {
    // A failed start took no hold, so there is none to give back.
    if (!ok_) return;
    // Whatever driver this session loaded stays, so SDL's shutdown cannot unload it.
    PinLoadedGlDriver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS);
}

Base::Status DisplayNamed() {
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return Base::Status::Success();
    }
    return {Base::StatusCode::CannotOpen, "neither DISPLAY nor WAYLAND_DISPLAY is set"};
}

Base::Status OnADisplay(const SdlVideo& video) {
    if (!video.Ok()) return {Base::StatusCode::CannotOpen, video.Error()};
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return {Base::StatusCode::CannotOpen, "SDL has no video driver"};
    const std::string current = driver;
    if (current != "offscreen" && current != "dummy") return Base::Status::Success();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // The hint may be a comma-separated list of drivers, so the current one is searched for within
    // it.
    if (asked != nullptr && std::string(asked).find(current) != std::string::npos) {
        return Base::Status::Success();
    }
    return {Base::StatusCode::CannotOpen,
            "SDL found none and fell back to its " + current + " driver"};
}

bool PumpMessages() {
    // Without the event subsystem there is no queue and nobody can have asked to close, so the
    // caller carries on.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return true;
    bool keepGoing = true;
    SDL_Event event;
    // The loop goes on after a close request, so a full-screen key queued behind it is still
    // noticed.
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) keepGoing = false;
        if (event.type == SDL_KEYDOWN && IsFullScreenToggle(event.key)) gFullScreenToggle = true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
            keepGoing = false;
        }
    }
    return keepGoing;
}

bool TakeFullScreenToggle() {
    const bool asked = gFullScreenToggle;
    gFullScreenToggle = false;
    return asked;
}

std::uint32_t TickCount() {
    // Lets the tick count be asked for before any SdlVideo exists.
    if (SDL_WasInit(SDL_INIT_TIMER) == 0) SDL_InitSubSystem(SDL_INIT_TIMER);
    return SDL_GetTicks();
}

int ShowCursor(bool show) {
    // Hides and shows must balance: from 0, two hides give -2, and one show gives -1, which is
    // still hidden.
    gCursorCounter += show ? 1 : -1;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        SDL_ShowCursor(gCursorCounter >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return gCursorCounter;
}

}  // namespace Platform::Display
