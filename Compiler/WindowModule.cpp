// meshpress's window, loaded by meshpress (main.cpp) when it runs without arguments, so that
// the program itself needs no GUI library.
#include "Compiler/Command/MeshpressCommand.h"
#include "Compiler/Window/frmTest.h"
#include "Platform/ToolUi/ScreenFit.h"
#include "Platform/ToolUi/WindowModule.h"

#include <QApplication>
#include <QTimer>

BRASSVOLT_WINDOW_MODULE_ENTRY(argc, argv) {
    Platform::ToolUi::ToolProgram program = Compiler::MeshpressProgram();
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
