/*
 * Builds the shell's message box and runs it until it is closed.
 */
#include "Game/Shell/ShellMessageBox.h"

#include "Game/Shell/GuiApplication.h"

namespace Game::Shell {

std::unique_ptr<QMessageBox> NewMessageBox(const std::string& text, const std::string& title) {
    return std::make_unique<QMessageBox>(QMessageBox::NoIcon, QString::fromStdString(title),
                                         QString::fromStdString(text), QMessageBox::Ok);
}

void ShowMessageBox(const std::string& text, const std::string& title) {
    // Qt needs its application object before any widget is constructed, so this must come first.
    StartGuiApplication();
    NewMessageBox(text, title)->exec();
}

}  // namespace Game::Shell
