/*
 * Runs one child program to its end and reports its own exit code, or -1 with a text when it has
 * none to give.
 */
#include "Level/Command/ToolProcess.h"

#include <QProcess>

namespace Level {

StepOutcome RunToolProcess(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start(program, arguments);
    // -1 means no time limit, here and below; Qt's default would give up after 30 seconds.
    if (!process.waitForStarted(-1)) {
        return {-1, "could not be started (" + program.toStdString() + ": " +
                        process.errorString().toStdString() + ")"};
    }
    process.waitForFinished(-1);
    if (process.exitStatus() == QProcess::CrashExit) {
        return {-1, "crashed (" + process.errorString().toStdString() + ")"};
    }
    return {process.exitCode(), {}};
}

}  // namespace Level
