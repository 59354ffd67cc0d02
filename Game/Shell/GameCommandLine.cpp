/*
 * Turns the program's arguments into a GameCommandLine, or into an exit code once the message has
 * been printed. ParseGameCommandLine sets up a short-lived QCoreApplication and hands over to
 * Parse, which reads the options, rejects combinations that do not fit, checks the values and
 * finally settles the program directory. Checks of the text alone come before those that touch the
 * disk, so a usage error is reported ahead of a missing folder. A successful parse also has a
 * lasting effect: it sets the program directory for the whole process, except for the model
 * viewer.
 */
#include "Game/Shell/GameCommandLine.h"

#include "Base/ProgramDirectory.h"

#include "Game/Graphics/FrontEndLayout.h"
#include "Game/Shell/PlayLevel.h"
#include "Platform/ToolUi/ToolMain.h"
#include "Base/ProgramDirectory.h"
#include "Platform/ToolUi/PathText.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace Game::Shell {
namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Callers print what went wrong first, so the pointer to --help follows the message. A set
// exitCode is what tells the caller to stop.
GameCommandLine Ended(int code) {
    // Every usage error ends with the pointer to --help, as the tools' do.
    if (code == kExitUsage) std::fputs("Try 'brassvolt --help' for more information.\n", stderr);
    GameCommandLine ended;
    ended.exitCode = code;
    return ended;
}

// A name's bytes as the program was given them: QString keeps the ones that are not UTF-8
// (Platform/ToolUi/PathText.h), where toStdString and qPrintable would replace them.
std::string Bytes(const QString& text) {
    return Platform::ToolUi::EncodeNativeName(text).toStdString();
}

