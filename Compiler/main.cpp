// meshpress: with no arguments the window, with IN.ASE OUT.dat the command line.
#include "Compiler/Command/MeshpressCommand.h"
#include "Platform/ToolUi/ScreenFit.h"
#include "Platform/ToolUi/ToolMain.h"
#include "Compiler/Window/frmTest.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    Platform::ToolUi::ToolProgram program;
    program.name = QStringLiteral("meshpress");
    program.version = Platform::ToolUi::ProjectVersion();
    program.description = QStringLiteral(
        "Converts a 3D model exported as an ASCII Scene Export file (.ASE) into the game's "
        "model data file. Without arguments it opens its window and asks for both files.");
    program.addOptions = Compiler::AddMeshpressArguments;
    program.runCommand = Compiler::RunMeshpressCommand;
    program.runWindow = [] {
        Compiler::frmTest window;
        Platform::ToolUi::ShowInsideScreen(window);
        // The window is on screen before its dialogs open, and closing it during the
        // conversion ends the program once the conversion is done.
        QTimer::singleShot(0, &window, &Compiler::frmTest::FormLoad);
        return QApplication::exec();
    };
    return Platform::ToolUi::RunTool(argc, argv, program);
}
