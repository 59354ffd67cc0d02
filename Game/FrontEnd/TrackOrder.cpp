/*
 * Picks track indexes by play mode. First clears the state and chooses the current track, which
 * Next then moves on from. With no tracks both return 0, which is then not a valid index. The
 * shuffled round is kept between calls and emptied when Next is asked for another mode.
 */
#include "Game/FrontEnd/TrackOrder.h"

#include <algorithm>
#include <numeric>

namespace Game::FrontEnd {

TrackOrder::TrackOrder(std::size_t tracks, std::uint32_t seed) : tracks_(tracks), random_(seed) {}

std::size_t TrackOrder::RandomOtherThan(std::optional<std::size_t> last) {
    if (tracks_ < 2 || !last) {
        // Needs at least one track, or the upper bound wraps round; both callers return early for
        // none.
        return std::uniform_int_distribution<std::size_t>(0, tracks_ - 1)(random_);
    }
    // One of the others, each as likely.
    const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, tracks_ - 2)(random_);
    // With four tracks and last 1, the picks 0, 1, 2 become 0, 2, 3.
    return pick >= *last ? pick + 1 : pick;
}

std::size_t TrackOrder::FromRound() {
    if (round_.empty()) {
        round_.resize(tracks_);
        std::iota(round_.begin(), round_.end(), std::size_t{0});
        std::shuffle(round_.begin(), round_.end(), random_);
        // A new round does not open with the track the last one ended on.
        if (current_ && tracks_ > 1 && round_.back() == *current_) {
            // Tracks are drawn from the back, so the repeated one moves to the round's end.
            std::swap(round_.back(), round_.front());
        }
    }
    const std::size_t next = round_.back();
    round_.pop_back();
    return next;
}

std::size_t TrackOrder::First(std::int32_t mode) {
    current_.reset();
    round_.clear();
    if (tracks_ == 0) return 0;
    if (mode == 2) {
        current_ = FromRound();
    } else if (mode == 0 || mode == 1) {
        current_ = RandomOtherThan(std::nullopt);
    } else {
        current_ = 0;
    }
    return *current_;
}

std::size_t TrackOrder::Next(std::int32_t mode) {
    if (tracks_ == 0) return 0;
    if (!current_) return First(mode);
    // Another mode than random repeat ends the round it was in.
    if (mode != 2) round_.clear();
    switch (mode) {
        case 0:
            current_ = RandomOtherThan(current_);
            break;
        case 1:
            break;
        case 2:
            current_ = FromRound();
            break;
        default:
            current_ = (*current_ + 1) % tracks_;
            break;
    }
    return *current_;
}

}  // namespace Game::FrontEnd
