#pragma once
// SIGTERM and SIGINT as a request to end the game, honoured wherever the game is waiting: its
// own frame loops poll QuitSignal() and end as the menu's quit does, and Qt's event loops
// (the set-up dialog, every message box) are ended through a notifier on a self-pipe. The
// handler itself only stores the signal and writes one byte.
//
// Once the display is released the program ends as killed by that same signal (a shell
// reports 143 for SIGTERM, 130 for SIGINT), so whoever sent it sees it was obeyed.

namespace Platform::Process {

// Installs the handlers; before SDL starts, so SDL leaves them in place of its own.
void CatchQuitSignals();

// 0, or the signal that asked the program to end.
int QuitSignal();

// With a QCoreApplication in existence: when a quit signal arrives (or has already arrived),
// every running Qt event loop is told to exit and later ones return at once. Once per
// application object; calling it again for the same object does nothing.
void EndQtLoopsOnQuitSignal();

// Ends the process as killed by QuitSignal(); returns only when no signal has arrived.
void EndByQuitSignal();

}  // namespace Platform::Process
