// The menu's volumes as gains: 10^(a/2000) for the attenuation a in hundredths of a decibel,
// the music's percent taken the same way, and the bottom of either scale silent.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/FrontEnd/AudioGain.h"

namespace {

double Db(float gain) { return 20 * std::log10(static_cast<double>(gain)); }

TEST(AudioGainTest, AttenuationAndPercentGiveTheirDecibels) {
    struct Case {
        std::int32_t percent;
        double db;
    };
    for (const Case c : {Case{100, 0.0}, Case{75, -12.5}, Case{50, -25.0}, Case{1, -49.5}}) {
        EXPECT_NEAR(Db(Game::FrontEnd::VolumeGain(c.percent)), c.db, 1e-4) << c.percent;
        EXPECT_NEAR(Db(Game::FrontEnd::AttenuationGain(c.percent * 50 - 5000)), c.db, 1e-4);
    }
}

TEST(AudioGainTest, TheBottomOfTheScaleAndBelowIsSilence) {
    EXPECT_EQ(Game::FrontEnd::VolumeGain(0), 0.0f);
    EXPECT_EQ(Game::FrontEnd::VolumeGain(-3), 0.0f);
    EXPECT_EQ(Game::FrontEnd::AttenuationGain(-5000), 0.0f);
    EXPECT_EQ(Game::FrontEnd::AttenuationGain(-9000), 0.0f);
    EXPECT_EQ(Game::FrontEnd::AttenuationGain(400), 1.0f);
    EXPECT_EQ(Game::FrontEnd::VolumeGain(150), 1.0f);
}

}  // namespace
