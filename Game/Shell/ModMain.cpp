#include "Game/Shell/ModMain.h"

#include <cstdio>
#include <exception>

#include "Game/Core/ProgramDirectory.h"
#include "Game/Core/SharedEngines.h"
#include "Game/Core/ShellRequests.h"
#include "Game/Core/TimingLog.h"
#include "Game/Core/clsDX7Err.h"
#include "Game/Shell/EngineOwner.h"
#include "Game/Shell/LevelLoadFailure.h"
#include "Game/Shell/LevelWatch.h"
#include "Game/Shell/PlayLevel.h"
#include "Platform/Display/SdlVideo.h"
#include "Platform/Process/QuitSignal.h"
#include "Platform/Settings/SettingsStore.h"

namespace Game::Shell {
namespace {

Game::Core::ShellFlags& gFlags = Game::Core::Flags();
ShellUi gUi;
std::string gDisplayFailure;

// Returns to its caller when no hook is set, so RunGame must still return by itself afterwards.
void FatalErrorExit() {
    if (gUi.fatalError) gUi.fatalError();
}

}  // namespace

void SetShellUi(ShellUi ui) {
    gUi = std::move(ui);
    Game::Core::ShellRequests requests = Game::Core::CurrentShellRequests();
    requests.showMessage = gUi.showMessage;
    Game::Core::SetShellRequests(std::move(requests));
}
const ShellUi& CurrentShellUi() { return gUi; }
const std::string& DisplayFailure() { return gDisplayFailure; }

StartChoice ReadStoredMode() {
    StartChoice choice;
    choice.width =
        Platform::Settings::ParseInt32(Platform::Settings::GetSetting("RenderWidth", "640"))
            .value_or(640);
    choice.height =
        Platform::Settings::ParseInt32(Platform::Settings::GetSetting("RenderHeight", "480"))
            .value_or(480);
    choice.depth =
        Platform::Settings::ParseInt32(Platform::Settings::GetSetting("RenderDepth", "16"))
            .value_or(16);
    choice.rasterizer =
        Platform::Settings::ParseInt16(Platform::Settings::GetSetting("Rasterizer", "1"))
            .value_or(1);
    return choice;
}

StartChoice ReadStartChoice() {
    const bool showSetup = Platform::Settings::ParseBoolean(
                               Platform::Settings::GetSetting("ShowRendererWindow", "True"))
                               .value_or(true);
    if (showSetup) return StartChoice{};
    StartChoice choice = ReadStoredMode();
    choice.showSetup = false;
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

void SetRenderOptions(Game::Graphics::clsGraphics& graphics, std::int32_t width,
                      std::int32_t height, std::int32_t depth, std::int16_t rasterizer) {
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

// Strictly more than 70: from a last poll at 1000, a tick of 1070 is not due and 1071 is. The
// subtraction is done in 64 bits because two 32-bit ticks can lie further apart than 32 bits can
// hold, as 2147483647 and -1 do.
bool MenuPollDue(std::int32_t now, std::int32_t lastPoll) {
    return static_cast<std::int64_t>(now) - lastPoll > 70;
}

namespace {

void MainLoopPass() {
    EngineOwner& e = Owner();
    // The music starts with the first pass and goes on to its next track between frames.
    if (e.Music) e.Music->Update();
    if (gFlags.InGame) {
        e.Input->GetKeysGAME();
        e.Graphics->RenderGAME();
        Game::Core::MarkFrameShown(Game::Core::ShownFrame::kGame);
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
            Game::Core::MarkFrameShown(Game::Core::ShownFrame::kMenu);
        }
    }
    WatchLevelPass();
    // Closing the game's window, or a quit signal, ends the game as the menu's quit does.
    if (!Platform::Display::PumpMessages() || Platform::Process::QuitSignal() != 0) {
        gFlags.Running = false;
    }
}

enum class EngineRun { kEnded, kFailed, kNoDisplay };

// Makes and starts the shared engines, then runs the game to its end.
EngineRun RunEngines(std::int32_t width, std::int32_t height, std::int32_t depth,
                     std::int16_t rasterizer) {
    EngineOwner& e = Owner();
    e.MakeGameEngines();

    e.Object->renderHeight = 64;
    gFlags.ReturnToSetup = false;
    gFlags.InGame = false;

    if (!(e.Input->Initialise() && e.Sound->Initialise() && e.Music->Initialise() &&
          e.BotAI->Initialise() && e.FileIO->Initialise())) {
        std::fprintf(stderr, "brassvolt: an engine did not start (is there a level in %s?)\n",
                     (Game::Core::ProgramDirectory() / "levels").string().c_str());
        return EngineRun::kFailed;
    }
    SetRenderOptions(*e.Graphics, width, height, depth, rasterizer);
    e.Graphics->SetGameWindow(e.MainWindow ? &e.MainWindow->Window() : nullptr);
    if (!e.Graphics->Initialise(*e.Maths)) {
        std::fprintf(stderr, "brassvolt: the display did not open: %s\n",
                     e.Graphics->LastError().c_str());
        // A stored mode the screen cannot show (too large, a depth it lacks, a monitor that
        // is gone) would fail at every start: the set-up dialog lets the player choose again.
        gDisplayFailure = "The display " + std::to_string(width) + "x" + std::to_string(height) +
                          " " + std::to_string(depth) + " bit could not be opened (" +
                          e.Graphics->LastError() + ").";
        return EngineRun::kNoDisplay;
    }
    if (!e.Graphics->InitFrontEnd(*e.Maths) || !e.FrontEnd3D->INIT()) {
        std::fprintf(stderr, "brassvolt: the front end did not start (%s)\n",
                     (Game::Core::ProgramDirectory() / "textures").string().c_str());
        return EngineRun::kFailed;
    }

    gFlags.Running = true;
    StartLevelToPlay();
    while (gFlags.Running) MainLoopPass();

    ReleaseEngines();
    return EngineRun::kEnded;
}

}  // namespace

void ReleaseEngines() { Owner().Release(); }

void RunGame(std::int32_t width, std::int32_t height, std::int32_t depth, std::int16_t rasterizer) {
    // The set-up dialog has been closed by its caller.
    Owner().MainWindow = std::make_unique<frmMain>();
    Platform::Display::PumpMessages();
    gDisplayFailure.clear();
    EngineRun run = EngineRun::kFailed;
    try {
        run = RunEngines(width, height, depth, rasterizer);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brassvolt: %s\n", error.what());
        run = EngineRun::kFailed;
    }
    if (run == EngineRun::kNoDisplay && gUi.showSetup) {
        ReleaseEngines();
        gUi.showSetup();
        return;
    }
    if (run != EngineRun::kEnded) {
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
    EngineOwner& e = Owner();
    // The first log a failure writes is the one that says what went wrong.
    const std::size_t logsBefore = Game::Core::ErrorLogsWritten();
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
    std::string path = Game::Core::ErrorLogBasePath().string();
    e.DX7Err->OutPutErrors(0, path, "ModMain::LoadNewLevel",
                           {0, reason.empty() ? e.Graphics->SetupFailure() : reason});
    std::int16_t level = e.FileIO->GetCurrentLevel();
    const std::string logFile = Game::Core::ErrorLogShownPath(Game::Core::ErrorLogFileName(
        Game::Core::ErrorLogBasePath().string(), Game::Core::ErrorLogNumberWritten(logsBefore)));
    const std::string line =
        LevelLoadFailureLine(e.FileIO->QueryLevelList(level),
                             reason.empty() ? e.Graphics->SetupFailure() : reason, logFile);
    // On stderr too: whoever started the level from a terminal (--play) reads why there.
    std::fprintf(stderr, "brassvolt: %s\n", line.c_str());
    e.Graphics->ShowMenuNotice(line);
}

}  // namespace Game::Shell
