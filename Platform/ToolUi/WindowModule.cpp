/*
 * Starts a tool whose window is a shared library, resolving that library's entry function only
 * when there are no arguments. The entry gets main's own argc and argv, and its result becomes the
 * exit code.
 */
#include "Platform/ToolUi/WindowModule.h"

#include "Base/ProgramDirectory.h"
#include "Platform/ToolUi/PathText.h"

#include <QLibrary>

namespace Platform::ToolUi {

namespace {

using WindowEntry = int (*)(int argc, char** argv);

}  // namespace

QString WindowModulePath(const QString& module) {
    // Normalised as text only: "/opt/bin" with "../lib/brassvolt/modules" gives
    // "/opt/lib/brassvolt/modules".
    const std::filesystem::path folder =
        (Base::ExecutableDirectory() / BRASSVOLT_WINDOW_MODULE_DIR).lexically_normal();
    return ToQString(folder / ToPath(module + QStringLiteral(".so")));
}

int RunToolWithWindowModule(int argc, char** argv, const ToolProgram& program,
                            const QString& module) {
    if (argc > 1) return RunToolCommandLine(argc, argv, program);
    // The module stays loaded to the end of the process: Qt's GUI keeps pointers into it.
    QLibrary library(WindowModulePath(module));
    // resolve loads the library first if needed, so a null entry covers both a module that cannot
    // be loaded and one without the symbol.
    const auto entry = reinterpret_cast<WindowEntry>(library.resolve(kWindowModuleEntry));
    if (!entry) {
        return ReportFailure(program.name, QStringLiteral("its window cannot be opened (") +
                                               library.errorString() + ")");
    }
    return entry(argc, argv);
}

}  // namespace Platform::ToolUi
