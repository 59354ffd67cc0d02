#pragma once
// The game's main window: borderless, black, captioned "Brassvolt", placed by the system.
// It holds no controls; the display opens on it.

#include "Platform/Display/GameWindow.h"

namespace Game::Shell {

class frmMain {
public:
    frmMain() : window_("Brassvolt") {}
    Platform::Display::GameWindow& Window() { return window_; }

private:
    Platform::Display::GameWindow window_;
};

}  // namespace Game::Shell
