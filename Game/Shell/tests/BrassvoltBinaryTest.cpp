// The real brassvolt binary under Xvfb: from the set-up dialog to the game's display and
// out again, the stored choice on the next start, and the fatal-error exit.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "GameTestSupport.h"
#include "Settings/SettingsStore.h"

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

class BinaryTest : public game_test::GameTest {
protected:
    // Each test has its own X display, a free one that Xvfb picks itself, so the tests can run
    // side by side and next to any other X server on the machine.
    void StartX() {
        if (!HaveTool("Xvfb") || !HaveTool("xdotool") || !HaveTool("xwininfo")) {
            GTEST_SKIP() << "Xvfb, xdotool and xwininfo are needed";
        }
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        xvfb_ = fork();
        if (xvfb_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes its display number followed by a newline once it accepts clients.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) {
            waitpid(xvfb_, nullptr, 0);
            xvfb_ = 0;
            FAIL() << "Xvfb could not start";
        }
        display_ = ":" + number;
    }
    void TearDown() override {
        if (game_ > 0) {
            kill(game_, SIGKILL);
            waitpid(game_, nullptr, 0);
        }
        if (xvfb_ > 0) {
            kill(xvfb_, SIGTERM);
            waitpid(xvfb_, nullptr, 0);
        }
        GameTest::TearDown();
    }
    void StartGame(std::vector<std::string> args) {
        game_ = fork();
        if (game_ == 0) {
            setenv("DISPLAY", display_.c_str(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            // libxkbcommon (under Qt's xcb platform) hands strndup unterminated buffers
            // with a correct length, which the strict string check reports.
            setenv("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=0:strict_string_checks=0", 1);
            std::vector<char*> argv;
            std::string binary = BRASSVOLT_GAME_BINARY;
            argv.push_back(binary.data());
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(binary.c_str(), argv.data());
            _exit(127);
        }
    }
    std::string X(const std::string& command) {
        return RunCommand("DISPLAY=" + display_ + " " + command);
    }
    // The id of the viewable top-level window named exactly `name`, waiting for it. The
    // window tree is read with xwininfo: xdotool's name search misses SDL's windows.
    std::string FindWindow(const std::string& name) {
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
    // With `size` ("WxH") given, waits until the window has that size too: the game's
    // window is replaced by its OpenGL window of the chosen mode.
    std::string WaitForWindow(const std::string& name, const std::string& size = {}) {
        std::string id;
        for (int i = 0; i < 600; ++i) {
            id = FindWindow(name);
            if (!id.empty() && (size.empty() || Geometry(id) == size)) return id;
            std::this_thread::sleep_for(100ms);
        }
        return id;
    }
    std::string Geometry(const std::string& id) {
        const std::string info = X("xwininfo -id " + id);
        const auto w = info.find("Width: "), h = info.find("Height: ");
        if (w == std::string::npos || h == std::string::npos) return {};
        return info.substr(w + 7, info.find('\n', w) - w - 7) + "x" +
               info.substr(h + 8, info.find('\n', h) - h - 8);
    }
    // The key is held for a while: the game reads the keyboard's state, not its events,
    // and the menu only every 71 ms.
    void Key(const std::string& id, const std::string& key) {
        X("xdotool windowfocus --sync " + id + " keydown " + key + " sleep 0.3 keyup " + key +
          " 2>/dev/null");
    }
    // The game's exit status after `key` is pressed in window `id`, or -1 when it is still
    // running after a long wait. The key is pressed again every two seconds: a window under
    // load may not take the first press yet.
    int PressUntilExit(const std::string& id, const std::string& key) {
        for (int i = 0; i < 600; ++i) {
            if (i % 20 == 0) Key(id, key);
            int status = 0;
            if (waitpid(game_, &status, WNOHANG) == game_) {
                game_ = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(100ms);
        }
        return -1;
    }
    std::string display_;
    pid_t xvfb_ = 0;
    pid_t game_ = 0;
};

TEST_F(BinaryTest, SetupDialogToTheGameDisplayAndOutAgain) {
    StartX();
    testing_support::WriteBytes(Program("levels/demo.dat"), "PK");
    game_test::WriteBitmap(Program("textures/Tunnel_wall.bmp"), 2, 2, {0, 0, 0, 0});
    StartGame({"--program-dir", program_.Path().string(), "--windowed"});
    const std::string setup = WaitForWindow("Display Device Setup");
    ASSERT_FALSE(setup.empty());
    EXPECT_EQ(Geometry(setup), "315x157");
    Key(setup, "Return");  // "&Go!" with the first mode, 1024x768 32 bit
    const std::string warning = WaitForWindow("Warning");
    ASSERT_FALSE(warning.empty());
    Key(warning, "Return");  // Yes
    const std::string game = WaitForWindow("Brassvolt", "1024x768");
    ASSERT_FALSE(game.empty());
    EXPECT_EQ(Geometry(game), "1024x768");
    X("import -window root " + Program("temp/shot.png").string());
    EXPECT_TRUE(std::filesystem::exists(Program("temp/shot.png")));
    EXPECT_EQ(PressUntilExit(game, "Escape"), 0);
    EXPECT_EQ(settings::GetSetting("RenderWidth", ""), "1024");
    EXPECT_EQ(settings::GetSetting("Rasterizer", ""), "1");
    EXPECT_EQ(settings::GetSetting("ShowRendererWindow", ""), "True");
}

TEST_F(BinaryTest, StoredChoiceSkipsTheDialog) {
    StartX();
    testing_support::WriteBytes(Program("levels/demo.dat"), "PK");
    game_test::WriteBitmap(Program("textures/Tunnel_wall.bmp"), 2, 2, {0, 0, 0, 0});
    for (const auto& [key, value] :
         std::vector<std::pair<std::string, std::string>>{{"ShowRendererWindow", "False"},
                                                          {"RenderWidth", "800"},
                                                          {"RenderHeight", "600"},
                                                          {"RenderDepth", "16"},
                                                          {"Rasterizer", "1"}}) {
        ASSERT_TRUE(settings::SaveSetting(key, value));
    }
    StartGame({"--program-dir", program_.Path().string(), "--windowed"});
    const std::string game = WaitForWindow("Brassvolt", "800x600");
    ASSERT_FALSE(game.empty());
    EXPECT_EQ(Geometry(game), "800x600");
    EXPECT_TRUE(FindWindow("Display Device Setup").empty());
    EXPECT_EQ(PressUntilExit(game, "Escape"), 0);
}

TEST_F(BinaryTest, NoLevelGivesTheFatalErrorBeforeTheDisplayOpens) {
    StartX();
    ASSERT_TRUE(settings::SaveSetting("ShowRendererWindow", "False"));
    StartGame({"--program-dir", program_.Path().string()});
    const std::string fatal = WaitForWindow("Fatal Error");
    ASSERT_FALSE(fatal.empty());
    // The game's window is still the small plain one: the display never changed.
    const std::string game = WaitForWindow("Brassvolt");
    ASSERT_FALSE(game.empty());
    EXPECT_EQ(Geometry(game), "640x480");
    EXPECT_EQ(PressUntilExit(fatal, "Return"), 1);
}

}  // namespace
