#pragma once
// The system keyboard as the game reads it: 256 bytes indexed by DirectInput code, 0x80 for
// a key held down and 0 otherwise. The state is what SDL knew at the last event pump, so the
// caller pumps window messages (the main loop does once per pass) before refreshing.

#include <array>
#include <cstdint>

namespace Platform::Keyboard {

using KeyState = std::array<std::uint8_t, 256>;

// Builds the DirectInput-code state from SDL's scan-code state array (as SDL_GetKeyboardState
// returns it, `count` entries).
KeyState KeyStateFromSdl(const std::uint8_t* sdlState, int count);

class Keyboard {
public:
    // Reads SDL's current keyboard state into the 256-byte array. Needs SDL's video
    // subsystem; without it every key reads as up.
    void Refresh();

    const KeyState& State() const { return state_; }
    bool IsDown(std::uint8_t dikCode) const { return (state_[dikCode] & 0x80) != 0; }

private:
    KeyState state_{};
};

}  // namespace Platform::Keyboard
