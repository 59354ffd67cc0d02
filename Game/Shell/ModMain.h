#pragma once
// The game's shell: start-up, the shared engines, the main loop and shutdown.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Game/FrontEnd/clsBotAI.h"
#include "Game/FrontEnd/clsInput.h"
#include "Game/FrontEnd/clsMusic.h"
#include "Game/FrontEnd/clsObject.h"
#include "Game/FrontEnd/clsSound.h"
#include "Game/Graphics/clsFrontEnd3D.h"
#include "Game/Graphics/clsGraphics.h"
#include "Game/Graphics/clsMaths.h"
#include "Game/Shell/clsDX7Err.h"
#include "Game/Shell/clsFileIO.h"

namespace Game::Shell {

// Created and released with the other engines; it has no members.
class clsUtilities {};

// One instance of each engine, module-wide, for the whole of one RunGame.
struct SharedEngines {
    std::unique_ptr<clsFileIO> FileIO;
    std::unique_ptr<Game::Graphics::clsGraphics> Graphics;
    std::unique_ptr<Game::FrontEnd::clsInput> Input;
    std::unique_ptr<Game::Graphics::clsMaths> Maths;
    std::unique_ptr<Game::FrontEnd::clsMusic> Music;
    std::unique_ptr<Game::FrontEnd::clsSound> Sound;
    std::unique_ptr<clsUtilities> Utilities;
    std::unique_ptr<Game::FrontEnd::clsBotAI> BotAI;
    std::unique_ptr<clsDX7Err> DX7Err;
    std::unique_ptr<Game::FrontEnd::clsObject> Object;
    std::unique_ptr<Game::Graphics::clsFrontEnd3D> FrontEnd3D;
};
SharedEngines& Engines();

struct ShellFlags {
    bool Running = false;
    bool InGame = false;
    bool ReturnToSetup = false;
    std::int32_t LastMenuPollTick = 0;
};
ShellFlags& Flags();

// What the shell shows or ends with; main() fills these with the Qt dialogs, tests with
// their own recorders.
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

// Shows the message through the installed callback; without one it goes to stderr as
// "<title>: <text>", so nothing waits for a person who is not there.
void ShowMessage(const std::string& text, const std::string& title);

// The start-up decision from the stored settings.
struct StartChoice {
    bool showSetup = true;
    std::int32_t width = 640;
    std::int32_t height = 480;
    std::int32_t depth = 16;
    std::int16_t rasterizer = 1;
};
StartChoice ReadStartChoice();

void Main();
void RunGame(std::int32_t width, std::int32_t height, std::int32_t depth, std::int16_t rasterizer);
void LoadNewLevel();
// Ends what RunGame started, as its normal end does: the engines are terminated, the display
// goes while its window still exists, then the window. After a fatal error this is what
// lets the program end with its exit status instead of tearing GL down with no context.
void ReleaseEngines();

// Steps a to j of the render options, in order.
void SetRenderOptions(Game::Graphics::clsGraphics& graphics, std::int32_t width, std::int32_t height,
                      std::int32_t depth, std::int16_t rasterizer);
// The menu keys are read when the clock has moved on more than 70 ms.
bool MenuPollDue(std::int32_t now, std::int32_t lastPoll);

inline constexpr const char* kFatalErrorText =
    "A fatal Error has occured; the application will now terminate.";
inline constexpr const char* kFatalErrorTitle = "Fatal Error";

}  // namespace Game::Shell
