// The repeat of a held key on a clock the test turns: once on going down, again after the
// first delay, then at its rate, whether it is asked every frame or seldom.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Keyboard/KeyRepeat.h"

namespace Platform::Keyboard::Tests {
namespace {

// One key held from 0 ms to `heldForMs`, asked every `everyMs` from 0 on, and once more
// after it is let go; the actions in all.
int ActionsOfOneHold(int rate, std::int32_t heldForMs, std::int32_t everyMs) {
    KeyRepeat repeat(rate);
    int actions = repeat.Due(true, true, 0);
    std::int32_t now = everyMs;
    for (; now < heldForMs; now += everyMs) actions += repeat.Due(false, true, now);
    actions += repeat.Due(false, false, now);
    return actions;
}

TEST(KeyRepeat, ATapActsOnceAndAHoldRepeatsAfterTheFirstDelayAtItsRate) {
    struct Case {
        const char* what;
        int rate;
        std::int32_t heldForMs, everyMs;
        int actions;
    };
    const std::vector<Case> cases = {
        {"a 40 ms tap, every frame at 125 fps", 12, 40, 8, 1},
        {"a 120 ms tap, every menu poll", 14, 120, 71, 1},
        {"held just short of the first delay", 12, 399, 8, 1},
        {"held to the first delay", 12, 401, 1, 2},
        // 2 + floor(600 * 12 / 1000)
        {"one second at 12 a second, every frame at 125 fps", 12, 1001, 8, 9},
        {"one second at 12 a second, every frame at 30 fps", 12, 1001, 33, 9},
        {"one second at 12 a second, at 60 fps", 12, 1001, 16, 9},
        {"two seconds at 12 a second", 12, 2001, 5, 21},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ActionsOfOneHold(c.rate, c.heldForMs, c.everyMs), c.actions) << c.what;
    }
}

TEST(KeyRepeat, SlowCallsCatchUpOnTheStepsTheyOwe) {
    KeyRepeat repeat(12);
    EXPECT_EQ(repeat.Due(true, true, 1000), 1);
    // A long frame after the first delay owes every step it held over.
    EXPECT_EQ(repeat.Due(false, true, 1000 + 400 + 250), 1 + 3);
    EXPECT_EQ(repeat.Due(false, true, 1000 + 400 + 250), 0);
}

TEST(KeyRepeat, AKeyFoundHeldWaitsForItsPressAndAPressStartsTheDelayAgain) {
    KeyRepeat repeat(12);
    EXPECT_EQ(repeat.Due(false, true, 0), 0);
    EXPECT_EQ(repeat.Due(false, true, 5000), 0) << "held but never seen going down";
    EXPECT_EQ(repeat.Due(true, true, 6000), 1);
    EXPECT_EQ(repeat.Due(false, true, 6300), 0);
    // Let go and pressed again between two calls: the delay counts from the new press.
    EXPECT_EQ(repeat.Due(true, true, 6350), 1);
    EXPECT_EQ(repeat.Due(false, true, 6700), 0);
    EXPECT_EQ(repeat.Due(false, true, 6750), 1);
    EXPECT_EQ(repeat.Due(false, false, 6760), 0);
    EXPECT_EQ(repeat.Due(false, true, 7500), 0) << "let go ends the hold";
}

}  // namespace
}  // namespace Platform::Keyboard::Tests
