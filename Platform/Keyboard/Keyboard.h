#pragma once
// The system keyboard as the game reads it: 256 bytes indexed by DirectInput code, 0x80 for
// a key held down and 0 otherwise. The state is what SDL knew at the last event pump, so the
// caller pumps window messages (the main loop does once per pass) before refreshing.
//
// A state read now and then misses a tap that went down and up between two reads, so the
// keyboard also counts SDL's key-down events per key as they arrive, and each refresh hands
// over the count since the one before.

#include <array>
#include <cstdint>
#include <mutex>

union SDL_Event;

namespace Platform::Keyboard {

using KeyState = std::array<std::uint8_t, 256>;

// Builds the DirectInput-code state from SDL's scan-code state array (as SDL_GetKeyboardState
// returns it, `count` entries).
KeyState KeyStateFromSdl(const std::uint8_t* sdlState, int count);

class Keyboard {
public:
    Keyboard();
    ~Keyboard();
    // SDL holds the address of the keyboard while it counts.
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // Reads SDL's current keyboard state into the 256-byte array and takes over the key-down
    // events counted since the last refresh. Needs SDL's video subsystem for the state;
    // without it only the keys SDL's events said are down read as down.
    void Refresh();

    const KeyState& State() const { return state_; }
    bool IsDown(std::uint8_t dikCode) const { return (state_[dikCode] & 0x80) != 0; }
    // Key-down events of the key between the last two refreshes (the system's own repeat
    // of a held key not counted); a tap that has already ended still counts.
    int Presses(std::uint8_t dikCode) const { return presses_[dikCode]; }
    bool WentDown(std::uint8_t dikCode) const { return presses_[dikCode] > 0; }
    // True when a key has gone down since the last refresh (the next refresh hands it over):
    // a caller that refreshes on a timer can answer a fresh press at once.
    bool PressWaiting();

    // Every key held now reads as up, with no presses, until it has been let go or pressed
    // anew: a key held while the game changes what the keys do acts only in the mode it was
    // pressed for. Presses counted so far are dropped.
    void IgnoreHeldKeys();

private:
    static int OnEvent(void* self, SDL_Event* event);
    void Count(const SDL_Event& event);
    // What is held now: SDL's state, and what its key events said (the events pushed by a
    // program reach the events but not SDL's state).
    KeyState Held();
    void Watch();

    KeyState state_{};
    std::array<int, 256> presses_{};

    std::mutex mutex_;  // SDL may push events from another thread
    std::array<int, 256> counted_{};
    std::array<bool, 256> heldByEvents_{};
    std::array<bool, 256> ignored_{};
};

}  // namespace Platform::Keyboard
