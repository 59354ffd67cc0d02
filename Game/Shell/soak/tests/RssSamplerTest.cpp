// The soak's memory figures: the baseline is the median of the warm-up's last samples, the
// peak counts every sample from the end of the warm-up on, and the process's own VmRSS reads.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Game/Shell/soak/RssSampler.h"

namespace {

using Game::Shell::Soak::RssSample;
using Game::Shell::Soak::Summarise;

TEST(RssSummary, BaselineIsTheMedianOfTheWindowAndThePeakCountsEverythingAfterIt) {
    // A spike before 60 s is warm-up; 112 at 61 s is the median of 100, 112, 130 (60-70 s).
    const std::vector<RssSample> samples = {{10, 500}, {58, 90},  {60, 100}, {61, 130},
                                            {70, 112}, {80, 150}, {90, 120}};
    const auto figures = Summarise(samples, 60, 70);
    ASSERT_TRUE(figures.haveBaseline);
    EXPECT_EQ(figures.atFrom, 100);
    EXPECT_EQ(figures.baseline, 112);
    EXPECT_EQ(figures.peakAfter, 150);
    EXPECT_EQ(figures.final, 120);
    EXPECT_DOUBLE_EQ(figures.growthPercent, 100.0 * 38 / 112);
}

TEST(RssSummary, ARunThatEndsBeforeTheWindowHasNoBaseline) {
    for (const std::vector<RssSample>& samples :
         {std::vector<RssSample>{}, std::vector<RssSample>{{2, 100}, {59.9, 300}}}) {
        const auto figures = Summarise(samples, 60, 70);
        EXPECT_FALSE(figures.haveBaseline);
        EXPECT_EQ(figures.growthPercent, 0);
    }
}

TEST(RssSampling, ReadsALiveProcessAndNothingOnceItHasGone) {
    const auto own = Game::Shell::Soak::ReadResidentKilobytes(getpid());
    ASSERT_TRUE(own.has_value());
    EXPECT_GT(*own, 0);
    const pid_t child = fork();
    if (child == 0) _exit(0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    EXPECT_FALSE(Game::Shell::Soak::ReadResidentKilobytes(child).has_value());
}

}  // namespace
