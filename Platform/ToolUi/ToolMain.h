#pragma once
// The entry point every tool shares: without arguments it opens the tool's window; with
// arguments it works on the command line without any window.
//
// Exit codes: 0 success, 1 failure (a file could not be read or written, ...), 2 usage
// (unknown option, missing or conflicting arguments). Errors go to stderr.

#include <QCommandLineParser>
#include <QString>

#include <functional>

namespace Platform::ToolUi {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

struct ToolProgram {
    QString name;         // the program's name, e.g. "contourist"
    QString version;      // what --version prints after the name: the one the About box shows
    QString description;  // one paragraph for --help
    // Declares the tool's options and positional arguments (--help and --version are added).
    std::function<void(QCommandLineParser&)> addOptions;
    // Runs the command line after a successful parse; returns the exit code.
    std::function<int(const QCommandLineParser&)> runCommand;
    // Creates and shows the window inside a running QApplication; returns its exit code
    // (normally QApplication::exec()). A tool without a window leaves it empty: a call
    // without arguments then goes to runCommand like any other.
    std::function<int()> runWindow;
};

int RunTool(int argc, char** argv, const ToolProgram& program);

// The command line alone, on QtCore only (RunTool's branch with arguments), for a program
// that keeps its window out of its own process image (WindowModule.h).
int RunToolCommandLine(int argc, char** argv, const ToolProgram& program);

// Qt takes the whole locale from the environment; numbers the tools print or write stay in
// the C form (a point for decimals) whatever it is, so scripts read them in every locale.
// Called once the Qt application object exists.
void KeepNumbersInTheCForm();

// The version of the whole tool set, for a tool whose window has no About box of its own.
QString ProjectVersion();
// What --version prints: the program's own number (its About box's) and the package's,
// "glowsmith 4.1.8 (brassvolt 1.0.0)", with a line feed.
QString VersionLine(const QString& program, const QString& version);

// Prints "<tool>: <message>" and a pointer to --help on stderr; returns kExitUsage.
int ReportUsageError(const QString& tool, const QString& message);
// Prints "<tool>: <message>" on stderr; returns kExitFailure.
int ReportFailure(const QString& tool, const QString& message);
// Prints "<tool>: warning: <message>" on stderr, for what is allowed but likely a mistake;
// the run goes on and its exit code does not change.
void ReportWarning(const QString& tool, const QString& message);

}  // namespace Platform::ToolUi
