#pragma once
// meshpress IN.ASE OUT.dat: the conversion without a window, its log on standard output.

#include "Platform/ToolUi/ToolMain.h"

#include <QCommandLineParser>

namespace Compiler {

// meshpress's name, version, --help text and command line (the window is added by the
// window module).
Platform::ToolUi::ToolProgram MeshpressProgram();

void AddMeshpressArguments(QCommandLineParser& parser);

// Exit code: 0 converted, 1 after the error report, 2 for wrong arguments.
int RunMeshpressCommand(const QCommandLineParser& parser);

}  // namespace Compiler
