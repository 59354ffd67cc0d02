#pragma once
// A tool whose window lives in a module of its own, loaded only when the window opens. The
// program itself then links QtCore alone, so a command-line run never maps Qt's GUI and
// widget libraries and what they pull in (about 8 MB of a process's memory before any work).
//
// The module lies in the programs' library folder (BRASSVOLT_WINDOW_MODULE_DIR, relative to
// the executable's folder: ../lib/brassvolt/modules in the build tree and a GNU layout) and exports
// the function BRASSVOLT_WINDOW_MODULE_ENTRY defines: main's arguments in, the exit code out.

#include "Platform/ToolUi/ToolMain.h"

#include <QString>

namespace Platform::ToolUi {

// The symbol every window module exports.
inline constexpr char kWindowModuleEntry[] = "brassvolt_tool_window";

// Without arguments: loads the module named (e.g. "meshpress-window", its file
// "meshpress-window.so") and returns what its entry returns; one that cannot be loaded is a
// failure naming it ("meshpress: its window cannot be opened (...)"). With arguments: the
// command line, RunToolCommandLine.
int RunToolWithWindowModule(int argc, char** argv, const ToolProgram& program,
                            const QString& module);

// Where the module named is looked for.
QString WindowModulePath(const QString& module);

}  // namespace Platform::ToolUi

// Defines a window module's entry: `BRASSVOLT_WINDOW_MODULE_ENTRY(argc, argv) { ... }`.
#define BRASSVOLT_WINDOW_MODULE_ENTRY(argc, argv)                                         \
    extern "C" __attribute__((visibility("default"))) int brassvolt_tool_window(int argc, \
                                                                                char** argv)
