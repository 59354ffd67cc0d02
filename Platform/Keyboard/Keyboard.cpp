#include "Platform/Keyboard/Keyboard.h"

#include <SDL2/SDL.h>

#include <utility>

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

Keyboard::Keyboard() { Watch(); }

Keyboard::~Keyboard() { SDL_DelEventWatch(&Keyboard::OnEvent, this); }

// SDL forgets its event watchers whenever its event loop stops (the last user of its video
// gone, as a display change does), so the watch is made again at every refresh; taking it
// away first keeps it to one.
void Keyboard::Watch() {
    SDL_DelEventWatch(&Keyboard::OnEvent, this);
    SDL_AddEventWatch(&Keyboard::OnEvent, this);
}

int Keyboard::OnEvent(void* self, SDL_Event* event) {
    if (event->type == SDL_KEYDOWN || event->type == SDL_KEYUP) {
        static_cast<Keyboard*>(self)->Count(*event);
    }
    return 0;
}

void Keyboard::Count(const SDL_Event& event) {
    const std::uint8_t dik = DikFromSdlScancode(event.key.keysym.scancode);
    if (dik == 0) return;
    const std::lock_guard<std::mutex> lock(mutex_);
    if (event.type == SDL_KEYUP) {
        heldByEvents_[dik] = false;
        return;
    }
    // Alt+Enter switches between full screen and a window (the display sees it); the Enter
    // of it is no Enter to the game, until it is let go.
    const SDL_Scancode code = event.key.keysym.scancode;
    if ((code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) &&
        (event.key.keysym.mod & KMOD_ALT) != 0) {
        ignored_[dik] = true;
        return;
    }
    heldByEvents_[dik] = true;
    if (event.key.repeat == 0) ++counted_[dik];
}

KeyState Keyboard::Held() {
    KeyState held{};
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        int count = 0;
        const Uint8* sdlState = SDL_GetKeyboardState(&count);
        held = KeyStateFromSdl(sdlState, count);
    }
    for (std::size_t key = 0; key < held.size(); ++key) {
        if (heldByEvents_[key]) held[key] = 0x80;
    }
    return held;
}

namespace {

// The keypad's Enter and arrows (its 8, 2, 4 and 6, which are the arrows with Num Lock off)
// do what Enter and the arrow keys do: the game reads only the main keys.
constexpr std::pair<std::uint8_t, std::uint8_t> kKeypadTwins[] = {
    {DIK_NUMPADENTER, DIK_RETURN}, {DIK_NUMPAD8, DIK_UP},    {DIK_NUMPAD2, DIK_DOWN},
    {DIK_NUMPAD4, DIK_LEFT},       {DIK_NUMPAD6, DIK_RIGHT},
};

}  // namespace

void Keyboard::Refresh() {
    Watch();
    const std::lock_guard<std::mutex> lock(mutex_);
    state_ = Held();
    presses_ = counted_;
    counted_.fill(0);
    for (std::size_t key = 0; key < state_.size(); ++key) {
        if (!ignored_[key]) continue;
        // Let go, or let go and pressed again since it was set aside.
        if (state_[key] == 0 || presses_[key] > 0) {
            ignored_[key] = false;
            continue;
        }
        state_[key] = 0;
    }
    for (const auto& [keypad, main] : kKeypadTwins) {
        state_[main] |= state_[keypad];
        presses_[main] += presses_[keypad];
    }
}

bool Keyboard::PressWaiting() {
    const std::lock_guard<std::mutex> lock(mutex_);
    for (int count : counted_) {
        if (count > 0) return true;
    }
    return false;
}

void Keyboard::IgnoreHeldKeys() {
    const std::lock_guard<std::mutex> lock(mutex_);
    const KeyState held = Held();
    for (std::size_t key = 0; key < held.size(); ++key) ignored_[key] = held[key] != 0;
    counted_.fill(0);
    presses_.fill(0);
    state_.fill(0);
}

}  // namespace Platform::Keyboard
