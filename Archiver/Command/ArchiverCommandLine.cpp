/*
 * Turns parsed command-line options into one archive request and its outcome into an exit code.
 * Usage mistakes are answered first, then a refusal, then the name warnings, and only after these
 * is the archive built. The options must have been added by AddArchiverOptions before
 * RunArchiverCommand reads them, since both rely on the same option names.
 */
#include "Archiver/Command/ArchiverCommandLine.h"

#include "Archiver/Engine/LevelArchiveJob.h"
#include "Platform/ToolUi/PathText.h"
#include "Platform/ToolUi/ToolMain.h"

namespace Archiver {

namespace {

const QString kTool = QStringLiteral("archiver");

}  // namespace

void AddArchiverOptions(QCommandLineParser& parser) {
    parser.addOptions({
        {"out", "The level archive to write (LEVEL.dat); the level is named after it.",
         "LEVEL.dat"},
        {"light", "The light map to add (six-vertex layout).", "F.lmp"},
        {"height", "The height map to add.", "F.hmp"},
        {"texture", "The texture map to add.", "F.tmp"},
        {"object", "The object map to add.", "F.omp"},
    });
}

int RunArchiverCommand(const QCommandLineParser& parser) {
    if (!parser.positionalArguments().isEmpty()) {
        return Platform::ToolUi::ReportUsageError(
            kTool, "unexpected argument '" + parser.positionalArguments().constFirst() + "'");
    }
    // Only presence is tested here: --out with an empty value passes and ends as a packer failure,
    // exit 1 instead of 2.
    if (!parser.isSet("out"))
        return Platform::ToolUi::ReportUsageError(kTool, "--out LEVEL.dat is required");
    // The parser's value() returns the last of several values, so without this check "--height
    // a.hmp --height b.hmp" would drop a.hmp silently.
    for (const char* option : {"out", "light", "height", "texture", "object"}) {
        if (parser.values(option).size() > 1) {
            return Platform::ToolUi::ReportUsageError(
                kTool, QString("--%1 is given more than once").arg(option));
        }
    }

    // The values follow the member order of LevelArchiveRequest, height before texture, which is
    // not the packing order. An option that was not given leaves its path empty.
    const LevelArchiveRequest request{Platform::ToolUi::ToPath(parser.value("out")),
                                      Platform::ToolUi::ToPath(parser.value("light")),
                                      Platform::ToolUi::ToPath(parser.value("height")),
                                      Platform::ToolUi::ToPath(parser.value("texture")),
                                      Platform::ToolUi::ToPath(parser.value("object"))};
    // A refused request is reported alone: warnings about names would only distract from it.
    if (const std::optional<std::string> refusal = RefusalOf(request)) {
        return Platform::ToolUi::ReportFailure(kTool, QString::fromStdString(*refusal));
    }
    for (const std::string& warning : BaseNameWarnings(request)) {
        // The returned code is ignored, so a warning is printed and the build below still decides
        // the exit code.
        Platform::ToolUi::ReportFailure(kTool, "warning: " + QString::fromStdString(warning));
    }
    const LevelArchiveResult result = BuildLevelArchive(request);
    if (!result.Created())
        return Platform::ToolUi::ReportFailure(kTool, QString::fromStdString(result.error));
    return Platform::ToolUi::kExitSuccess;
}

}  // namespace Archiver
