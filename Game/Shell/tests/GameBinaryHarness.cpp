#include "Game/Shell/tests/GameBinaryHarness.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "Game/Shell/tests/MenuShot.h"
#include "Game/Shell/tests/WindowPicture.h"
#include "Platform/Settings/SettingsStore.h"

namespace Game::Shell::Tests {
namespace {

using namespace std::chrono_literals;

std::string RunCommand(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
        pclose(pipe);
    }
    return out;
}

bool HaveTool(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

constexpr uid_t kNobody = 65534;

void HandToNobody(const std::filesystem::path& folder) {
    ASSERT_EQ(lchown(folder.c_str(), kNobody, kNobody), 0) << folder;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        ASSERT_EQ(lchown(entry.path().c_str(), kNobody, kNobody), 0) << entry.path();
    }
}

int StatusCode(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

void GameBinaryTest::StartX() {
    for (const char* tool : {"Xvfb", "xdotool", "xwininfo", "import"}) {
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is needed";
    }
    xvfb_ = std::make_unique<Testing::XvfbServer>("1280x1024x24");
    display_ = xvfb_->Display();
    ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
}

void GameBinaryTest::StopX() {
    xvfb_.reset();
    display_.clear();
}

void GameBinaryTest::EndGame() {
    if (game_ <= 0) return;
    kill(game_, SIGKILL);
    waitpid(game_, nullptr, 0);
    game_ = 0;
}

void GameBinaryTest::TearDown() {
    EndGame();
    nobodyStage_.reset();
    xvfb_.reset();
    GameTest::TearDown();
}

void GameBinaryTest::StartGame(std::vector<std::string> args, bool unprivileged) {
    // A game a failed row left running would outlive the test, and hold ctest's output open.
    EndGame();
    gameStatus_ = -1;
    game_ = SpawnGame(std::move(args), unprivileged);
}

pid_t GameBinaryTest::SpawnGame(std::vector<std::string> args, bool unprivileged,
                                const GameLaunch& launch) {
    const bool drop = unprivileged && geteuid() == 0;
    if (drop) {
        // The game writes its error logs, its log counter and its temp folder as nobody.
        HandToNobody(program_.Path());
        HandToNobody(config_.Path());
        if (HasFatalFailure()) return 0;
        if (!nobodyStage_) nobodyStage_ = std::make_unique<Testing::NobodySanitizerStage>();
    }
    // libxkbcommon (under Qt's xcb platform) hands strndup unterminated buffers with a
    // correct length, which the strict string check reports. Later options win, so the
    // test's own stay, among them the folder its children's reports go to.
    const char* inherited = std::getenv("ASAN_OPTIONS");
    std::string asan = inherited != nullptr ? inherited : "";
    if (!asan.empty()) asan += ':';
    asan += "detect_leaks=1:abort_on_error=0:strict_string_checks=0";
    // The game's private X server has no session bus beside it, as a desktop would. Left
    // unset, D-Bus forks to launch one (for SDL's screen saver and Qt's accessibility), and
    // under the address sanitizer a child forked while another thread allocates can hang
    // before its exec, and the game with it. Nothing listens at this address: no bus, no fork,
    // and never the developer's own desktop bus.
    const std::string noBus = "unix:path=" + (config_ / "no-session-bus").string();
    const pid_t game = fork();
    if (game == 0) {
        setenv("DISPLAY", display_.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("ASAN_OPTIONS", asan.c_str(), 1);
        setenv("DBUS_SESSION_BUS_ADDRESS", noBus.c_str(), 1);
        for (const auto& [name, value] : launch.environment) setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        std::string binary = launch.binary.empty() ? BRASSVOLT_GAME_BINARY : launch.binary;
        argv.push_back(binary.data());
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // Opened before privileges go: the build folder may be closed to nobody, only the
        // program itself must be runnable.
        const int executable = open(binary.c_str(), O_RDONLY | O_CLOEXEC);
        if (drop) {
            nobodyStage_->UseInChild();
            if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
                _exit(126);
            }
        }
        if (executable >= 0) fexecve(executable, argv.data(), environ);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    return game;
}

bool GameBinaryTest::GameRunning() {
    if (game_ <= 0) return false;
    int status = 0;
    if (waitpid(game_, &status, WNOHANG) != game_) return true;
    game_ = 0;
    gameStatus_ = StatusCode(status);
    return false;
}

void GameBinaryTest::StoreDisplayChoice(std::int32_t width, std::int32_t height, std::int32_t depth,
                                        std::int16_t rasterizer) {
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"ShowRendererWindow", "False"},
             {"RenderWidth", std::to_string(width)},
             {"RenderHeight", std::to_string(height)},
             {"RenderDepth", std::to_string(depth)},
             {"Rasterizer", std::to_string(rasterizer)}}) {
        ASSERT_TRUE(Platform::Settings::SaveSetting(key, value)) << key;
    }
}

