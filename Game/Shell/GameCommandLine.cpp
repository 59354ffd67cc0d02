#include "Game/Shell/GameCommandLine.h"

#include "Base/ProgramDirectory.h"

#include "Game/Graphics/FrontEndLayout.h"
#include "Game/Shell/PlayLevel.h"
#include "Platform/ToolUi/ToolMain.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <vector>

namespace Game::Shell {
namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

GameCommandLine Ended(int code) {
    GameCommandLine ended;
    ended.exitCode = code;
    return ended;
}

GameCommandLine Parse() {
    QCommandLineParser parser;
    parser.setApplicationDescription("Brassvolt, the tile-terrain game.");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption programDir(
        "program-dir", "Use DIR as the program directory (levels/, textures/, temp/, ErrorLog/).",
        "DIR");
    const QCommandLineOption windowed("windowed", "Open the game in a W x H window.");
    const QCommandLineOption play(
        "play",
        "Start straight into LEVEL (its archive's name without .dat); Escape shows the menu.",
        "LEVEL");
    const QCommandLineOption benchmark("benchmark", "Replay a fixed path through LEVEL.", "LEVEL");
    const QCommandLineOption frames("frames", "Frames the benchmark draws.", "N");
    const QCommandLineOption viewModel(
        "view-model",
        "Open a window that draws the model FILE.x spinning about y, scaled to fit, until Escape.",
        "FILE.x");
    parser.addOptions({programDir, windowed, play, benchmark, frames, viewModel});
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "brassvolt: %s\n", qPrintable(parser.errorText()));
        return Ended(kExitUsage);
    }
    if (parser.isSet("help")) {
        std::printf("%s", qPrintable(parser.helpText()));
        return Ended(kExitSuccess);
    }
    if (parser.isSet("version")) {
        const QString line = Platform::ToolUi::VersionLine(
            kGameName, QString::fromStdString(Graphics::VersionNumber()));
        std::fputs(qPrintable(line), stdout);
        return Ended(kExitSuccess);
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "brassvolt: unexpected argument %s\n",
                     qPrintable(parser.positionalArguments().first()));
        return Ended(kExitUsage);
    }
    if (parser.isSet(frames) && !parser.isSet(benchmark)) {
        std::fprintf(stderr, "brassvolt: --frames needs --benchmark\n");
        return Ended(kExitUsage);
    }
    for (const QCommandLineOption* other : {&benchmark, &viewModel}) {
        if (parser.isSet(play) && parser.isSet(*other)) {
            std::fprintf(stderr, "brassvolt: --play and --%s cannot be used together\n",
                         qPrintable(other->names().constFirst()));
            return Ended(kExitUsage);
        }
    }
    GameCommandLine command;
    if (parser.isSet(viewModel)) {
        if (parser.isSet(benchmark)) {
            std::fprintf(stderr,
                         "brassvolt: --view-model and --benchmark cannot be used together\n");
            return Ended(kExitUsage);
        }
        command.mode = GameCommandLine::Mode::kViewModel;
        command.modelFile = parser.value(viewModel).toStdString();
        return command;
    }
    if (parser.isSet(frames)) {
        bool number = false;
        command.benchmarkFrames = parser.value(frames).toInt(&number);
        if (!number || command.benchmarkFrames < 1) {
            std::fprintf(stderr, "brassvolt: --frames needs a whole number of at least 1, not %s\n",
                         qPrintable(parser.value(frames)));
            return Ended(kExitUsage);
        }
    }

    // Without --program-dir: the executable's folder, or the installed data beside it.
    const QString directory = parser.isSet(programDir)
                                  ? parser.value(programDir)
                                  : QString::fromStdString(Base::ProgramDirectory().string());
    const QFileInfo folder(directory);
    if (!folder.exists()) {
        std::fprintf(stderr, "brassvolt: the program directory %s does not exist\n",
                     qPrintable(directory));
        return Ended(kExitFailure);
    }
    if (!folder.isDir()) {
        std::fprintf(stderr, "brassvolt: the program directory %s is not a folder\n",
                     qPrintable(directory));
        return Ended(kExitFailure);
    }
    command.programDirectory = QDir(directory).absolutePath().toStdString();
    Base::SetProgramDirectory(command.programDirectory);
    command.windowed = parser.isSet(windowed);
    if (parser.isSet(play)) {
        // Found out before any window opens, so a mistyped name costs no display change.
        command.playLevel = parser.value(play).toStdString();
        if (const auto unknown = UnknownPlayLevel(Base::LevelFolders(), command.playLevel)) {
            std::fprintf(stderr, "brassvolt: %s\n", unknown->c_str());
            return Ended(kExitFailure);
        }
    }
    if (parser.isSet(benchmark)) {
        command.mode = GameCommandLine::Mode::kBenchmark;
        command.benchmarkLevel = parser.value(benchmark).toStdString();
    }
    return command;
}

}  // namespace

GameCommandLine ParseGameCommandLine(int argc, char** argv) {
    // The application may take arguments out of the list it is given; the GUI application
    // made afterwards must see all of them.
    std::vector<char*> arguments(argv, argv + argc);
    arguments.push_back(nullptr);
    int count = argc;
    QCoreApplication app(count, arguments.data());
    QCoreApplication::setApplicationName(kGameName);
    QCoreApplication::setApplicationVersion(QString::fromStdString(Graphics::VersionNumber()));
    return Parse();
}

}  // namespace Game::Shell
