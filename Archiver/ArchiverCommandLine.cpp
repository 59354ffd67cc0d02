/*
 * Turns the archiver's command-line options into one packing request and an exit code. Usage
 * problems are checked first, so a malformed command line ends before a request exists. After
 * that, name warnings go out and BuildLevelArchive does the work; its result carries the error
 * text that is reported here.
 */
#include "ArchiverCommandLine.h"

#include "LevelArchiveJob.h"
#include "Platform/ToolUi/PathText.h"
#include "Platform/ToolUi/ToolMain.h"

namespace Archiver {

namespace {

const QString kTool = QStringLiteral("archiver");

}  // namespace

void AddArchiverOptions(QCommandLineParser& parser) {
    parser.addOptions({
        {"out", "The level archive to write (LEVEL.dat); the level is named after it.", "LEVEL.dat"},
        {"light", "The light map to add (six-vertex layout).", "F.lmp"},
        {"height", "The height map to add.", "F.hmp"},
        {"texture", "The texture map to add.", "F.tmp"},
        {"object", "The object map to add.", "F.omp"},
    });
}

int RunArchiverCommand(const QCommandLineParser& parser) {
    if (!parser.positionalArguments().isEmpty()) {
        return ToolUi::ReportUsageError(kTool, "unexpected argument '" +
                                                   parser.positionalArguments().constFirst() + "'");
    }
    if (!parser.isSet("out")) return ToolUi::ReportUsageError(kTool, "--out LEVEL.dat is required");
    for (const char* option : {"out", "light", "height", "texture", "object"}) {
        // QCommandLineParser::value returns the last of several values, so without this check
        // "--light a.lmp --light b.lmp" would quietly pack b.lmp alone.
        if (parser.values(option).size() > 1) {
            return ToolUi::ReportUsageError(kTool, QString("--%1 is given more than once").arg(option));
        }
    }

    const LevelArchiveRequest request{
        ToolUi::ToPath(parser.value("out")), ToolUi::ToPath(parser.value("light")),
        ToolUi::ToPath(parser.value("height")), ToolUi::ToPath(parser.value("texture")),
        ToolUi::ToPath(parser.value("object"))};
    for (const std::string& warning : BaseNameWarnings(request)) {
        // The code that ReportFailure returns is dropped here, so a warning leaves the exit code
        // alone and the build goes on.
        ToolUi::ReportFailure(kTool, "warning: " + QString::fromStdString(warning));
    }
    const LevelArchiveResult result = BuildLevelArchive(request);
    if (!result.Created()) return ToolUi::ReportFailure(kTool, QString::fromStdString(result.error));
    return ToolUi::kExitSuccess;
}

}  // namespace Archiver
