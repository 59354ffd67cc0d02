// tilewright: paints texture maps by hand or generates them from a height map's slopes.
// Without arguments it opens the editor; with arguments it generates on the command line.
#include "TextureMap/Command/TilewrightCommand.h"
#include "TextureMap/Engine/TilewrightVersion.h"
#include "TextureMap/Window/frmTMap.h"

#include "Platform/ToolUi/ToolMain.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    return Platform::ToolUi::RunTool(
        argc, argv,
        Platform::ToolUi::ToolProgram{
            QStringLiteral("tilewright"),
            QString::fromLatin1(TextureMap::kTilewrightVersion),
            QStringLiteral("Generates a texture map from a height map's slopes and a rules file "
                           "of texture-set names and gradient lookup entries. Without arguments "
                           "it opens the texture map editor."),
            TextureMap::AddTilewrightOptions,
            TextureMap::RunTilewrightCommand,
            [] {
                TextureMap::frmTMap window;
                window.show();
                QTimer::singleShot(0, &window, &TextureMap::frmTMap::FitViewToScreen);
                return QApplication::exec();
            },
        });
}
