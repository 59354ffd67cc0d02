/*
 * Hands the option setup, the command and the window to RunTool as one ToolProgram, so that
 * command line and window live in the same executable.
 */
#include "Archiver/Command/ArchiverCommandLine.h"
#include "Archiver/Window/Form1.h"
#include "Platform/ToolUi/ScreenFit.h"
#include "Platform/ToolUi/ToolMain.h"

#include <QApplication>

int main(int argc, char** argv) {
    return Platform::ToolUi::RunTool(
        argc, argv,
        Platform::ToolUi::ToolProgram{
            "archiver", Platform::ToolUi::ProjectVersion(),
            "Packs a level's map files into its level archive LEVEL.dat, a ZIP file that holds "
            "each file under its own name. Without arguments it opens its window.",
            Archiver::AddArchiverOptions, Archiver::RunArchiverCommand, [] {
                // The window is a local of this function, so it stays alive until exec() returns
                // with the exit code.
                Archiver::Form1 window;
                Platform::ToolUi::ShowInsideScreen(window);
                return QApplication::exec();
            }});
}
