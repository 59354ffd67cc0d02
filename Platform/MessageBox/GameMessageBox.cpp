#include "MessageBox/GameMessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <utility>

namespace platform {
namespace {

GameMessageResponder& Responder() {
    static GameMessageResponder responder;
    return responder;
}

}  // namespace

void ShowGameMessage(const std::string& text, const std::string& title) {
    if (Responder()) {
        Responder()(title, text);
        return;
    }
    // SDL's message box works before the video subsystem is up and without a parent window.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(),
                                 nullptr) != 0) {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    }
}

void SetGameMessageResponderForTests(GameMessageResponder responder) {
    Responder() = std::move(responder);
}

}  // namespace platform
