/*
 * Runs a tool from its command line and turns the outcome into an exit code. RunToolCommandLine
 * sets up the Qt application, lets the tool add its options, parses, answers help and version
 * itself on stdout, and otherwise returns what runCommand returns. Errors and warnings go to
 * stderr through one function.
 */
#include "Platform/ToolUi/ToolMain.h"

#include "Platform/ToolUi/PathText.h"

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
    // argv[0] is kept, because QCommandLineParser::parse takes the first entry as the program's
    // name and skips it.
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

void KeepNumbersInTheCForm() { std::setlocale(LC_NUMERIC, "C"); }

int RunToolCommandLine(int argc, char** argv, const ToolProgram& program) {
    QCoreApplication app(argc, argv);
    // Comes after the application is built: on Unix its constructor adopts the user's locale,
    // which may write decimals with a comma.
    KeepNumbersInTheCForm();
    QCoreApplication::setApplicationName(program.name);
    QCoreApplication::setApplicationVersion(program.version);
    QCommandLineParser parser;
    parser.setApplicationDescription(program.description);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    if (program.addOptions) program.addOptions(parser);

    // parse() returns false where process() would end the program itself. It is tested first, so
    // an unknown option beside --help gives a usage error, not the help text.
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
