#include "Platform/ToolUi/ToolMain.h"

#include "Platform/ToolUi/ProgramIdentity.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>

namespace Platform::ToolUi {

namespace {

void PrintErr(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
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

int RunTool(int argc, char** argv, const ToolProgram& program) {
    if (argc <= 1 && program.runWindow) {
        QApplication app(argc, argv);
        QApplication::setApplicationName(program.name);
        QApplication::setApplicationVersion(program.version);
        SetProgramIdentity(program.name);
        return program.runWindow();
    }

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(program.name);
    QCoreApplication::setApplicationVersion(program.version);
    QCommandLineParser parser;
    parser.setApplicationDescription(program.description);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    if (program.addOptions) program.addOptions(parser);

    if (!parser.parse(QCoreApplication::arguments())) {
        return ReportUsageError(program.name, parser.errorText());
    }
    if (parser.isSet(help)) {
        std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
        return kExitSuccess;
    }
    if (parser.isSet(version)) {
        std::fputs(VersionLine(program.name, program.version).toLocal8Bit().constData(), stdout);
        return kExitSuccess;
    }
    return program.runCommand(parser);
}

}  // namespace Platform::ToolUi
