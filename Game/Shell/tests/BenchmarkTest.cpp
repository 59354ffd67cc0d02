#include <clocale>
#include <string>
#include <gtest/gtest.h>

#include "Platform/Keyboard/DirectInputCodes.h"
#include "Game/Shell/Benchmark.h"

namespace {

TEST(BenchmarkTest, LineGivesMinMedianMaxAndRate) {
    EXPECT_EQ(Game::Shell::FormatBenchmarkLine({4.0, 1.0, 3.0, 2.0}),
              "frames 4  min 1.00 ms  median 2.50 ms  max 4.00 ms  fps 400.0");
    EXPECT_EQ(Game::Shell::FormatBenchmarkLine({5.0, 1.0, 3.0}),
              "frames 3  min 1.00 ms  median 3.00 ms  max 5.00 ms  fps 333.3");
    // The line is for scripts: a point for decimals in every locale, a comma one included.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name) == nullptr) continue;
        EXPECT_EQ(Game::Shell::FormatBenchmarkLine({5.0, 1.0, 3.0}),
                  "frames 3  min 1.00 ms  median 3.00 ms  max 5.00 ms  fps 333.3")
            << name;
    }
    std::setlocale(LC_NUMERIC, before.c_str());
}

TEST(BenchmarkTest, PathWalksASquare) {
    using namespace Platform::Keyboard;
    EXPECT_EQ(Game::Shell::BenchmarkPathKey(0), DIK_RIGHT);
    EXPECT_EQ(Game::Shell::BenchmarkPathKey(40), DIK_DOWN);
    EXPECT_EQ(Game::Shell::BenchmarkPathKey(80), DIK_LEFT);
    EXPECT_EQ(Game::Shell::BenchmarkPathKey(159), DIK_UP);
    EXPECT_EQ(Game::Shell::BenchmarkPathKey(160), DIK_RIGHT);
}

}  // namespace
