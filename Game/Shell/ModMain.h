#pragma once
// The game's shell: start-up, the shared engines, the main loop and shutdown.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "FrontEnd/clsBotAI.h"
#include "FrontEnd/clsInput.h"
#include "FrontEnd/clsMusic.h"
#include "FrontEnd/clsObject.h"
#include "FrontEnd/clsSound.h"
#include "Graphics/clsFrontEnd3D.h"
#include "Graphics/clsGraphics.h"
#include "Graphics/clsMaths.h"
#include "Shell/clsDX7Err.h"
#include "Shell/clsFileIO.h"

namespace shell {

// Created and released with the other engines; it has no members.
class clsUtilities {};

// One instance of each engine, module-wide, for the whole of one RunGame.
struct SharedEngines {
    std::unique_ptr<clsFileIO> FileIO;
    std::unique_ptr<graphics::clsGraphics> Graphics;
    std::unique_ptr<frontend::clsInput> Input;
    std::unique_ptr<graphics::clsMaths> Maths;
    std::unique_ptr<frontend::clsMusic> Music;
    std::unique_ptr<frontend::clsSound> Sound;
    std::unique_ptr<clsUtilities> Utilities;
    std::unique_ptr<frontend::clsBotAI> BotAI;
    std::unique_ptr<clsDX7Err> DX7Err;
    std::unique_ptr<frontend::clsObject> Object;
    std::unique_ptr<graphics::clsFrontEnd3D> FrontEnd3D;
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

// Steps a to j of the render options, in order.
void SetRenderOptions(graphics::clsGraphics& graphics, std::int32_t width, std::int32_t height,
                      std::int32_t depth, std::int16_t rasterizer);
// The menu keys are read when the clock has moved on more than 70 ms.
bool MenuPollDue(std::int32_t now, std::int32_t lastPoll);

inline constexpr const char* kFatalErrorText =
    "A fatal Error has occured; the application will now terminate.";
inline constexpr const char* kFatalErrorTitle = "Fatal Error";

}  // namespace shell
