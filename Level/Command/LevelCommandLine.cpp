#include "Level/Command/LevelCommandLine.h"

#include "Base/DistinctFiles.h"
#include "Base/FileErrorText.h"
#include "Base/Leftovers.h"
#include "Base/ProgramDirectory.h"
#include "Level/Command/ToolProcess.h"
#include "Level/Engine/LevelBuild.h"
#include "Level/Engine/LevelFolder.h"
#include "Level/Engine/LevelSteps.h"
#include "Level/Engine/LevelTextureSets.h"
#include "Level/Engine/SourceWatch.h"
#include "Platform/Process/QuitSignal.h"
#include "Platform/ToolUi/PathText.h"
#include "Platform/ToolUi/PicturePart.h"
#include "Platform/ToolUi/ToolMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>
#include <variant>

namespace Level {

namespace {

const QString kTool = QStringLiteral("brassvolt-level");
constexpr const char* kScratchPrefix = "brassvolt-level-";

#if defined(_WIN32)
constexpr const char* kExecutableSuffix = ".exe";
#else
constexpr const char* kExecutableSuffix = "";
#endif

int Fail(const std::string& message) {
    return Platform::ToolUi::ReportFailure(kTool, Platform::ToolUi::NativeText(message));
}

void Say(const std::string& line) {
    std::printf("%s: %s\n", kTool.toLocal8Bit().constData(), line.c_str());
    // Before the tool's own output, which goes straight to the terminal.
    std::fflush(stdout);
}

// Removes a folder and everything in it when it goes out of scope.
struct ScratchRemoval {
    std::filesystem::path folder;
    ~ScratchRemoval() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// Gives the full path of a tool, so the one beside this program is run and not another of the same
// name on the search path.
std::filesystem::path ToolPath(const std::filesystem::path& tools, const std::string& tool) {
    return tools / (tool + kExecutableSuffix);
}

}  // namespace

void AddLevelOptions(QCommandLineParser& parser) {
    parser.addPositionalArgument(
        "LEVEL-FOLDER",
        "The level's folder <name>/: height.png (or any picture contourist "
        "reads), LIGHTS.json and RULES.json.");
    parser.addOption({"program-dir",
                      "Write levels/<name>.dat into DIR instead of brassvolt-level's own folder.",
                      "DIR"});
    parser.addOption({"watch",
                      "Build now, then again whenever a source in the folder is saved (after a "
                      "quiet moment of 200 ms), one line per build, until Ctrl+C."});
}

namespace {

// What one build needs once the command line has been checked.
struct BuildSetting {
    std::filesystem::path tools;
    std::filesystem::path program;
    std::filesystem::path folder;
};

// One build of the level in `setting.folder`: exit code 0 when levels/<name>.dat was
// written. With `quiet`, the tools' command lines are not printed and the one line said at
// the end names the build's time; failures are said on stderr either way.
int BuildOnce(const BuildSetting& setting, bool quiet) {
    const auto started = std::chrono::steady_clock::now();
    const auto opened = OpenLevelFolder(setting.folder);
    if (const std::string* refusal = std::get_if<std::string>(&opened)) return Fail(*refusal);
    const LevelFolder& level = std::get<LevelFolder>(opened);

    std::error_code code;
    // Where the game finds it: the program directory's levels/ when it is writable, else the
    // user's levels folder, which the game lists beside the installed ones.
    const std::filesystem::path levels = Base::WrittenFolder(Base::WrittenFiles::Levels);
    if (levels.empty()) {
        return Fail(Base::FileError(setting.program,
                                    "cannot be written, and there is no user's levels "
                                    "folder (HOME is not set)"));
    }
    std::filesystem::create_directories(levels, code);
    if (code) return Fail(Base::FileError(levels, "cannot be made: " + code.message()));
    const std::filesystem::path archive = levels / (level.name + ".dat");
    if (const Base::Status apart = Base::CheckDistinctFiles({{"the height picture", level.picture},
                                                             {"the lights", level.lights},
                                                             {"the rules", level.rules}},
                                                            {{"the level archive", archive}});
        !apart) {
        return Fail(apart.text);
    }

    // The game looks the sets up in its program directory's textures folder; one that has
    // none yet (a folder made for levels alone) gets the sets of the tools' own.
    std::filesystem::path textures = setting.program / "textures";
    if (!std::filesystem::is_directory(textures, code)) textures = setting.tools / "textures";
    if (const auto missing = MissingTextureSets(level, textures)) {
        return Fail(
            *missing + "; the game could not draw the level, so " + archive.string() +
            (std::filesystem::exists(archive, code) ? " is left as it was" : " was not written"));
    }

    // The scratch folder carries this process's id, so that a later run can tell the folder
    // of a brassvolt-level that was killed from one still at work, and remove only the first.
    Base::RemoveLeftoverFolders(Platform::ToolUi::ToPath(QDir::tempPath()), kScratchPrefix);
    QTemporaryDir scratch(QDir::tempPath() + "/" + QString::fromLatin1(kScratchPrefix) +
                          QString::fromStdString(Base::ProcessTag()) + "-XXXXXX");
    if (!scratch.isValid()) {
        return Fail("no scratch folder for the intermediate maps in " +
                    QDir::tempPath().toStdString() + ": " + scratch.errorString().toStdString());
    }
    // Removed by the maps' own names: Qt's removal goes through text, and cannot name a map of
    // a level whose name is not UTF-8.
    scratch.setAutoRemove(false);
    const ScratchRemoval removal{Platform::ToolUi::ToPath(scratch.path())};
    const Base::InUseMark scratchInUse(Platform::ToolUi::ToPath(scratch.path()));
    // A picture larger than the map is made into the whole level, not its top-left corner; a
    // picture that cannot be read is left to contourist, which names the reason.
    const QString picture = Platform::ToolUi::ToQString(level.picture);
    const Base::Result<QSize> size = Platform::ToolUi::ReadPictureSize(picture);
    const bool fit = size && (size->width() > 200 || size->height() > 200);
    if (fit && !quiet) {
        Say(level.picture.filename().string() + " is " + std::to_string(size->width()) + " x " +
            std::to_string(size->height()) + " pixels: scaled whole to the 200 x 200 map");
    }
    const LevelPlan plan = PlanLevel(level, Platform::ToolUi::ToPath(scratch.path()), archive, fit);
    for (const ToolStep& step : plan.steps) {
        if (!std::filesystem::is_regular_file(ToolPath(setting.tools, step.tool), code)) {
            return Fail(Base::FileError(ToolPath(setting.tools, step.tool),
                                        "not found; brassvolt-level runs the tools beside itself"));
        }
    }

    const bool hadArchive = std::filesystem::exists(archive, code);
    const LevelBuildResult result = BuildLevel(level, plan, [&](const ToolStep& step) {
        if (!quiet) Say(CommandLineText(step));
        return RunToolProcess(ToolPath(setting.tools, step.tool), step.arguments);
    });
    if (!result.built) {
        const std::string how =
            result.outcome.failure.empty()
                ? "stopped with exit code " + std::to_string(result.outcome.exitCode)
                : result.outcome.failure;
        return Fail(level.name + ": " + result.failedStep->tool + " " + how + "; " +
                    archive.string() + (hadArchive ? " is left as it was" : " was not written"));
    }
    std::string line = level.name + ": wrote " + archive.string();
    if (quiet) {
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - started);
        line += " in " + std::to_string(took.count()) + " ms";
    }
    Say(line);
    return Platform::ToolUi::kExitSuccess;
}

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// --watch: a build now, then one each time the sources have been saved and left alone for
// a quiet moment, until SIGINT or SIGTERM ends the program as killed by it.
int Watch(const BuildSetting& setting) {
    Platform::Process::CatchQuitSignals();
    SourceWatch watch;
    SourceState state = ReadSourceState(setting.folder);
    BuildOnce(setting, true);
    watch.Built(state);
    Say("watching " + setting.folder.string() + " (Ctrl+C ends)");
    while (Platform::Process::QuitSignal() == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kSourceLookMs));
        state = ReadSourceState(setting.folder);
        if (!watch.Look(state, NowMs())) continue;
        BuildOnce(setting, true);
        watch.Built(state);
    }
    Platform::Process::EndByQuitSignal();
    return Platform::ToolUi::kExitSuccess;
}

}  // namespace

