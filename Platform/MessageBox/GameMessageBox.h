#pragma once
// A modal message with an OK button, as the game's own message boxes show it. The call
// returns when the player has pressed OK. Where no window can be shown (no display), the
// message goes to stderr instead, so it is never lost.

#include <functional>
#include <string>

namespace platform {

// The title the game's messages carry: the program's name, as an untitled message box has.
inline constexpr const char* kGameMessageTitle = "brassvolt";

void ShowGameMessage(const std::string& text, const std::string& title = kGameMessageTitle);

// Tests: every message goes to `responder` instead of the screen; an empty function restores
// the real message box.
using GameMessageResponder = std::function<void(const std::string& title, const std::string& text)>;
void SetGameMessageResponderForTests(GameMessageResponder responder);

}  // namespace platform
