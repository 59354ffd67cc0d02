// glowsmith: the light map generator. Without arguments it opens its window; with arguments
// it compiles a light map on the command line.

#include "LightMap/Command/GlowsmithCommand.h"
#include "LightMap/Engine/GlowsmithVersion.h"
#include "LightMap/Window/frmLMapGen.h"

#include "Platform/ToolUi/ScreenFit.h"
#include "Platform/ToolUi/ToolMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    return Platform::ToolUi::RunTool(
        argc, argv,
        Platform::ToolUi::ToolProgram{
            QStringLiteral("glowsmith"), QString::fromLatin1(LightMap::kGlowsmithVersion),
            QStringLiteral("Lights a height map with coloured point lights and writes the light "
                           "map. Without arguments the window opens."),
            LightMap::AddGlowsmithOptions, LightMap::RunGlowsmithCommand, [] {
                LightMap::frmLMapGen window;
                Platform::ToolUi::ShowInsideScreen(window);
                return QApplication::exec();
            }});
}
