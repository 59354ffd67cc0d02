#pragma once
// Keyboard input of the front end (clsInputFrontEnd.cpp: the menu's pages and settings) and
// of the game (clsInputGame.cpp), read from the 256-byte key state.
//
// A menu key acts once when it goes down, and again, as a desktop's key repeat, while it is
// held past a first delay. A key held while the game goes from the menu into a level or back
// is ignored until it is let go, so the Enter that starts a level or the Escape that leaves
// it acts only once.

#include <array>
#include <cstdint>

#include "Platform/Keyboard/KeyRepeat.h"
#include "Platform/Keyboard/Keyboard.h"

namespace Game::FrontEnd {

// A held menu key repeats at every menu poll (71 ms or more apart) once the first delay is
// over.
inline constexpr int kMenuRepeatsPerSecond = 14;

class clsInput {
public:
    bool Initialise() { return true; }
    void Terminate() {}
    // The menu's keys now, on the graphics clock, and at `nowMs` of that clock.
    void GetKeysFRONTEND();
    void GetKeysFRONTEND(std::int32_t nowMs);
    void GetKeysGAME();
    // The menu's action for the keys that act in one poll: the first of them in the menu's
    // order of priority.
    void HandleFrontEndKeys(const Platform::Keyboard::KeyState& keys);
    Platform::Keyboard::Keyboard& Keys() { return keys_; }
    // The in-game keys for one pass, from a given key state (GetKeysGAME reads the keyboard
    // and hands its state here; the benchmark hands its fixed path).
    void ApplyGameKeys(const Platform::Keyboard::KeyState& state);

private:
    Platform::Keyboard::Keyboard keys_;
    // Escape, Up, Down, Left, Right, Enter as the menu reads them.
    std::array<Platform::Keyboard::KeyRepeat, 6> menuRepeat_ =
        Platform::Keyboard::KeyRepeats<6>(kMenuRepeatsPerSecond);
    // F12 saves one screenshot per press, not one per frame while it is held.
    bool screenshotKeyHeld_ = false;
};

}  // namespace Game::FrontEnd
