// The order of the tracks by play mode, over many choices: random track never repeats the
// one before, looping repeats it, random repeat plays every track once a round in a new order
// each round, play in order goes by file name and starts again after the last; and a change of
// mode acts from the next choice on.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Game/FrontEnd/TrackOrder.h"

namespace {

using Game::FrontEnd::TrackOrder;

std::vector<std::size_t> Choices(TrackOrder& order, std::int32_t mode, int count) {
    std::vector<std::size_t> played = {order.First(mode)};
    while (static_cast<int>(played.size()) < count) played.push_back(order.Next(mode));
    return played;
}

TEST(TrackOrderTest, RandomTrackNeverPlaysTheSameTrackTwiceInARowAndReachesThemAll) {
    for (std::size_t tracks : {2u, 3u, 5u}) {
        TrackOrder order(tracks, 7);
        const auto played = Choices(order, 0, 200);
        for (std::size_t i = 1; i < played.size(); ++i) {
            ASSERT_NE(played[i], played[i - 1]) << tracks << " tracks, choice " << i;
        }
        EXPECT_EQ(std::set<std::size_t>(played.begin(), played.end()).size(), tracks);
    }
}

TEST(TrackOrderTest, LoopingPlaysTheCurrentTrackAgain) {
    TrackOrder order(4, 3);
    const auto played = Choices(order, 1, 10);
    EXPECT_EQ(std::count(played.begin(), played.end(), played[0]), 10);
}

TEST(TrackOrderTest, RandomRepeatPlaysEachTrackOnceARoundInOrdersThatChange) {
    TrackOrder order(5, 11);
    const auto played = Choices(order, 2, 50);
    std::set<std::vector<std::size_t>> rounds;
    for (std::size_t round = 0; round < 10; ++round) {
        std::vector<std::size_t> tracks(played.begin() + round * 5, played.begin() + round * 5 + 5);
        rounds.insert(tracks);
        std::sort(tracks.begin(), tracks.end());
        EXPECT_EQ(tracks, (std::vector<std::size_t>{0, 1, 2, 3, 4})) << "round " << round;
        if (round > 0) {
            EXPECT_NE(played[round * 5], played[round * 5 - 1]) << "across rounds";
        }
    }
    EXPECT_GT(rounds.size(), 5u) << "reshuffled after each round";
}

TEST(TrackOrderTest, PlayInOrderGoesByFileNameFromTheFirstAgainAfterTheLast) {
    TrackOrder order(3, 1);
    EXPECT_EQ(Choices(order, 3, 7), (std::vector<std::size_t>{0, 1, 2, 0, 1, 2, 0}));
}

TEST(TrackOrderTest, AChangeOfModeActsFromTheNextChoice) {
    TrackOrder order(4, 5);
    EXPECT_EQ(order.First(3), 0u);
    EXPECT_EQ(order.Next(3), 1u);
    EXPECT_EQ(order.Next(1), 1u);  // looping from the end of the track playing
    EXPECT_EQ(order.Next(1), 1u);
    EXPECT_EQ(order.Next(3), 2u);  // in order again, from where it was
    EXPECT_NE(order.Next(0), 2u);
}

TEST(TrackOrderTest, OneTrackPlaysOnInEveryMode) {
    for (std::int32_t mode : {0, 1, 2, 3}) {
        TrackOrder order(1, 9);
        EXPECT_EQ(Choices(order, mode, 4), (std::vector<std::size_t>{0, 0, 0, 0})) << mode;
    }
}

}  // namespace
