#pragma once
// The game's shell: start-up, the shared engines, the main loop and shutdown.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Game/Graphics/clsGraphics.h"
#include "Game/Shell/EngineOwner.h"

namespace Game::Shell {

// What the shell shows or ends with; main() fills these with the Qt dialogs, tests with
// their own recorders. The message callback is also what Game::Core::ShowMessage uses.
struct ShellUi {
    std::function<void()> showSetup;   // frmSetup, not waited for
    std::function<void()> fatalError;  // the message box, then the end of the program
    std::function<void()> endProgram;  // a normal end
    // A plain message with one OK button, waited for.
    std::function<void(const std::string& text, const std::string& title)> showMessage;
};
void SetShellUi(ShellUi ui);
// The callbacks installed now, so one of them can be replaced and put back.
const ShellUi& CurrentShellUi();

// The start-up decision from the stored settings.
struct StartChoice {
    bool showSetup = true;
    std::int32_t width = 640;
    std::int32_t height = 480;
    std::int32_t depth = 16;
    std::int16_t rasterizer = 1;
};
StartChoice ReadStartChoice();
// The stored display choice (with its defaults), whether or not the dialog is to be shown.
StartChoice ReadStoredMode();

void Main();
// Why the display RunGame was given could not be opened, when it could not: RunGame then
// gives everything back and shows the set-up dialog again (instead of the fatal error), which
// says so in one line. Empty otherwise.
const std::string& DisplayFailure();
void RunGame(std::int32_t width, std::int32_t height, std::int32_t depth, std::int16_t rasterizer);
void LoadNewLevel();
// Ends what RunGame started, as its normal end does: the owner gives everything back in its
// one order (EngineOwner::ReleaseSteps), the display while its window still exists. After a fatal
// error this is what lets the program end with its exit status instead of tearing GL down with no
// context.
void ReleaseEngines();

// Steps a to j of the render options, in order.
void SetRenderOptions(Game::Graphics::clsGraphics& graphics, std::int32_t width,
                      std::int32_t height, std::int32_t depth, std::int16_t rasterizer);
// The menu keys are read when the clock has moved on more than 70 ms.
bool MenuPollDue(std::int32_t now, std::int32_t lastPoll);

inline constexpr const char* kFatalErrorText =
    "A fatal Error has occured; the application will now terminate.";
inline constexpr const char* kFatalErrorTitle = "Fatal Error";

}  // namespace Game::Shell
