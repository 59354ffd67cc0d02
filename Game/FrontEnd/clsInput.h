#pragma once
// Keyboard input of the front end and of the game, read from the 256-byte key state.
// The front end reads Escape (leave the game); the game reads Escape (back to the front
// end). The menu's own keys come with the menu pages.

#include "Keyboard/Keyboard.h"

namespace frontend {

class clsInput {
public:
    bool Initialise() { return true; }
    void Terminate() {}
    void GetKeysFRONTEND();
    void GetKeysGAME();
    keyboard::Keyboard& Keys() { return keys_; }
    // The in-game keys for one pass, from a given key state (GetKeysGAME reads the keyboard
    // and hands its state here; the benchmark hands its fixed path).
    void ApplyGameKeys(const keyboard::KeyState& state);

private:
    keyboard::Keyboard keys_;
    // F12 saves one screenshot per press, not one per frame while it is held.
    bool screenshotKeyHeld_ = false;
};

}  // namespace frontend
