/*
 * Grey is ten times the level; level 26 would give 260 and is held at 255.
 */
#include "Formats/LevelGrey.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelGrey, ShowsTenTimesTheLevelUpToWhite) {
    EXPECT_EQ(Formats::LevelGrey(0), 0);
    EXPECT_EQ(Formats::LevelGrey(13), 130);
    EXPECT_EQ(Formats::LevelGrey(25), 250);
    EXPECT_EQ(Formats::LevelGrey(26), 255);
    EXPECT_EQ(Formats::LevelGrey(190), 255);
}

}  // namespace
