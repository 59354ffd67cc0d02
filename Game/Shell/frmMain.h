#pragma once
// The game's main window: borderless, black, captioned "Brassvolt", placed by the system.
// It holds no controls; the display opens on it.

#include "Display/GameWindow.h"

namespace shell {

class frmMain {
public:
    frmMain() : window_("Brassvolt") {}
    display::GameWindow& Window() { return window_; }

private:
    display::GameWindow window_;
};

}  // namespace shell
