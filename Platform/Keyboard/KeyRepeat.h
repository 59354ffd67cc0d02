#pragma once
// The repeat of one held key, as a desktop's key repeat does it: the key acts once when it
// goes down, again after a first delay, and from then on at a steady rate while it is held.
// Timed on a millisecond clock handed in, so it is the same however often it is asked.

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace Platform::Keyboard {

inline constexpr std::int32_t kFirstRepeatDelayMs = 400;

class KeyRepeat {
public:
    explicit KeyRepeat(int repeatsPerSecond, std::int32_t firstDelayMs = kFirstRepeatDelayMs)
        : repeatsPerSecond_(repeatsPerSecond), firstDelayMs_(firstDelayMs) {}

    // How many times the key acts now: `wentDown` when it went down since the last call,
    // `held` while it is down. A key found held without having been seen to go down does not
    // act until it is pressed again.
    int Due(bool wentDown, bool held, std::int32_t nowMs);

private:
    int repeatsPerSecond_;
    std::int32_t firstDelayMs_;
    bool down_ = false;
    std::int32_t downAt_ = 0;
    std::int64_t acted_ = 0;  // actions since it went down
};

namespace Detail {
template <std::size_t... Key>
std::array<KeyRepeat, sizeof...(Key)> KeyRepeats(int repeatsPerSecond,
                                                 std::index_sequence<Key...>) {
    return {{((void)Key, KeyRepeat(repeatsPerSecond))...}};
}
}  // namespace Detail

// `Count` keys that repeat alike.
template <std::size_t Count>
std::array<KeyRepeat, Count> KeyRepeats(int repeatsPerSecond) {
    return Detail::KeyRepeats(repeatsPerSecond, std::make_index_sequence<Count>{});
}

}  // namespace Platform::Keyboard
