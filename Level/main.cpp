#include "Level/Command/LevelCommandLine.h"
#include "Platform/ToolUi/ToolMain.h"

int main(int argc, char** argv) {
    // No window: without arguments it says what it needs, as any other wrong call.
    return Platform::ToolUi::RunTool(
        argc, argv,
        Platform::ToolUi::ToolProgram{
            "brassvolt-level",
            Platform::ToolUi::ProjectVersion(),
            "Makes the level archive levels/<name>.dat in the program directory from the level "
            "folder <name>/ by running contourist, glowsmith --v2, tilewright and archiver (found "
            "beside brassvolt-level) in order; stops at the first step that fails.",
            Level::AddLevelOptions,
            Level::RunLevelCommand,
            {}});
}
