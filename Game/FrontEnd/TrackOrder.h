#pragma once
// Which track plays next, by the music's play mode, over a list of tracks sorted by file name:
//   0 random track   another one at random, never the one that just played (with two or more)
//   1 looping        the same one again
//   2 random repeat  every track once in a shuffled round, shuffled afresh for the next round
//   3 play in order  the next by file name, the first again after the last
// The mode is asked for at each choice, so a change of mode takes effect at the end of the
// track playing. Deterministic from its seed.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace Game::FrontEnd {

class TrackOrder {
public:
    TrackOrder(std::size_t tracks, std::uint32_t seed);

    // The track to start with: the first in order for play in order, else one at random.
    std::size_t First(std::int32_t mode);
    // The track after `current` ends. Play modes outside 0..3 play in order.
    std::size_t Next(std::int32_t mode);
    std::optional<std::size_t> Current() const { return current_; }
    std::size_t Size() const { return tracks_; }

private:
    std::size_t RandomOtherThan(std::optional<std::size_t> last);
    std::size_t FromRound();

    std::size_t tracks_;
    std::mt19937 random_;
    std::optional<std::size_t> current_;
    std::vector<std::size_t> round_;  // what is left of the shuffled round, next at the back
};

}  // namespace Game::FrontEnd
