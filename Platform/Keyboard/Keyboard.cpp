#include "Platform/Keyboard/Keyboard.h"

#include <SDL2/SDL.h>

#include "Platform/Keyboard/DirectInputCodes.h"

namespace Platform::Keyboard {

KeyState KeyStateFromSdl(const std::uint8_t* sdlState, int count) {
    KeyState state{};
    if (sdlState == nullptr) return state;
    for (int scancode = 0; scancode < count; ++scancode) {
        if (sdlState[scancode] == 0) continue;
        const std::uint8_t dik = DikFromSdlScancode(scancode);
        if (dik != 0) state[dik] = 0x80;
    }
    return state;
}

void Keyboard::Refresh() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        state_ = KeyState{};
        return;
    }
    int count = 0;
    const Uint8* sdlState = SDL_GetKeyboardState(&count);
    state_ = KeyStateFromSdl(sdlState, count);
}

}  // namespace Platform::Keyboard