// Each X tool is given 10 s: `xdotool windowfocus --sync` waits for ever on a window that
// has gone, and a wedged test should fail on its own checks, not at ctest's timeout.
std::string GameBinaryTest::X(const std::string& command) {
    return RunCommand("DISPLAY=" + display_ + " timeout -k 2 10 " + command);
}

// The window tree is read with xwininfo: xdotool's name search misses SDL's windows.
std::string GameBinaryTest::FindWindow(const std::string& name) {
    const std::string tree = X("xwininfo -root -tree");
    const std::string quoted = "\"" + name + "\":";
    for (std::size_t at = tree.find(quoted); at != std::string::npos;
         at = tree.find(quoted, at + 1)) {
        const std::size_t lineStart = tree.rfind('\n', at) + 1;
        const std::size_t idStart = tree.find_first_not_of(' ', lineStart);
        const std::string id = tree.substr(idStart, tree.find(' ', idStart) - idStart);
        if (X("xwininfo -id " + id).find("IsViewable") != std::string::npos) return id;
    }
    return {};
}

std::string GameBinaryTest::WaitForWindow(const std::string& name, const std::string& size) {
    std::string id;
    for (int i = 0; i < 600; ++i) {
        id = FindWindow(name);
        if (!id.empty() && (size.empty() || Geometry(id) == size)) return id;
        std::this_thread::sleep_for(100ms);
    }
    return id;
}

std::string GameBinaryTest::WaitForMainPage(std::int32_t width) {
    for (int look = 0; look < 300 && GameRunning(); ++look) {
        const std::string id = FindWindow("Brassvolt");
        if (!id.empty()) {
            const MenuView view = ReadMenu(Shot(id), width);
            if (view.page == 0 && view.highlightedRow == 0) return id;
        }
        std::this_thread::sleep_for(200ms);
    }
    return {};
}

std::string GameBinaryTest::Geometry(const std::string& id) {
    const std::string info = X("xwininfo -id " + id);
    const auto w = info.find("Width: "), h = info.find("Height: ");
    if (w == std::string::npos || h == std::string::npos) return {};
    return info.substr(w + 7, info.find('\n', w) - w - 7) + "x" +
           info.substr(h + 8, info.find('\n', h) - h - 8);
}

void GameBinaryTest::Key(const std::string& id, const std::string& key) {
    X("xdotool windowfocus --sync " + id + " keydown " + key + " sleep 0.3 keyup " + key +
      " 2>/dev/null");
}

void GameBinaryTest::Tap(const std::string& id, const std::string& key, double seconds) {
    X("xdotool windowfocus --sync " + id + " keydown " + key + " sleep " + std::to_string(seconds) +
      " keyup " + key + " 2>/dev/null");
}

QImage GameBinaryTest::Shot(const std::string& id) { return ReadWindowPicture(display_, id); }

bool GameBinaryTest::TapUntil(const std::string& id, const std::string& key,
                              const std::function<bool(const QImage&)>& done, int attempts) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        Tap(id, key);
        // A tap that was seen shows within a few frames; only then is it tried again.
        for (int look = 0; look < 5; ++look) {
            std::this_thread::sleep_for(150ms);
            const QImage image = Shot(id);
            if (!image.isNull() && done(image)) return true;
        }
    }
    return false;
}

bool GameBinaryTest::WaitForPicture(const std::string& id,
                                    const std::function<bool(const QImage&)>& done) {
    for (int look = 0; look < 100; ++look) {
        const QImage image = Shot(id);
        if (!image.isNull() && done(image)) return true;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

int GameBinaryTest::PressUntilExit(const std::string& id, const std::string& key, bool tap) {
    if (game_ <= 0) return gameStatus_;
    for (int i = 0; i < 600; ++i) {
        if (i % 20 == 0) {
            if (tap) {
                Tap(id, key);
            } else {
                Key(id, key);
            }
        }
        if (!GameRunning()) return gameStatus_;
        std::this_thread::sleep_for(100ms);
    }
    return -1;
}

int GameBinaryTest::SignalUntilExit(int signal, double seconds) {
    if (game_ <= 0) return gameStatus_;
    kill(game_, signal);
    return WaitForExit(seconds);
}

int GameBinaryTest::WaitForExit(double seconds) {
    if (game_ <= 0) return gameStatus_;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (!GameRunning()) return gameStatus_;
        std::this_thread::sleep_for(20ms);
    }
    return -1;
}

bool GameBinaryTest::MenuTo(const std::string& id, std::int32_t width, const std::string& key,
                            int page, int row) {
    return TapUntil(id, key, [&](const QImage& image) {
        const MenuView view = ReadMenu(image, width);
        return view.page == page && view.highlightedRow == row;
    });
}

int GameBinaryTest::QuitThroughTheMenu(const std::string& id, std::int32_t width) {
    if (!MenuTo(id, width, "Up", 0, 6) || !MenuTo(id, width, "Return", 7, 3) ||
        !MenuTo(id, width, "Up", 7, 2)) {
        return -1;
    }
    return PressUntilExit(id, "Return", true);
}

}  // namespace Game::Shell::Tests
