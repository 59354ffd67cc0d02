// contourist: turns a greyscale picture into a height map.
#include "HeightMap/Command/ContouristCommand.h"
#include "HeightMap/Window/frmHMap.h"

#include "Platform/ToolUi/ScreenFit.h"
#include "Platform/ToolUi/ToolMain.h"

#include <QApplication>

// Hands RunTool the options, the command and the window as callbacks, and returns its result as
// the exit code. The window is built inside the lambda because no widget may exist before a
// QApplication does, and the command line must work without a display. It lives on the lambda's
// stack until exec returns.
int main(int argc, char** argv) {
    Platform::ToolUi::ToolProgram program;
    program.name = QStringLiteral("contourist");
    program.version = Platform::ToolUi::ProjectVersion();
    program.description = QStringLiteral(
        "Turns a greyscale picture into a height map (.hmp): the top-left 200 x 200 pixels "
        "become the map grid, each cell's level the pixel's averaged grey divided by ten. "
        "Without arguments it opens its window.");
    program.addOptions = HeightMap::AddContouristOptions;
    program.runCommand = HeightMap::RunContouristCommand;
    program.runWindow = [] {
        HeightMap::frmHMap window;
        Platform::ToolUi::ShowInsideScreen(window);
        return QApplication::exec();
    };
    return Platform::ToolUi::RunTool(argc, argv, program);
}
