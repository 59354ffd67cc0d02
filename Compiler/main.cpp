// meshpress: with no arguments the window (the module meshpress-window, WindowModule.cpp),
// with IN.ASE OUT.dat the command line.
#include "Compiler/Command/MeshpressCommand.h"
#include "Platform/ToolUi/WindowModule.h"

int main(int argc, char** argv) {
    return Platform::ToolUi::RunToolWithWindowModule(argc, argv, Compiler::MeshpressProgram(),
                                                     QStringLiteral("meshpress-window"));
}
