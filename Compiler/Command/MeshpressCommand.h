#pragma once
// meshpress IN.ASE OUT.dat: the conversion without a window, its log on standard output.

#include <QCommandLineParser>

namespace Compiler {

void AddMeshpressArguments(QCommandLineParser& parser);

// Exit code: 0 converted, 1 after the error report, 2 for wrong arguments.
int RunMeshpressCommand(const QCommandLineParser& parser);

}  // namespace Compiler
