#include "Compiler/Command/MeshpressCommand.h"

#include "Platform/ToolUi/PathText.h"
#include "Platform/ToolUi/ToolMain.h"
#include "Compiler/Engine/clsMeshpress.h"

#include <cstdio>

namespace Compiler {

namespace {

class StandardOutputLog : public MeshpressLog {
public:
    void AppendLine(std::string_view text) override {
        // Written by length, since a string_view need not end in a null character.
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
    }
};

}  // namespace

void AddMeshpressArguments(QCommandLineParser& parser) {
    parser.addPositionalArgument(QStringLiteral("IN.ASE"),
                                 QStringLiteral("The ASCII Scene Export file to convert. The "
                                                "intermediate dump IN.ASE_Intermediate.txt is "
                                                "written beside it, or beside OUT.dat when "
                                                "IN.ASE's folder cannot be written."));
    parser.addPositionalArgument(QStringLiteral("OUT.dat"),
                                 QStringLiteral("The model data file to write (replaced when "
                                                "it exists)."));
}

int RunMeshpressCommand(const QCommandLineParser& parser) {
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2) {
        return Platform::ToolUi::ReportUsageError(QStringLiteral("meshpress"),
                                                  QStringLiteral("expected IN.ASE and OUT.dat"));
    }
    StandardOutputLog log;
    clsMeshpress converter;
    converter.LogBox = &log;
    converter.ExportTo = Platform::ToolUi::ToPath(files[1]).string();
    const bool converted = converter.LOAD(Platform::ToolUi::ToPath(files[0]).string());
    std::fflush(stdout);
    if (!converted) {
        return Platform::ToolUi::ReportFailure(
            QStringLiteral("meshpress"), QString::fromStdString(converter.LastError().Description));
    }
    return Platform::ToolUi::kExitSuccess;
}

Platform::ToolUi::ToolProgram MeshpressProgram() {
    Platform::ToolUi::ToolProgram program;
    program.name = QStringLiteral("meshpress");
    program.version = Platform::ToolUi::ProjectVersion();
    program.description = QStringLiteral(
        "Converts a 3D model exported as an ASCII Scene Export file (.ASE) into the game's "
        "model data file. Without arguments it opens its window and asks for both files.");
    program.addOptions = AddMeshpressArguments;
    program.runCommand = RunMeshpressCommand;
    return program;
}

}  // namespace Compiler
