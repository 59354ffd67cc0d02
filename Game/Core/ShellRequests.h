#pragma once
// What the modules below the shell ask of it: loading the level the player chose and showing a
// message. The shell installs the callbacks; the modules call the functions here.

#include <functional>
#include <string>

namespace Game::Core {

// Without a callback a load request does nothing and a message goes to stderr.
struct ShellRequests {
    // Loads the level chosen in the menu (Game::Shell::LoadNewLevel).
    std::function<void()> loadNewLevel;
    // A plain message with one OK button, waited for.
    std::function<void(const std::string& text, const std::string& title)> showMessage;
};
void SetShellRequests(ShellRequests requests);
const ShellRequests& CurrentShellRequests();

void LoadNewLevel();
// Shows the message through the installed callback; without one it goes to stderr as
// "<title>: <text>", so nothing waits for a person who is not there.
void ShowMessage(const std::string& text, const std::string& title);

}  // namespace Game::Core
