#include "Game/Shell/ModMain.h"

#include <cstdio>
#include <exception>

#include "Platform/Display/SdlVideo.h"
#include "Game/FrontEnd/clsBotAI.h"
#include "Game/FrontEnd/clsInput.h"
#include "Game/FrontEnd/clsMusic.h"
#include "Game/FrontEnd/clsObject.h"
#include "Game/FrontEnd/clsSound.h"
#include "Game/Graphics/clsFrontEnd3D.h"
#include "Game/Graphics/clsGraphics.h"
#include "Game/Graphics/clsMaths.h"
#include "Platform/Settings/SettingsStore.h"
#include "Game/Shell/LevelLoadFailure.h"
#include "Game/Shell/PlayLevel.h"
#include "Game/Shell/ProgramDirectory.h"
#include "Game/Shell/QuitSignal.h"
#include "Game/Shell/TimingLog.h"
#include "Game/Shell/clsDX7Err.h"
#include "Game/Shell/clsFileIO.h"
#include "Game/Shell/frmMain.h"

namespace Game::Shell {
namespace {

SharedEngines gEngines;
ShellFlags gFlags;
ShellUi gUi;
std::unique_ptr<frmMain> gMainWindow;

void FatalErrorExit() {
    if (gUi.fatalError) gUi.fatalError();
}

}  // namespace

SharedEngines& Engines() { return gEngines; }
ShellFlags& Flags() { return gFlags; }
void SetShellUi(ShellUi ui) { gUi = std::move(ui); }
const ShellUi& CurrentShellUi() { return gUi; }

void ShowMessage(const std::string& text, const std::string& title) {
    if (gUi.showMessage) {
        gUi.showMessage(text, title);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

StartChoice ReadStartChoice() {
    StartChoice choice;
    choice.showSetup =
        Platform::Settings::ParseBoolean(Platform::Settings::GetSetting("ShowRendererWindow", "True")).value_or(true);
    if (choice.showSetup) return choice;
    choice.width = Platform::Settings::ParseInt32(Platform::Settings::GetSetting("RenderWidth", "640")).value_or(640);
    choice.height = Platform::Settings::ParseInt32(Platform::Settings::GetSetting("RenderHeight", "480")).value_or(480);
    choice.depth = Platform::Settings::ParseInt32(Platform::Settings::GetSetting("RenderDepth", "16")).value_or(16);
    choice.rasterizer = Platform::Settings::ParseInt16(Platform::Settings::GetSetting("Rasterizer", "1")).value_or(1);
    return choice;
}

void Main() {
    const StartChoice choice = ReadStartChoice();
    if (choice.showSetup) {
        if (gUi.showSetup) gUi.showSetup();
        return;
    }
    RunGame(choice.width, choice.height, choice.depth, choice.rasterizer);
}

void SetRenderOptions(Game::Graphics::clsGraphics& graphics, std::int32_t width, std::int32_t height,
                      std::int32_t depth, std::int16_t rasterizer) {
    graphics.SetOptions(Game::Graphics::RenderOption::kZBuffer, -1);
    graphics.SetOptions(Game::Graphics::RenderOption::kWidth, width);
    graphics.SetOptions(Game::Graphics::RenderOption::kHeight, height);
    graphics.SetOptions(Game::Graphics::RenderOption::kDepth, depth);
    if (rasterizer >= 1 && rasterizer <= 3) graphics.SetRenderDevice(rasterizer);
    graphics.SetOptions(Game::Graphics::RenderOption::kTripleBuffering, 0);
    graphics.SetOptions(Game::Graphics::RenderOption::kTextureDepth, 16);
    graphics.SetOptions(Game::Graphics::RenderOption::kVSync, 0);
    graphics.SetOptions(Game::Graphics::RenderOption::kBilinear, -1);
    graphics.SetOptions(Game::Graphics::RenderOption::kShowFps, -1);
}

bool MenuPollDue(std::int32_t now, std::int32_t lastPoll) {
    return static_cast<std::int64_t>(now) - lastPoll > 70;
}

namespace {

void MainLoopPass() {
    SharedEngines& e = gEngines;
    if (gFlags.InGame) {
        e.Input->GetKeysGAME();
        e.Graphics->RenderGAME();
        MarkFrameShown(ShownFrame::kGame);
    } else {
        // The gate paces a held key's repeats; a key that has just gone down is taken at
        // once, so a tap is answered by the next frame rather than up to 71 ms later.
        const std::int32_t now = e.Graphics->ReturnTickCount();
        if (MenuPollDue(now, gFlags.LastMenuPollTick) || e.Input->Keys().PressWaiting()) {
            gFlags.LastMenuPollTick = now;
            e.Input->GetKeysFRONTEND();
        }
        // A level this poll started shows its own first frame next, not the menu once more.
        if (!gFlags.InGame) {
            e.Graphics->RenderFRONTEND();
            MarkFrameShown(ShownFrame::kMenu);
        }
    }
    // Closing the game's window, or a quit signal, ends the game as the menu's quit does.
    if (!Platform::Display::PumpMessages() || QuitSignal() != 0) gFlags.Running = false;
}

// Makes and starts the shared engines, then runs the game to its end; false if one cannot start.
bool RunEngines(std::int32_t width, std::int32_t height, std::int32_t depth,
                std::int16_t rasterizer) {
    SharedEngines& e = gEngines;
    e.FileIO = std::make_unique<clsFileIO>();
    e.Graphics = std::make_unique<Game::Graphics::clsGraphics>();
    e.Input = std::make_unique<Game::FrontEnd::clsInput>();
    e.Maths = std::make_unique<Game::Graphics::clsMaths>();
    e.Music = std::make_unique<Game::FrontEnd::clsMusic>();
    e.Sound = std::make_unique<Game::FrontEnd::clsSound>();
    e.Utilities = std::make_unique<clsUtilities>();
    e.BotAI = std::make_unique<Game::FrontEnd::clsBotAI>();
    e.DX7Err = std::make_unique<clsDX7Err>();
    e.Object = std::make_unique<Game::FrontEnd::clsObject>();
    e.FrontEnd3D = std::make_unique<Game::Graphics::clsFrontEnd3D>(*e.Graphics);

    e.Object->renderHeight = 64;
    gFlags.ReturnToSetup = false;
    gFlags.InGame = false;

    if (!(e.Input->Initialise() && e.Sound->Initialise() && e.Music->Initialise() &&
          e.BotAI->Initialise() && e.FileIO->Initialise())) {
        std::fprintf(stderr, "brassvolt: an engine did not start (is there a level in %s?)\n",
                     (ProgramDirectory() / "levels").string().c_str());
        return false;
    }
    SetRenderOptions(*e.Graphics, width, height, depth, rasterizer);
    e.Graphics->SetGameWindow(gMainWindow ? &gMainWindow->Window() : nullptr);
    if (!e.Graphics->Initialise(*e.Maths)) {
        std::fprintf(stderr, "brassvolt: the display did not open: %s\n",
                     e.Graphics->LastError().c_str());
        return false;
    }
    if (!e.Graphics->InitFrontEnd(*e.Maths) || !e.FrontEnd3D->INIT()) {
        std::fprintf(stderr, "brassvolt: the front end did not start (%s)\n",
                     (ProgramDirectory() / "textures").string().c_str());
        return false;
    }

    gFlags.Running = true;
    StartLevelToPlay();
    while (gFlags.Running) MainLoopPass();

    ReleaseEngines();
    return true;
}

}  // namespace

void ReleaseEngines() {
    SharedEngines& e = gEngines;
    if (e.Graphics) e.Graphics->Terminate();
    if (e.Input) e.Input->Terminate();
    if (e.Sound) e.Sound->Terminate();
    if (e.Music) e.Music->Terminate();
    if (e.BotAI) e.BotAI->Terminate();
    gMainWindow.reset();
    // The device goes before its display's window; the player object and the tunnel are
    // replaced by the next RunGame.
    e.FileIO.reset();
    e.Graphics.reset();
    e.Input.reset();
    e.Maths.reset();
    e.Music.reset();
    e.Sound.reset();
    e.Utilities.reset();
    e.BotAI.reset();
    e.DX7Err.reset();
}

void RunGame(std::int32_t width, std::int32_t height, std::int32_t depth, std::int16_t rasterizer) {
    // The set-up dialog has been closed by its caller.
    gMainWindow = std::make_unique<frmMain>();
    Platform::Display::PumpMessages();
    bool ok = false;
    try {
        ok = RunEngines(width, height, depth, rasterizer);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brassvolt: %s\n", error.what());
        ok = false;
    }
    if (!ok) {
        FatalErrorExit();
        return;
    }
    if (gFlags.ReturnToSetup) {
        if (gUi.showSetup) gUi.showSetup();
        return;
    }
    if (gUi.endProgram) gUi.endProgram();
}

void LoadNewLevel() {
    SharedEngines& e = gEngines;
    // The first log a failure writes is the one that says what went wrong.
    const std::int32_t firstLog = NextErrorLogNumber(LastErrorLogNumber());
    std::int16_t progress = 0;
    e.Graphics->ShowLoadingProgress(progress);
    bool loaded = e.FileIO->LoadCurrentLevel();
    const std::string reason = loaded ? std::string() : e.FileIO->LastReason();
    if (loaded) {
        progress = 50;
        e.Graphics->ShowLoadingProgress(progress);
        loaded = e.Graphics->SetupGraphicsForNewLevel();
    }
    if (loaded) {
        // The level's hills decide where the view can show the player.
        if (e.Object) {
            e.Graphics->FollowPlayer(e.Object->GetObjectX(), e.Object->GetObjectY(),
                                     e.Object->renderHeight);
        }
        gFlags.InGame = true;
        return;
    }
    gFlags.InGame = false;
    std::string path = ErrorLogBasePath().string();
    e.DX7Err->OutPutErrors(0, path, "ModMain::LoadNewLevel");
    std::int16_t level = e.FileIO->GetCurrentLevel();
    const std::string logFile = ErrorLogFileName(
        ErrorLogBasePath().lexically_relative(ProgramDirectory()).generic_string(), firstLog);
    e.Graphics->ShowMenuNotice(LevelLoadFailureLine(
        e.FileIO->QueryLevelList(level), reason.empty() ? e.Graphics->SetupFailure() : reason,
        logFile));
}

}  // namespace Game::Shell