GameCommandLine Parse(int argc, char** argv) {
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
    const QCommandLineOption watch(
        "watch",
        "With --play: load the level again whenever its archive in levels/ is replaced, "
        "keeping the player's cell and the view.");
    const QCommandLineOption benchmark("benchmark", "Replay a fixed path through LEVEL.", "LEVEL");
    const QCommandLineOption frames("frames", "Frames the benchmark draws.", "N");
    const QCommandLineOption size(
        "size", "The benchmark's display size instead of the stored one (640x480, say).", "WxH");
    const QCommandLineOption depth(
        "depth", "The benchmark's colour depth instead of the stored one: 16 or 32.", "BITS");
    const QCommandLineOption viewModel(
        "view-model",
        "Open a window that draws the model (a .x file, or a model file meshpress made) spinning "
        "about y, scaled to fit, until Escape.",
        "FILE.x|MODEL.dat");
    parser.addOptions(
        {programDir, windowed, play, watch, benchmark, frames, size, depth, viewModel});
    QStringList arguments;
    // The program's own name goes in as well, because the parser takes the first entry to be that
    // and skips it.
    for (int i = 0; i < argc; ++i) arguments << Platform::ToolUi::DecodeNativeName(argv[i]);
    // parse() only reports an error, where process() would print its own text and end the program,
    // bypassing the exit codes used here.
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "brassvolt: %s\n", qPrintable(parser.errorText()));
        return Ended(kExitUsage);
    }
    // Help and version are answered before the combinations are checked, so "--help --frames 5"
    // prints the help and ends with 0. An unknown option still wins, since parsing has failed by
    // then.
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
    // Refused rather than ignored, so that "--frames 50" without a benchmark does not quietly
    // start the normal game.
    for (const QCommandLineOption* benchmarkOnly : {&frames, &size, &depth}) {
        if (parser.isSet(*benchmarkOnly) && !parser.isSet(benchmark)) {
            std::fprintf(stderr, "brassvolt: --%s needs --benchmark\n",
                         qPrintable(benchmarkOnly->names().constFirst()));
            return Ended(kExitUsage);
        }
    }
    // Also catches --watch combined with --benchmark, as --play is absent there.
    if (parser.isSet(watch) && !parser.isSet(play)) {
        std::fprintf(stderr, "brassvolt: --watch needs --play\n");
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
    // Returns before the program directory is looked at, so the viewer works even when that folder
    // is missing, and programDirectory stays empty.
    if (parser.isSet(viewModel)) {
        if (parser.isSet(benchmark)) {
            std::fprintf(stderr,
                         "brassvolt: --view-model and --benchmark cannot be used together\n");
            return Ended(kExitUsage);
        }
        command.mode = GameCommandLine::Mode::kViewModel;
        command.modelFile = Bytes(parser.value(viewModel));
        return command;
    }
    if (parser.isSet(frames)) {
        bool number = false;
        // toInt gives 0 and clears the flag for text such as "12abc" or a number too big for int.
        // The flag separates these from a real number; the lower limit then refuses 0 and negative
        // ones.
        command.benchmarkFrames = parser.value(frames).toInt(&number);
        if (!number || command.benchmarkFrames < 1) {
            std::fprintf(stderr, "brassvolt: --frames needs a whole number of at least 1, not %s\n",
                         qPrintable(parser.value(frames)));
            return Ended(kExitUsage);
        }
    }
    if (parser.isSet(size)) {
        const auto parsed = ParseBenchmarkSize(parser.value(size).toStdString());
        if (!parsed) {
            std::fprintf(stderr,
                         "brassvolt: --size needs a width and height such as 640x480, not %s\n",
                         qPrintable(parser.value(size)));
            return Ended(kExitUsage);
        }
        // Both are set together, so the stored mode never supplies just one side of a size given
        // here.
        command.benchmarkMode.width = parsed->first;
        command.benchmarkMode.height = parsed->second;
    }
    if (parser.isSet(depth)) {
        const QString bits = parser.value(depth);
        // Compared as text, so "032" is refused although its value is 32, and the conversion below
        // cannot fail.
        if (bits != "16" && bits != "32") {
            std::fprintf(stderr, "brassvolt: --depth needs 16 or 32, not %s\n", qPrintable(bits));
            return Ended(kExitUsage);
        }
        command.benchmarkMode.depth = bits.toInt();
    }

    // The folder by its bytes: one whose name is not UTF-8 is found and named as it is.
    const std::filesystem::path directory =
        parser.isSet(programDir) ? std::filesystem::path(Bytes(parser.value(programDir)))
                                 : Base::ProgramDirectory();
    // With an error code these calls do not throw. A folder that cannot be examined, for lack of
    // permission on its parent, say, counts as not existing.
    std::error_code error;
    if (!std::filesystem::exists(directory, error)) {
        std::fprintf(stderr, "brassvolt: the program directory %s does not exist\n",
                     directory.c_str());
        return Ended(kExitFailure);
    }
    if (!std::filesystem::is_directory(directory, error)) {
        std::fprintf(stderr, "brassvolt: the program directory %s is not a folder\n",
                     directory.c_str());
        return Ended(kExitFailure);
    }
    // Made absolute so that a later change of the working directory does not move it. Normalising
    // works on the text alone: "/games/old/../bv/" becomes "/games/bv/", and the slash at the end
    // is dropped below.
    command.programDirectory =
        std::filesystem::absolute(directory, error).lexically_normal().string();
    // The length test keeps the root folder "/" from becoming an empty string.
    if (command.programDirectory.size() > 1 && command.programDirectory.back() == '/') {
        command.programDirectory.pop_back();
    }
    // Has to come before the --play check, which looks for the level in the folders that Base
    // reports.
    Base::SetProgramDirectory(command.programDirectory);
    command.windowed = parser.isSet(windowed);
    if (parser.isSet(play)) {
        // Found out before any window opens, so a mistyped name costs no display change.
        command.playLevel = Bytes(parser.value(play));
        command.watchLevel = parser.isSet(watch);
        // A value here is the message to print. The exit code is 1 rather than 2, because the
        // arguments are well formed and only the level is missing.
        if (const auto unknown = UnknownPlayLevel(Base::LevelFolders(), command.playLevel)) {
            std::fprintf(stderr, "brassvolt: %s\n", unknown->c_str());
            return Ended(kExitFailure);
        }
    }
    // The name is not looked up here; RunBenchmark does that and fails with 1 if it finds none.
    // Without this option the mode stays kGame, with --play as well.
    if (parser.isSet(benchmark)) {
        command.mode = GameCommandLine::Mode::kBenchmark;
        command.benchmarkLevel = Bytes(parser.value(benchmark));
    }
    return command;
}

}  // namespace

GameCommandLine ParseGameCommandLine(int argc, char** argv) {
    // The application may take arguments out of the list it is given; the GUI application
    // made afterwards must see all of them.
    std::vector<char*> arguments(argv, argv + argc);
    // An argument list ends with a null pointer by convention, and the vector has to supply its
    // own.
    arguments.push_back(nullptr);
    int count = argc;
    // Qt keeps a reference to count and uses the list for as long as the application lives, so
    // both are declared before it and destroyed after it.
    QCoreApplication app(count, arguments.data());
    QCoreApplication::setApplicationName(kGameName);
    QCoreApplication::setApplicationVersion(QString::fromStdString(Graphics::VersionNumber()));
    // Reads the untouched argv rather than the copy, so options Qt may have taken out are still
    // seen by the parser. The application is destroyed once this result is ready.
    return Parse(argc, argv);
}

}  // namespace Game::Shell
