/*
 * Checks the benchmark's text output, its size parser and its scripted key path. Each test calls
 * one free function and compares exact results, so a change in wording, rounding or limits shows
 * up here. Only the locale test touches process-wide state, and it puts the C locale back before
 * its final checks.
 */
#include <clocale>
#include <string>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "Platform/Keyboard/DirectInputCodes.h"
#include "Game/Shell/Benchmark.h"
#include "testing/ScratchFolder.h"

namespace {

TEST(BenchmarkTest, LineGivesMinMedianMaxAndRate) {
    // An even count averages the middle two, (2 + 3) / 2 = 2.50; the rate is frames over total
    // time, 4 / 10 ms = 400.
    EXPECT_EQ(Game::Shell::FormatBenchmarkLine({4.0, 1.0, 3.0, 2.0}),
              "frames 4  min 1.00 ms  median 2.50 ms  max 4.00 ms  fps 400.0");
    EXPECT_EQ(Game::Shell::FormatBenchmarkLine({5.0, 1.0, 3.0}),
              "frames 3  min 1.00 ms  median 3.00 ms  max 5.00 ms  fps 333.3");
    // No frames must give zeros, not a division by zero.
    EXPECT_EQ(Game::Shell::FormatBenchmarkLine({}),
              "frames 0  min 0.00 ms  median 0.00 ms  max 0.00 ms  fps 0.0");
}

// Scripts read the line: a decimal comma (de_DE) would make "4,16 ms" read as 4.
TEST(BenchmarkTest, LineIsTheSameUnderALocaleWithADecimalComma) {
    // The locale is built into a scratch folder, so the test needs no locale installed.
    const Testing::ScratchFolder folder("benchmark-locale");
    const std::string command =
        "localedef -i de_DE -f UTF-8 '" + folder.Path().string() + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "localedef cannot build de_DE here";
    setenv("LOCPATH", folder.Path().c_str(), 1);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    char probe[16];
    // The probe shows that plain printf formatting really uses the comma; without it the test
    // could pass with the locale never applied.
    std::snprintf(probe, sizeof probe, "%.2f", 4.16);
    const std::string underGerman = Game::Shell::FormatBenchmarkLine({4.16, 1.5});
    // Restored before the checks below, because a failing ASSERT returns at once and would leave
    // later tests in the German locale.
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    ASSERT_STREQ(probe, "4,16") << "the locale did not take";
    EXPECT_EQ(underGerman, "frames 2  min 1.50 ms  median 2.83 ms  max 4.16 ms  fps 353.4");
}

TEST(BenchmarkTest, ModeNamesSizeDepthScreenAndPath) {
    using Game::Shell::FormatBenchmarkMode;
    EXPECT_EQ(FormatBenchmarkMode(640, 480, 16, true, false), "mode 640x480x16 fullscreen scaled");
    EXPECT_EQ(FormatBenchmarkMode(640, 480, 32, false, true), "mode 640x480x32 windowed direct");
    EXPECT_EQ(FormatBenchmarkMode(1024, 768, 32, true, true), "mode 1024x768x32 fullscreen direct");
}

TEST(BenchmarkTest, SizeIsWidthByHeight) {
    using Game::Shell::ParseBenchmarkSize;
    EXPECT_EQ(ParseBenchmarkSize("640x480"), std::make_pair(640, 480));
    EXPECT_EQ(ParseBenchmarkSize("1x16384"), std::make_pair(1, 16384));
    // Each side runs from 1 to 16384, in bare digits around one lower-case x; 99999999999 would
    // also overflow a 32-bit int.
    for (const char* bad : {"", "640", "640x", "x480", "640x480x32", "0x480", "-640x480",
                            "+640x480", "640 x480", "16385x1", "99999999999x1", "640X480"}) {
        EXPECT_FALSE(ParseBenchmarkSize(bad).has_value()) << bad;
    }
}

TEST(BenchmarkTest, PathWalksASquare) {
    using namespace Platform::Keyboard;
    // The frames checked fit sides of 40 frames each, with the walk starting over at 160.
    EXPECT_EQ(Game::Shell::BenchmarkPathKey(0), DIK_RIGHT);
    EXPECT_EQ(Game::Shell::BenchmarkPathKey(40), DIK_DOWN);
    EXPECT_EQ(Game::Shell::BenchmarkPathKey(80), DIK_LEFT);
    EXPECT_EQ(Game::Shell::BenchmarkPathKey(159), DIK_UP);
    EXPECT_EQ(Game::Shell::BenchmarkPathKey(160), DIK_RIGHT);
}

}  // namespace
