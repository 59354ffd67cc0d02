// The real binary's sound, on SDL's disk driver under Xvfb, with key presses sent through the
// X server's test extension: music at the menu within 2 s of its first frame, an effect for
// each Down within 30 ms of the key, "Music: Off" leaving only the effects and both Off
// silence; and on a sound driver that does not exist, the whole game (menu, a level, the
// quit) without sound, after one line on stderr.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "Game/Shell/tests/GameBinaryHarness.h"
#include "testing/BitmapFiles.h"
#include "testing/DiskAudio.h"
#include "testing/TimingLogFile.h"

// Xlib after Qt's headers: its macros (Status, None, ...) break them.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace Game::Shell::Tests {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::int32_t kWidth = 640;

std::int64_t Now() { return std::chrono::steady_clock::now().time_since_epoch().count(); }

// Sets a variable for the games this test starts, and takes it away after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() { unsetenv(name_); }

private:
    const char* name_;
};

class GameSoundTest : public GameBinaryTest {
protected:
    // The demo music, effects, front-end artwork and one level of the build.
    bool MakeProgram() {
        const fs::path built(BRASSVOLT_PROGRAM_DIR);
        if (!fs::exists(built / "music") || !fs::exists(built / "sounds")) return false;
        fs::create_directories(Program("music"));
        // One track: every track starts at once, this one opens fastest.
        fs::copy(built / "music" / "01_BrassTunnel.ogg", Program("music"));
        fs::copy(built / "sounds", Program("sounds"), fs::copy_options::recursive);
        fs::create_directories(Program("levels"));
        fs::create_directories(Program("ErrorLog"));
        WriteFrontEndArtwork(program_.Path());
        for (const char* set : {"grass.bmp", "rock.bmp"}) {
            if (!Testing::WriteBitmap(Program("textures") / set, 2, 2,
                                      {0x30A030, 0x208020, 0x208020, 0x30A030})) {
                return false;
            }
        }
        PackLevelArchive(Program("levels/Good.dat"), WriteSampleLevelFiles(work_ / "Good", "Good"));
        StoreDisplayChoice(kWidth, 480, 32, 1);
        return true;
    }
    // Presses and lets go of `keysym` through the test extension; the steady clock just
    // before the press went to the server.
    std::int64_t Press(KeySym keysym, std::chrono::milliseconds held = 100ms) {
        Display* x = XOpenDisplay(display_.c_str());
        if (!x) return 0;
        const KeyCode code = XKeysymToKeycode(x, keysym);
        const std::int64_t at = Now();
        XTestFakeKeyEvent(x, code, True, CurrentTime);
        XSync(x, False);
        std::this_thread::sleep_for(held);
        XTestFakeKeyEvent(x, code, False, CurrentTime);
        XSync(x, False);
        XCloseDisplay(x);
        return at;
    }
    // Level of what the game wrote while `act` ran, from what was there before it.
    double LevelWhile(const std::function<void()>& act,
                      std::vector<std::size_t>* onsets = nullptr) {
        std::this_thread::sleep_for(100ms);
        const std::uintmax_t from = watch_->Size();
        act();
        std::this_thread::sleep_for(150ms);
        const auto samples = Testing::ReadDiskSamples(output_, 16, from);
        if (onsets) *onsets = Testing::Onsets(samples, 0.002f, 44100 / 20);
        return Testing::LevelDb(samples, 0, samples.size());
    }

    Testing::TempDir work_;
    fs::path output_ = work_.Path() / "sound.raw";
    fs::path timing_ = work_.Path() / "timing.log";
    std::unique_ptr<Testing::DiskAudioWatch> watch_;
};

