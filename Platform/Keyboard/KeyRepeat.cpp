/*
 * Keeps a running total of the actions owed since the press and returns what has not yet been
 * handed out, so calls may come at uneven intervals.
 */
#include "Platform/Keyboard/KeyRepeat.h"

namespace Platform::Keyboard {

int KeyRepeat::Due(bool wentDown, bool held, std::int32_t nowMs) {
    if (wentDown) {
        down_ = true;
        downAt_ = nowMs;
        acted_ = 1;
        return 1;
    }
    if (!held) {
        down_ = false;
        return 0;
    }
    if (!down_) return 0;
    const std::int64_t elapsed = static_cast<std::int64_t>(nowMs) - downAt_;
    if (elapsed < firstDelayMs_) return 0;
    // The 2 is the press and the first repeat: at 12 a second, 650 ms in gives 2 + 250 * 12 / 1000
    // = 5.
    const std::int64_t due = 2 + (elapsed - firstDelayMs_) * repeatsPerSecond_ / 1000;
    const std::int64_t now = due - acted_;
    acted_ = due;
    return static_cast<int>(now > 0 ? now : 0);
}

}  // namespace Platform::Keyboard
