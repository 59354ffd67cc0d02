#include "Level/Command/LevelCommandLine.h"

#include "Base/FileErrorText.h"
#include "Level/Command/ToolProcess.h"
#include "Level/Engine/LevelBuild.h"
#include "Level/Engine/LevelFolder.h"
#include "Level/Engine/LevelSteps.h"
#include "Platform/ToolUi/PathText.h"
#include "Platform/ToolUi/PicturePart.h"
#include "Platform/ToolUi/ToolMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace Level {

namespace {

const QString kTool = QStringLiteral("brassvolt-level");

#if defined(_WIN32)
constexpr const char* kExecutableSuffix = ".exe";
#else
constexpr const char* kExecutableSuffix = "";
#endif

int Fail(const std::string& message) {
    return Platform::ToolUi::ReportFailure(kTool, QString::fromStdString(message));
}

void Say(const std::string& line) {
    std::printf("%s: %s\n", kTool.toLocal8Bit().constData(), line.c_str());
    // Before the tool's own output, which goes straight to the terminal.
    std::fflush(stdout);
}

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
}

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

    const std::filesystem::path tools =
        Platform::ToolUi::ToPath(QCoreApplication::applicationDirPath());
    const std::filesystem::path program =
        parser.isSet("program-dir") ? Platform::ToolUi::ToPath(parser.value("program-dir")) : tools;
    std::error_code code;
    if (!std::filesystem::exists(program, code)) {
        return Fail(Base::FileError(program, "the program directory does not exist"));
    }
    if (!std::filesystem::is_directory(program, code)) {
        return Fail(Base::FileError(program, "the program directory is not a folder"));
    }

    const auto opened = OpenLevelFolder(Platform::ToolUi::ToPath(positional.constFirst()));
    if (const std::string* refusal = std::get_if<std::string>(&opened)) return Fail(*refusal);
    const LevelFolder& level = std::get<LevelFolder>(opened);

    const std::filesystem::path levels = program / "levels";
    std::filesystem::create_directories(levels, code);
    if (code) return Fail(Base::FileError(levels, "cannot be made: " + code.message()));
    const std::filesystem::path archive = levels / (level.name + ".dat");

    const QTemporaryDir scratch(QDir::tempPath() + "/brassvolt-level-XXXXXX");
    if (!scratch.isValid()) {
        return Fail("no scratch folder for the intermediate maps in " +
                    QDir::tempPath().toStdString() + ": " + scratch.errorString().toStdString());
    }
    // A picture larger than the map is made into the whole level, not its top-left corner; a
    // picture that cannot be read is left to contourist, which names the reason.
    const QString picture = Platform::ToolUi::ToQString(level.picture);
    const Base::Result<QSize> size = Platform::ToolUi::ReadPictureSize(picture);
    const bool fit = size && (size->width() > 200 || size->height() > 200);
    if (fit) {
        Say(level.picture.filename().string() + " is " + std::to_string(size->width()) + " x " +
            std::to_string(size->height()) + " pixels: scaled whole to the 200 x 200 map");
    }
    const LevelPlan plan = PlanLevel(level, Platform::ToolUi::ToPath(scratch.path()), archive, fit);
    for (const ToolStep& step : plan.steps) {
        if (!std::filesystem::is_regular_file(ToolPath(tools, step.tool), code)) {
            return Fail(Base::FileError(ToolPath(tools, step.tool),
                                        "not found; brassvolt-level runs the tools beside itself"));
        }
    }

    const bool hadArchive = std::filesystem::exists(archive, code);
    const LevelBuildResult result = BuildLevel(level, plan, [&](const ToolStep& step) {
        Say(CommandLineText(step));
        QStringList arguments;
        for (const std::string& argument : step.arguments) {
            arguments << Platform::ToolUi::ToQString(std::filesystem::path(argument));
        }
        return RunToolProcess(Platform::ToolUi::ToQString(ToolPath(tools, step.tool)), arguments);
    });
    if (!result.built) {
        const std::string how =
            result.outcome.failure.empty()
                ? "stopped with exit code " + std::to_string(result.outcome.exitCode)
                : result.outcome.failure;
        return Fail(level.name + ": " + result.failedStep->tool + " " + how + "; " +
                    archive.string() + (hadArchive ? " is left as it was" : " was not written"));
    }
    Say(level.name + ": wrote " + archive.string());
    return Platform::ToolUi::kExitSuccess;
}

}  // namespace Level
