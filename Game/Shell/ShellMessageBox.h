#pragma once
// The shell's plain message as a Qt box: no icon, the text, the title and one OK button, with
// no parent window (the game's own window is not a Qt one).

#include <QMessageBox>
#include <memory>
#include <string>

namespace Game::Shell {

// The box as ShowMessageBox shows it, not yet shown.
std::unique_ptr<QMessageBox> NewMessageBox(const std::string& text, const std::string& title);

// Shows the box and returns when it is closed; for ShellUi::showMessage. The game's
// QApplication is started first when there is none yet.
void ShowMessageBox(const std::string& text, const std::string& title);

}  // namespace Game::Shell
