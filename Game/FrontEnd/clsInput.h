#pragma once
// Keyboard input of the front end (clsInputFrontEnd.cpp: the menu's pages and settings) and
// of the game (clsInputGame.cpp), read from the 256-byte key state.

#include "Platform/Keyboard/Keyboard.h"

namespace Game::FrontEnd {

class clsInput {
public:
    bool Initialise() { return true; }
    void Terminate() {}
    void GetKeysFRONTEND();
    void GetKeysGAME();
    // The menu's action for one key state (GetKeysFRONTEND after reading the keyboard).
    void HandleFrontEndKeys(const Platform::Keyboard::KeyState& keys);
    Platform::Keyboard::Keyboard& Keys() { return keys_; }
    // The in-game keys for one pass, from a given key state (GetKeysGAME reads the keyboard
    // and hands its state here; the benchmark hands its fixed path).
    void ApplyGameKeys(const Platform::Keyboard::KeyState& state);

private:
    Platform::Keyboard::Keyboard keys_;
    // F12 saves one screenshot per press, not one per frame while it is held.
    bool screenshotKeyHeld_ = false;
};

}  // namespace Game::FrontEnd
