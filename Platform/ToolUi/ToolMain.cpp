/*
 * Sends a tool's start to its window or to its command line. The window path runs in a fixed
 * order: the display check comes before QApplication is constructed, because Qt would abort there,
 * and the program's names are set before runWindow builds any window.
 */
#include "Platform/ToolUi/ToolMain.h"

#include "Platform/ToolUi/ProgramIdentity.h"
#include "Platform/ToolUi/ToolDisplay.h"

#include <QApplication>

namespace Platform::ToolUi {

int RunTool(int argc, char** argv, const ToolProgram& program) {
    if (argc <= 1 && program.runWindow) {
        // Without a display Qt would abort with a hint to reinstall the program.
        if (const Base::Status display = WindowDisplayAvailable(); !display) {
            return ReportFailure(program.name, QStringLiteral("no display could be opened (") +
                                                   QString::fromStdString(display.text) + ")");
        }
        QApplication app(argc, argv);
        // Has to follow the constructor above, which takes the locale from the environment.
        KeepNumbersInTheCForm();
        QApplication::setApplicationName(program.name);
        QApplication::setApplicationVersion(program.version);
        SetProgramIdentity(program.name);
        return program.runWindow();
    }
    return RunToolCommandLine(argc, argv, program);
}

}  // namespace Platform::ToolUi
