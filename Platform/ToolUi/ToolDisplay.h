#pragma once
// Whether a tool's window has a display to open on. Qt, started without one, aborts with
// "no Qt platform plugin could be initialized" and a hint to reinstall the program; a tool
// started over ssh or from cron says instead in one line what is missing, as the game does.

#include "Base/Status.h"

namespace Platform::ToolUi {

// Success when Qt can be expected to open its windows: a platform named in QT_QPA_PLATFORM
// that needs no display server (offscreen, ...), an X display that answers, or a Wayland
// one named. Otherwise CannotOpen with what is missing, e.g. "neither DISPLAY nor
// WAYLAND_DISPLAY is set".
Base::Status WindowDisplayAvailable();

}  // namespace Platform::ToolUi
