// The timing log on the real binary under its own X server: a run from the stored display
// choice through the menu into a level and back writes its moments in the order a player
// meets them, on the clock this test reads too, after what the file already held; a log
// that cannot be written changes nothing of the run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "Game/Shell/tests/GameBinaryHarness.h"
#include "Game/Shell/tests/LevelShot.h"
#include "Game/Shell/tests/MenuShot.h"
#include "testing/TimingLogFile.h"

namespace Game::Core::Tests {
namespace {

using namespace Game::Shell::Tests;

constexpr std::int32_t kWidth = 640, kHeight = 480;

std::int64_t SteadyNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class TimingLogTest : public GameBinaryTest {
protected:
    void SetUp() override {
        GameBinaryTest::SetUp();
        StartX();
        if (HasFatalFailure() || IsSkipped()) return;
        if (!CopyBuiltArtwork() || !CopyBuiltLevels({"Meadowvale"})) {
            GTEST_SKIP() << "no demo content built";
        }
        StoreDisplayChoice(kWidth, kHeight, 32, 1);
    }
    void TearDown() override {
        unsetenv("BRASSVOLT_TIMING_LOG");
        GameBinaryTest::TearDown();
    }

    // Starts the game logging to `log`; the window once it shows the menu's main page.
    std::string StartLogging(const std::filesystem::path& log) {
        setenv("BRASSVOLT_TIMING_LOG", log.c_str(), 1);
        StartGame({"--program-dir", program_.Path().string(), "--windowed"});
        unsetenv("BRASSVOLT_TIMING_LOG");
        return WaitForMainPage(kWidth);
    }
    bool Menu(const std::string& window, const std::string& key, int page, int row) {
        return MenuTo(window, kWidth, key, page, row);
    }

    // Where the logs go: outside the program directory and the settings folder.
    Testing::TempDir scratch_;
};

TEST_F(TimingLogTest, ARunIntoALevelAndBackWritesItsMomentsInOrderAfterWhatWasThere) {
    if (IsSkipped()) return;
    const std::filesystem::path log = scratch_ / "timing.log";
    Testing::WriteBytes(log, "earlier 5\n");
    const std::int64_t before = SteadyNow();
    const std::string window = StartLogging(log);
    ASSERT_FALSE(window.empty()) << "the menu's main page";
    ASSERT_TRUE(Menu(window, "Return", 1, 0) && Menu(window, "Down", 1, 1) &&
                Menu(window, "Down", 1, 2) && Menu(window, "Down", 1, 3) &&
                Menu(window, "Down", 1, 6))
        << "the way to \"Begin\"";
    ASSERT_TRUE(TapUntil(window, "Return", [](const QImage& image) {
        return ShowsTheLevel(image, kWidth, kHeight);
    }));
    ASSERT_TRUE(TapUntil(window, "Escape",
                         [](const QImage& image) { return ReadMenu(image, kWidth).page == 1; }));
    ASSERT_TRUE(Menu(window, "Escape", 0, 6));
    EXPECT_EQ(QuitThroughTheMenu(window, kWidth), 0);
    const std::int64_t after = SteadyNow();

    const std::vector<Testing::TimingEvent> events = Testing::ReadTimingLog(log);
    const std::vector<std::string> expected = {"earlier",        "process-start", "menu-frame",
                                               "begin-accepted", "game-frame",    "menu-frame"};
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i].name, expected[i]) << "line " << i + 1;
        if (i < 1) continue;
        // The game's clock is the one this process reads.
        EXPECT_GE(events[i].nanoseconds, i == 1 ? before : events[i - 1].nanoseconds)
            << events[i].name;
        EXPECT_LE(events[i].nanoseconds, after) << events[i].name;
    }
}

TEST_F(TimingLogTest, ALogThatCannotBeWrittenLeavesTheRunAsItIs) {
    if (IsSkipped()) return;
    const struct {
        const char* what;
        std::filesystem::path log;
    } cases[] = {
        {"a folder in the way", scratch_ / "folder"},
        {"a missing folder", scratch_ / "missing" / "timing.log"},
    };
    std::filesystem::create_directories(scratch_ / "folder");
    for (const auto& c : cases) {
        const std::string window = StartLogging(c.log);
        ASSERT_FALSE(window.empty()) << c.what << ": the menu's main page";
        EXPECT_EQ(QuitThroughTheMenu(window, kWidth), 0) << c.what;
        EXPECT_FALSE(std::filesystem::exists(scratch_ / "missing")) << c.what;
        EXPECT_TRUE(std::filesystem::is_directory(scratch_ / "folder")) << c.what;
    }
}

}  // namespace
}  // namespace Game::Core::Tests
