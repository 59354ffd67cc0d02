// glowsmith: the light map generator. Without arguments it opens its window; with arguments
// it compiles a light map on the command line.

#include "Command/GlowsmithCommand.h"
#include "Window/frmLMapGen.h"

#include "Platform/ToolUi/ToolMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    return ToolUi::RunTool(
        argc, argv,
        ToolUi::ToolProgram{
            QStringLiteral("glowsmith"),
            QStringLiteral("Lights a height map with coloured point lights and writes the light "
                           "map. Without arguments the window opens."),
            LightMap::AddGlowsmithOptions, LightMap::RunGlowsmithCommand,
            [] {
                LightMap::frmLMapGen window;
                window.show();
                return QApplication::exec();
            }});
}
