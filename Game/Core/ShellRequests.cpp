/*
 * Keeps one process-wide set of callbacks and forwards load and message requests to it.
 */
#include "Game/Core/ShellRequests.h"

#include <cstdio>
#include <utility>

namespace Game::Core {
namespace {

ShellRequests gRequests;

}  // namespace

// Replaces the whole set, so a callback left empty in `requests` drops the one installed before.
void SetShellRequests(ShellRequests requests) { gRequests = std::move(requests); }
const ShellRequests& CurrentShellRequests() { return gRequests; }

void LoadNewLevel() {
    if (gRequests.loadNewLevel) gRequests.loadNewLevel();
}

void ShowMessage(const std::string& text, const std::string& title) {
    if (gRequests.showMessage) {
        gRequests.showMessage(text, title);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

}  // namespace Game::Core