int RunLevelCommand(const QCommandLineParser& parser) {
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return Platform::ToolUi::ReportUsageError(kTool, "a level folder is required");
    if (positional.size() > 1) {
        return Platform::ToolUi::ReportUsageError(kTool,
                                                  "unexpected argument '" + positional.at(1) + "'");
    }
    if (parser.values("program-dir").size() > 1) {
        return Platform::ToolUi::ReportUsageError(kTool, "--program-dir is given more than once");
    }

    BuildSetting setting;
    // The executable's folder by its bytes (Qt's decoded path would lose a name that is not
    // UTF-8): the tools are beside it.
    setting.tools = Base::ExecutableDirectory();
    // Without --program-dir: brassvolt-level's own folder, or the installed data beside it.
    setting.program = parser.isSet("program-dir")
                          ? Platform::ToolUi::ToPath(parser.value("program-dir"))
                          : Base::ProgramDirectory();
    std::error_code code;
    if (!std::filesystem::exists(setting.program, code)) {
        return Fail(Base::FileError(setting.program, "the program directory does not exist"));
    }
    if (!std::filesystem::is_directory(setting.program, code)) {
        return Fail(Base::FileError(setting.program, "the program directory is not a folder"));
    }
    Base::SetProgramDirectory(setting.program);
    setting.folder = Platform::ToolUi::ToPath(positional.constFirst());
    if (parser.isSet("watch")) {
        // A folder that is no level at the start is a mistyped name, not a level being made.
        const auto opened = OpenLevelFolder(setting.folder);
        if (const std::string* refusal = std::get_if<std::string>(&opened)) return Fail(*refusal);
        return Watch(setting);
    }
    return BuildOnce(setting, false);
}

}  // namespace Level
