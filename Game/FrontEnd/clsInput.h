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
    // The menu's action for one key state (GetKeysFRONTEND after reading the keyboard).
    void HandleFrontEndKeys(const keyboard::KeyState& keys);
    keyboard::Keyboard& Keys() { return keys_; }

private:
    keyboard::Keyboard keys_;
};

}  // namespace frontend