TEST_F(GameSoundTest, MusicAtTheMenuAnEffectPerKeyAndOffSilences) {
    StartX();
    if (HasFatalFailure() || IsSkipped()) return;
    if (!MakeProgram()) GTEST_SKIP() << "no demo sound built";
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", output_.string());
    ScopedEnv log("BRASSVOLT_TIMING_LOG", timing_.string());
    watch_ = std::make_unique<Testing::DiskAudioWatch>(output_);
    StartGame({"--program-dir", program_.Path().string(), "--windowed"});
    const std::string game = WaitForMainPage(kWidth);
    ASSERT_FALSE(game.empty());

    // Music within 2 s of the first menu frame.
    const auto menuFrame = Testing::FirstTiming(Testing::ReadTimingLog(timing_), "menu-frame");
    ASSERT_TRUE(menuFrame);
    std::this_thread::sleep_for(2500ms);
    {
        const auto samples = Testing::ReadDiskSamples(output_, 16);
        std::size_t first = 0;
        while (first < samples.size() && std::fabs(samples[first]) < 0.01f) ++first;
        ASSERT_LT(first, samples.size()) << "no music at the menu";
        const auto arrived = watch_->ArrivalOf(first * 2);
        ASSERT_TRUE(arrived);
        const double seconds = (arrived->time_since_epoch().count() - *menuFrame) / 1e9;
        EXPECT_LT(seconds, 2.0) << "music after the first menu frame";
        RecordProperty("music_after_menu_s", std::to_string(seconds));
        EXPECT_GT(Testing::LevelDb(samples, first, samples.size()), -40.0);
    }

    // Three Down taps, three effects, each handed to the output within 30 ms of its key.
    std::vector<std::int64_t> keys;
    for (int i = 0; i < 3; ++i) {
        keys.push_back(Press(XK_Down));
        std::this_thread::sleep_for(300ms);
    }
    std::vector<std::int64_t> heard;
    for (const auto& event : Testing::ReadTimingLog(timing_)) {
        if (event.name == "effect-heard" && event.nanoseconds >= keys[0]) {
            heard.push_back(event.nanoseconds);
        }
    }
    ASSERT_EQ(heard.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const double ms = (heard[i] - keys[i]) / 1e6;
        EXPECT_GT(ms, 0.0) << i;
        EXPECT_LT(ms, 30.0) << "effect " << i;
        RecordProperty("effect_latency_ms_" + std::to_string(i), std::to_string(ms));
    }

    // The audio page (row 3 is highlighted: Up to "Audio Options"), then Music: Off.
    ASSERT_TRUE(MenuTo(game, kWidth, "Up", 0, 2));
    ASSERT_TRUE(MenuTo(game, kWidth, "Return", 3, 0));
    ASSERT_TRUE(MenuTo(game, kWidth, "Down", 3, 1));
    Press(XK_Left);
    EXPECT_EQ(LevelWhile([] { std::this_thread::sleep_for(500ms); }), -200) << "Music: Off";
    std::vector<std::size_t> onsets;
    EXPECT_GT(LevelWhile(
                  [this] {
                      Press(XK_Down);
                      std::this_thread::sleep_for(300ms);
                      Press(XK_Up);
                  },
                  &onsets),
              -45.0)
        << "the effects are left";
    EXPECT_EQ(onsets.size(), 2u) << "one sound per key";

    // Now row 1 again; Up to "Sound Effects" and Off: nothing at all.
    Press(XK_Up);
    std::this_thread::sleep_for(200ms);
    Press(XK_Left);
    EXPECT_EQ(LevelWhile([this] {
                  Press(XK_Down);
                  std::this_thread::sleep_for(300ms);
                  Press(XK_Up);
              }),
              -200)
        << "both Off";

    ASSERT_TRUE(MenuTo(game, kWidth, "Escape", 0, 0));
    EXPECT_EQ(QuitThroughTheMenu(game, kWidth), 0);
}

TEST_F(GameSoundTest, WithoutASoundDriverTheGamePlaysSilentlyAfterOneLine) {
    StartX();
    if (HasFatalFailure() || IsSkipped()) return;
    if (!MakeProgram()) GTEST_SKIP() << "no demo sound built";
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    ScopedEnv log("BRASSVOLT_TIMING_LOG", timing_.string());
    // The game's stderr is this process's, caught while it runs.
    testing::internal::CaptureStderr();
    StartGame({"--program-dir", program_.Path().string(), "--windowed"});
    std::string game = WaitForMainPage(kWidth);
    bool played = false;
    int status = -1;
    if (!game.empty()) {
        const std::int64_t before = Now();
        played = MenuTo(game, kWidth, "Return", 1, 0) && MenuTo(game, kWidth, "Down", 1, 6);
        if (played) Tap(game, "Return");
        for (int i = 0; played && i < 100; ++i) {
            if (Testing::FirstTiming(Testing::ReadTimingLog(timing_), "game-frame", before)) break;
            std::this_thread::sleep_for(100ms);
        }
        played =
            played && Testing::FirstTiming(Testing::ReadTimingLog(timing_), "game-frame", before);
        // Out of the level (back on the new-game page), to the main page, and quit.
        Tap(game, "Escape");
        if (played)
            played = MenuTo(game, kWidth, "Escape", 0, 0) || MenuTo(game, kWidth, "Escape", 0, 6);
        status = QuitThroughTheMenu(game, kWidth);
    }
    const std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_FALSE(game.empty()) << printed;
    EXPECT_TRUE(played) << "a level was played";
    EXPECT_EQ(status, 0);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = printed.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(printed.substr(start, end - start));
    }
    ASSERT_EQ(lines.size(), 1u) << printed;
    EXPECT_NE(lines[0].find("brassvolt: no sound"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("no-such-driver"), std::string::npos) << lines[0];
    EXPECT_TRUE(ErrorLogs().empty());
}

}  // namespace
}  // namespace Game::Shell::Tests
