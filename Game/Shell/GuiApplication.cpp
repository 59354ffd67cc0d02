#include "Game/Shell/GuiApplication.h"

#include <QApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <memory>

#include "Game/Graphics/FrontEndLayout.h"
#include "Game/Shell/GameCommandLine.h"
#include "Platform/Display/LostXDisplay.h"
#include "Platform/Process/QuitSignal.h"
#include "Platform/ToolUi/ProgramIdentity.h"

namespace Game::Shell {
namespace {

int* gArgc = nullptr;
char** gArgv = nullptr;
std::unique_ptr<QApplication> gApplication;

// Qt's xcb platform ends the process with exit(1) when its X connection breaks (the session
// ended, the server crashed). The exit handlers would then take the application and the
// game's window down over the dead connection, which crashes; this handler, registered
// after them and so run before them, ends the process at once instead.
void EndAtOnceIfQtLostItsDisplay() {
#if defined(QT_FEATURE_xcb) && QT_FEATURE_xcb == 1
    if (gApplication == nullptr) return;
    auto* x11 = gApplication->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 != nullptr) Platform::Display::EndIfTheXcbConnectionBroke(x11->connection());
#endif
}

}  // namespace

void SetGuiArguments(int& argc, char** argv) {
    gArgc = &argc;
    gArgv = argv;
}

void StartGuiApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    static int noArguments = 0;
    gApplication = gArgc != nullptr ? std::make_unique<QApplication>(*gArgc, gArgv)
                                    : std::make_unique<QApplication>(noArguments, nullptr);
    QCoreApplication::setApplicationName(kGameName);
    QCoreApplication::setApplicationVersion(
        QString::fromStdString(Game::Graphics::VersionNumber()));
    // The set-up dialog and the message boxes carry the game's icon and desktop entry.
    Platform::ToolUi::SetProgramIdentity(kGameName);
    gApplication->setQuitOnLastWindowClosed(false);
    Platform::Process::EndQtLoopsOnQuitSignal();
    static const bool registered = std::atexit(EndAtOnceIfQtLostItsDisplay) == 0;
    (void)registered;
}

bool GuiApplicationStarted() { return gApplication != nullptr; }

void EndGuiApplication() { gApplication.reset(); }

}  // namespace Game::Shell
