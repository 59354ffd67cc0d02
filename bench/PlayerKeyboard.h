#pragma once
// Key presses as a player's keyboard makes them, through the X server's test extension: the
// game reads them from its window's events exactly as it reads a real keyboard's.

#include <chrono>
#include <cstdint>
#include <string>

struct _XDisplay;

namespace Bench {

class PlayerKeyboard {
public:
    // Connects to `display` (":N"); Connected() is false when that failed or the server has
    // no test extension.
    explicit PlayerKeyboard(const std::string& display);
    ~PlayerKeyboard();
    PlayerKeyboard(const PlayerKeyboard&) = delete;
    PlayerKeyboard& operator=(const PlayerKeyboard&) = delete;

    bool Connected() const { return display_ != nullptr && hasTestExtension_; }

    // Gives the keyboard to the topmost viewable top-level window named `name`, as a click
    // on it would; false when there is none.
    bool FocusWindow(const std::string& name);

    // Presses the key `keysym` ("Return", "Down"), holds it for `held` and lets it go. The
    // steady clock's nanoseconds just before the press was sent.
    std::int64_t Tap(const char* keysym, std::chrono::milliseconds held);

private:
    _XDisplay* display_ = nullptr;
    bool hasTestExtension_ = false;
};

}  // namespace Bench
