// brassvolt [--program-dir DIR] [--windowed]
//           [--play LEVEL [--watch] | --benchmark LEVEL [--frames N] [--size WxH] [--depth 16|32]]
// brassvolt --view-model FILE.x
#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <optional>
#include <string>

#include "Platform/Display/Display.h"
#include "Platform/Display/LostXDisplay.h"
#include "Platform/Display/SdlVideo.h"
#include "Platform/Display/TextRenderer.h"
#include "Game/Shell/ModelViewer.h"
#include "Game/Graphics/clsGraphics.h"
#include "Game/Shell/Benchmark.h"
#include "Game/Shell/GameCommandLine.h"
#include "Game/Shell/GuiApplication.h"
#include "Game/Shell/ModMain.h"
#include "Game/Shell/LevelWatch.h"
#include "Game/Shell/PlayLevel.h"
#include "Game/Core/ProgramDirectory.h"
#include "Game/Shell/UnpackFolder.h"
#include "Platform/Process/QuitSignal.h"
#include "Game/Shell/ShellMessageBox.h"
#include "Game/Shell/frmSetup.h"

namespace {

bool gLoopRunning = false;
std::optional<int> gExitCode;

void EndProgram(int code) {
    gExitCode = code;
    if (gLoopRunning) QCoreApplication::exit(code);
}

void ShowSetup() {
    Game::Shell::StartGuiApplication();
    auto* dialog =
        new Game::Shell::frmSetup([] { return std::make_unique<Game::Graphics::clsGraphics>(); },
                                  Game::Shell::RunGame, [] { EndProgram(0); });
    dialog->setAttribute(Qt::WA_DeleteOnClose, true);
    if (!Game::Shell::DisplayFailure().empty()) {
        dialog->ShowNotice(QString::fromStdString(Game::Shell::DisplayFailure()));
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void ShowFatalError() {
    Game::Shell::StartGuiApplication();
    {
        QMessageBox box(QMessageBox::Critical, Game::Shell::kFatalErrorTitle,
                        Game::Shell::kFatalErrorText, QMessageBox::Ok);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.exec();
    }
    // The display goes while its window and GL context are still there; left to the end of
    // the process it would be torn down with neither.
    Game::Shell::ReleaseEngines();
    EndProgram(1);
}

int Run(const Game::Shell::GameCommandLine& command) {
    // Every mode left draws through SDL: without a display it ends here with one line, before
    // anything waits for a window that cannot appear. The hold also keeps SDL's video up for
    // the whole run, so the game's windows do not start it again.
    Base::Status display = Platform::Display::DisplayNamed();
    std::optional<Platform::Display::SdlVideo> video;
    if (display) {
        video.emplace();
        display = Platform::Display::OnADisplay(*video);
    }
    if (!display) {
        std::fprintf(stderr, "brassvolt: no display could be opened (%s)\n", display.text.c_str());
        return 1;
    }
    Platform::Display::EndAtOnceWhenTheXDisplayGoes("brassvolt");
    // The fonts' configuration is read while the GL driver loads and the window opens. Not
    // before SDL's video start: without a session bus, D-Bus forks there to look for one, and
    // a child forked while another thread holds an allocator lock can hang before its exec.
    Platform::Display::PrepareFonts();
    // The model viewer and the benchmark load meshes too: their messages are boxes as well.
    Game::Shell::SetShellUi({{}, {}, {}, Game::Shell::ShowMessageBox});
    if (command.mode == Game::Shell::GameCommandLine::Mode::kViewModel) {
        return Game::Shell::RunModelViewer(command.modelFile);
    }

    Game::Core::SetProgramDirectory(command.programDirectory);
    Platform::Display::SetWindowedDisplay(command.windowed);
    if (command.mode == Game::Shell::GameCommandLine::Mode::kBenchmark) {
        return Game::Shell::RunBenchmark(command.benchmarkLevel, command.benchmarkFrames,
                                         command.benchmarkMode);
    }

    Game::Shell::SetShellUi(
        {ShowSetup, ShowFatalError, [] { EndProgram(0); }, Game::Shell::ShowMessageBox});
    Game::Shell::SetLevelToPlay(command.playLevel);
    Game::Shell::SetWatchLevel(command.watchLevel);
    Game::Shell::Main();
    if (gExitCode) return *gExitCode;
    // What is left is the set-up dialog, shown and waiting.
    if (QCoreApplication::instance() == nullptr) return 0;
    gLoopRunning = true;
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    const Game::Shell::GameCommandLine command = Game::Shell::ParseGameCommandLine(argc, argv);
    if (command.exitCode) return *command.exitCode;

    Platform::Process::CatchQuitSignals();
    Game::Shell::SetGuiArguments(argc, argv);
    const int code = Run(command);
    // Whatever way the game ended, what it unpacked goes with it.
    Game::Shell::RemoveUnpackFolder();
    Game::Shell::EndGuiApplication();
    Platform::Process::EndByQuitSignal();
    return code;
}
