#include "Platform/ToolUi/ToolMain.h"

#include "Platform/ToolUi/ProgramIdentity.h"
#include "Platform/ToolUi/PathText.h"
#include "Platform/ToolUi/ToolDisplay.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>

#include <clocale>
#include <cstdio>

namespace Platform::ToolUi {

namespace {

void PrintErr(const QString& text) {
    // A file name's own bytes, even those that are not UTF-8 (PathText.h).
    std::fputs(EncodeNativeName(text).constData(), stderr);
    std::fflush(stderr);
}

// The arguments as given: QCoreApplication::arguments() would turn a name's bytes that are
// not UTF-8 into U+FFFD, and the command would then work on a file of another name.
QStringList ArgumentsAsGiven(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << DecodeNativeName(QByteArray(argv[i]));
    return arguments;
}

}  // namespace

int ReportUsageError(const QString& tool, const QString& message) {
    PrintErr(tool + ": " + message + "\nTry '" + tool + " --help' for more information.\n");
    return kExitUsage;
}

int ReportFailure(const QString& tool, const QString& message) {
    PrintErr(tool + ": " + message + "\n");
    return kExitFailure;
}

void ReportWarning(const QString& tool, const QString& message) {
    PrintErr(tool + ": warning: " + message + "\n");
}

QString ProjectVersion() { return QStringLiteral(BRASSVOLT_VERSION); }

QString VersionLine(const QString& program, const QString& version) {
    return program + " " + version + " (brassvolt " + ProjectVersion() + ")\n";
}
namespace {

// Qt takes the whole locale from the environment; numbers the tools print or write stay in
// the C form (a point for decimals) whatever it is, so scripts read them in every locale.
void KeepNumbersInTheCForm() { std::setlocale(LC_NUMERIC, "C"); }

}  // namespace

int RunTool(int argc, char** argv, const ToolProgram& program) {
    if (argc <= 1 && program.runWindow) {
        // Without a display Qt would abort with a hint to reinstall the program.
        if (const Base::Status display = WindowDisplayAvailable(); !display) {
            return ReportFailure(program.name, QStringLiteral("no display could be opened (") +
                                                   QString::fromStdString(display.text) + ")");
        }
        QApplication app(argc, argv);
        KeepNumbersInTheCForm();
        QApplication::setApplicationName(program.name);
        QApplication::setApplicationVersion(program.version);
        SetProgramIdentity(program.name);
        return program.runWindow();
    }

    QCoreApplication app(argc, argv);
    KeepNumbersInTheCForm();
    QCoreApplication::setApplicationName(program.name);
    QCoreApplication::setApplicationVersion(program.version);
    QCommandLineParser parser;
    parser.setApplicationDescription(program.description);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    if (program.addOptions) program.addOptions(parser);

    if (!parser.parse(ArgumentsAsGiven(argc, argv))) {
        return ReportUsageError(program.name, parser.errorText());
    }
    if (parser.isSet(help)) {
        std::fputs(parser.helpText().toUtf8().constData(), stdout);
        return kExitSuccess;
    }
    if (parser.isSet(version)) {
        std::fputs(VersionLine(program.name, program.version).toLocal8Bit().constData(), stdout);
        return kExitSuccess;
    }
    return program.runCommand(parser);
}

}  // namespace Platform::ToolUi
