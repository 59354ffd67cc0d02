#pragma once
// The game's Qt application, started the first time a dialog or message box is about to be
// shown: a start that goes straight into the stored display mode never pays for the GUI
// toolkit's start-up (its display connection, fonts and styles).

namespace Game::Shell {

// The arguments the application is made with; they must outlive it (main's own do).
void SetGuiArguments(int& argc, char** argv);

// Makes the QApplication unless one exists already (a test's own is used as it is). The
// game's one is named and versioned, stays up when its last window closes, and has its
// loops ended by a quit signal.
void StartGuiApplication();

// Whether StartGuiApplication has made the game's application.
bool GuiApplicationStarted();

// Releases the game's application, if made; before static objects are destroyed.
void EndGuiApplication();

}  // namespace Game::Shell
