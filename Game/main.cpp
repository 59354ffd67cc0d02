// brassvolt [--program-dir DIR] [--windowed] [--play LEVEL | --benchmark LEVEL [--frames N]]
// brassvolt --view-model FILE.x
#include <QApplication>
#include <QMessageBox>
#include <optional>

#include "Platform/Display/Display.h"
#include "Game/Graphics/FrontEndLayout.h"
#include "Game/Graphics/ModelViewer.h"
#include "Game/Graphics/clsGraphics.h"
#include "Game/Shell/Benchmark.h"
#include "Game/Shell/GameCommandLine.h"
#include "Game/Shell/ModMain.h"
#include "Game/Shell/PlayLevel.h"
#include "Game/Shell/ProgramDirectory.h"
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
    auto* dialog = new Game::Shell::frmSetup([] { return std::make_unique<Game::Graphics::clsGraphics>(); },
                                       Game::Shell::RunGame, [] { EndProgram(0); });
    dialog->setAttribute(Qt::WA_DeleteOnClose, true);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void ShowFatalError() {
    QMessageBox box(QMessageBox::Critical, Game::Shell::kFatalErrorTitle, Game::Shell::kFatalErrorText,
                    QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
    EndProgram(1);
}

}  // namespace

int main(int argc, char** argv) {
    const Game::Shell::GameCommandLine command = Game::Shell::ParseGameCommandLine(argc, argv);
    if (command.exitCode) return *command.exitCode;

    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(Game::Shell::kGameName);
    QCoreApplication::setApplicationVersion(
        QString::fromStdString(Game::Graphics::VersionNumber()));
    app.setQuitOnLastWindowClosed(false);
    // The model viewer and the benchmark load meshes too: their messages are boxes as well.
    Game::Shell::SetShellUi({{}, {}, {}, Game::Shell::ShowMessageBox});
    if (command.mode == Game::Shell::GameCommandLine::Mode::kViewModel) {
        return Game::Graphics::RunModelViewer(command.modelFile);
    }

    Game::Shell::SetProgramDirectory(command.programDirectory);
    Platform::Display::SetWindowedDisplay(command.windowed);
    if (command.mode == Game::Shell::GameCommandLine::Mode::kBenchmark) {
        return Game::Shell::RunBenchmark(command.benchmarkLevel, command.benchmarkFrames);
    }

    Game::Shell::SetShellUi({ShowSetup, ShowFatalError, [] { EndProgram(0); }, Game::Shell::ShowMessageBox});
    Game::Shell::SetLevelToPlay(command.playLevel);
    Game::Shell::Main();
    if (gExitCode) return *gExitCode;
    gLoopRunning = true;
    return app.exec();
}
