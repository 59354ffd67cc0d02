#pragma once
// Keyboard input of the front end (clsInputFrontEnd.cpp: the menu's pages and settings) and
// of the game (clsInputGame.cpp), read from the 256-byte key state.
//
// A key acts once when it goes down, and again, as a desktop's key repeat, while it is held
// past a first delay. A key held while the game goes from the menu into a level or back is
// ignored until it is let go, so the Enter that starts a level or the Escape that leaves it
// acts only once.

#include <array>
#include <cstdint>

#include "Platform/Keyboard/KeyRepeat.h"
#include "Platform/Keyboard/Keyboard.h"

namespace Game::FrontEnd {

// A held menu key repeats at every menu poll (71 ms or more apart) once the first delay is
// over; a held arrow moves the player this many cells a second.
inline constexpr int kMenuRepeatsPerSecond = 14;
inline constexpr int kPlayerCellsPerSecond = 12;

class clsInput {
public:
    bool Initialise() { return true; }
    void Terminate() {}
    // The menu's keys and the game's keys now, on the graphics clock.
    void GetKeysFRONTEND();
    void GetKeysGAME();
    // The same at `nowMs` of that clock, after a refresh of the keyboard.
    void GetKeysFRONTEND(std::int32_t nowMs);
    void GetKeysGAME(std::int32_t nowMs);
    // The menu's action for the keys that act in one poll: the first of them in the menu's
    // order of priority.
    void HandleFrontEndKeys(const Platform::Keyboard::KeyState& keys);
    Platform::Keyboard::Keyboard& Keys() { return keys_; }
    // The in-game keys as one step from a given key state: each arrow down moves one cell
    // (the benchmark hands its fixed path here).
    void ApplyGameKeys(const Platform::Keyboard::KeyState& state);

private:
    // Up, Down, Left, Right: the cells each arrow moves the player now.
    using ArrowSteps = std::array<int, 4>;
    void GameKeys(bool escape, bool screenshot, const ArrowSteps& steps);

    Platform::Keyboard::Keyboard keys_;
    // Escape, Up, Down, Left, Right, Enter as the menu reads them.
    std::array<Platform::Keyboard::KeyRepeat, 6> menuRepeat_ =
        Platform::Keyboard::KeyRepeats<6>(kMenuRepeatsPerSecond);
    std::array<Platform::Keyboard::KeyRepeat, 4> arrowRepeat_ =
        Platform::Keyboard::KeyRepeats<4>(kPlayerCellsPerSecond);
    // F12 saves one screenshot per press, not one per frame while it is held.
    bool screenshotKeyHeld_ = false;
};

}  // namespace Game::FrontEnd
