#include "Game/Shell/GuiApplication.h"

#include <QApplication>
#include <memory>

#include "Game/Graphics/FrontEndLayout.h"
#include "Game/Shell/GameCommandLine.h"
#include "Game/Shell/QuitSignal.h"

namespace Game::Shell {
namespace {

int* gArgc = nullptr;
char** gArgv = nullptr;
std::unique_ptr<QApplication> gApplication;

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
    gApplication->setQuitOnLastWindowClosed(false);
    EndQtLoopsOnQuitSignal();
}

bool GuiApplicationStarted() { return gApplication != nullptr; }

void EndGuiApplication() { gApplication.reset(); }

}  // namespace Game::Shell
