// brassvolt [--program-dir DIR] [--windowed] [--benchmark LEVEL [--frames N]]
// brassvolt --view-model FILE.x
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>
#include <optional>

#include "Display/Display.h"
#include "Graphics/ModelViewer.h"
#include "Graphics/clsGraphics.h"
#include "Shell/Benchmark.h"
#include "Shell/ModMain.h"
#include "Shell/ProgramDirectory.h"
#include "Shell/ShellMessageBox.h"
#include "Shell/frmSetup.h"

namespace {

bool gLoopRunning = false;
std::optional<int> gExitCode;

void EndProgram(int code) {
    gExitCode = code;
    if (gLoopRunning) QCoreApplication::exit(code);
}

void ShowSetup() {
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
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("brassvolt");
    QCoreApplication::setApplicationVersion("0.2.1");
    app.setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    parser.setApplicationDescription("Brassvolt, the tile-terrain game.");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption programDir(
        "program-dir", "Use DIR as the program directory (levels/, textures/, temp/, ErrorLog/).",
        "DIR");
    const QCommandLineOption windowed("windowed", "Open the game in a W x H window.");
    const QCommandLineOption benchmark("benchmark", "Replay a fixed path through LEVEL.", "LEVEL");
    const QCommandLineOption frames("frames", "Frames the benchmark draws.", "N");
    const QCommandLineOption viewModel(
        "view-model",
        "Open a window that draws the model FILE.x spinning about y, scaled to fit, until Escape.",
        "FILE.x");
    parser.addOptions({programDir, windowed, benchmark, frames, viewModel});
    // The model viewer and the benchmark load meshes too: their messages are boxes as well.
    shell::SetShellUi({{}, {}, {}, shell::ShowMessageBox});
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "brassvolt: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet("help")) {
        std::printf("%s", qPrintable(parser.helpText()));
        return 0;
    }
    if (parser.isSet("version")) {
        std::printf("brassvolt 0.2.1\n");
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "brassvolt: unexpected argument %s\n",
                     qPrintable(parser.positionalArguments().first()));
        return 2;
    }
    if (parser.isSet(frames) && !parser.isSet(benchmark)) {
        std::fprintf(stderr, "brassvolt: --frames needs --benchmark\n");
        return 2;
    }
    if (parser.isSet(viewModel)) {
        if (parser.isSet(benchmark)) {
            std::fprintf(stderr, "brassvolt: --view-model and --benchmark cannot be used together\n");
            return 2;
        }
        return graphics::RunModelViewer(parser.value(viewModel).toStdString());
    }
    int benchmarkFrames = shell::kBenchmarkDefaultFrames;
    if (parser.isSet(frames)) {
        bool number = false;
        benchmarkFrames = parser.value(frames).toInt(&number);
        if (!number || benchmarkFrames < 1) {
            std::fprintf(stderr, "brassvolt: --frames needs a whole number of at least 1, not %s\n",
                         qPrintable(parser.value(frames)));
            return 2;
        }
    }

    const QString directory = parser.isSet(programDir) ? parser.value(programDir)
                                                       : QCoreApplication::applicationDirPath();
    const QFileInfo folder(directory);
    if (!folder.exists()) {
        std::fprintf(stderr, "brassvolt: the program directory %s does not exist\n",
                     qPrintable(directory));
        return 1;
    }
    if (!folder.isDir()) {
        std::fprintf(stderr, "brassvolt: the program directory %s is not a folder\n",
                     qPrintable(directory));
        return 1;
    }
    shell::SetProgramDirectory(QDir(directory).absolutePath().toStdString());
    display::SetWindowedDisplay(parser.isSet(windowed));
    if (parser.isSet(benchmark)) {
        return shell::RunBenchmark(parser.value(benchmark).toStdString(), benchmarkFrames);
    }

    shell::SetShellUi({ShowSetup, ShowFatalError, [] { EndProgram(0); }, shell::ShowMessageBox});
    shell::Main();
    if (gExitCode) return *gExitCode;
    gLoopRunning = true;
    return app.exec();
}
