// brassvolt [--program-dir DIR] [--windowed] [--benchmark LEVEL [--frames N]]
// brassvolt --view-model FILE.x
#include <QApplication>
#include <QMessageBox>
#include <optional>

#include "Display/Display.h"
#include "Graphics/ModelViewer.h"
#include "Graphics/clsGraphics.h"
#include "Shell/Benchmark.h"
#include "Shell/GameCommandLine.h"
#include "Shell/ModMain.h"
#include "Shell/ProgramDirectory.h"
#include "Shell/ShellMessageBox.h"
#include "Shell/frmSetup.h"

namespace {

// Tells EndProgram whether the main event loop has been entered. QCoreApplication::exit does
// nothing before that, so an earlier end is only recorded in gExitCode, and main returns it
// instead of entering the loop.
bool gLoopRunning = false;
std::optional<int> gExitCode;

void EndProgram(int code) {
    gExitCode = code;
    if (gLoopRunning) QCoreApplication::exit(code);
}

void ShowSetup() {
    // Not modal: this returns at once and the choice arrives later through the callbacks. The
    // dialog has no parent, so deletion on close is what frees it.
    auto* dialog = new shell::frmSetup([] { return std::make_unique<graphics::clsGraphics>(); },
                                       shell::RunGame, [] { EndProgram(0); });
    dialog->setAttribute(Qt::WA_DeleteOnClose, true);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void ShowFatalError() {
    QMessageBox box(QMessageBox::Critical, shell::kFatalErrorTitle, shell::kFatalErrorText,
                    QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
    EndProgram(1);
}

}  // namespace

int main(int argc, char** argv) {
    const shell::GameCommandLine command = shell::ParseGameCommandLine(argc, argv);
    // Decided before QApplication exists, so a command line that already settles the exit code
    // needs no display.
    if (command.exitCode) return *command.exitCode;

    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(shell::kGameName);
    QCoreApplication::setApplicationVersion(shell::kGameVersion);
    // Otherwise Qt could end the loop when the set-up dialog, perhaps the last window open, goes
    // away. The program ends through EndProgram.
    app.setQuitOnLastWindowClosed(false);
    // The model viewer and the benchmark load meshes too: their messages are boxes as well.
    shell::SetShellUi({{}, {}, {}, shell::ShowMessageBox});
    if (command.mode == shell::GameCommandLine::Mode::kViewModel) {
        return graphics::RunModelViewer(command.modelFile);
    }

    shell::SetProgramDirectory(command.programDirectory);
    display::SetWindowedDisplay(command.windowed);
    if (command.mode == shell::GameCommandLine::Mode::kBenchmark) {
        return shell::RunBenchmark(command.benchmarkLevel, command.benchmarkFrames);
    }

    // Replaces the message-only set from above and must precede Main, which may need the dialog or
    // the error box.
    shell::SetShellUi({ShowSetup, ShowFatalError, [] { EndProgram(0); }, shell::ShowMessageBox});
    shell::Main();
    if (gExitCode) return *gExitCode;
    gLoopRunning = true;
    return app.exec();
}
