#include "Platform/Process/QuitSignal.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace Platform::Process {
namespace {

volatile std::sig_atomic_t gSignal = 0;
// [0] read by the notifier, [1] written by the handler; both non-blocking, so a full pipe
// drops a byte rather than stalling the handler.
int gPipe[2] = {-1, -1};

void OnQuitSignal(int signal) {
    const int savedErrno = errno;
    gSignal = signal;
    if (gPipe[1] >= 0) {
        const char byte = static_cast<char>(signal);
        [[maybe_unused]] const ssize_t written = write(gPipe[1], &byte, 1);
    }
    errno = savedErrno;
}

}  // namespace

void CatchQuitSignals() {
    if (gPipe[0] < 0 && pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) gPipe[0] = gPipe[1] = -1;
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // Restarted calls keep Qt's and SDL's own reads and polls working as before.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int QuitSignal() { return gSignal; }

void EndQtLoopsOnQuitSignal() {
    static QPointer<QSocketNotifier> notifier;
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || gPipe[0] < 0 || (notifier && notifier->parent() == app)) return;
    notifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, app);
    QObject::connect(notifier.data(), &QSocketNotifier::activated, app, [] {
        char bytes[16];
        while (read(gPipe[0], bytes, sizeof bytes) > 0) {
        }
        // Exits the loops of every dialog and box being shown, and the application's own.
        QCoreApplication::exit(1);
    });
}

void EndByQuitSignal() {
    const int signal = gSignal;
    if (signal == 0) return;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    // Blocked by whoever started us: the conventional status instead.
    _exit(128 + signal);
}

}  // namespace Platform::Process
