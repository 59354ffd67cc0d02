#pragma once
// Key events as a window hands them to SDL, pushed into SDL's event queue for the keyboard
// to count, and SDL's video (on the offscreen driver the tests run with) held for a test.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace Testing {

// SDL's video, events and queue for the life of the object; the queue is emptied at its end.
class SdlKeyEvents {
public:
    SdlKeyEvents() { ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }
    ~SdlKeyEvents() {
        if (!ok_) return;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SdlKeyEvents(const SdlKeyEvents&) = delete;
    SdlKeyEvents& operator=(const SdlKeyEvents&) = delete;
    bool Ok() const { return ok_; }

    // `systemRepeat` marks the window system's own repeat of a held key.
    static void Push(Uint32 type, SDL_Scancode key, bool systemRepeat = false) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = systemRepeat ? 1 : 0;
        event.key.keysym.scancode = key;
        EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    static void Down(SDL_Scancode key) { Push(SDL_KEYDOWN, key); }
    static void Up(SDL_Scancode key) { Push(SDL_KEYUP, key); }
    static void Tap(SDL_Scancode key) {
        Down(key);
        Up(key);
    }

private:
    bool ok_ = false;
};

// Keys pressed together at `downAt` and let go at `upAt`, in milliseconds from the start.
struct TimedPress {
    std::vector<SDL_Scancode> keys;
    std::int32_t downAt = 0, upAt = 0;
};

// Plays the presses as SDL's events on a clock that starts at `startMs` and moves on by
// `everyMs` between calls of `read` (a frame or a menu poll), until a while after the last
// key is let go. The events of each press arrive before the read that follows them.
inline void PlayPresses(const std::vector<TimedPress>& presses, std::int32_t everyMs,
                        std::int32_t startMs, const std::function<void(std::int32_t)>& read) {
    std::int32_t end = 0;
    for (const TimedPress& p : presses) end = std::max(end, p.upAt + 150);
    for (std::int32_t now = 0, last = -1; now <= end; last = now, now += everyMs) {
        for (const TimedPress& p : presses) {
            for (SDL_Scancode key : p.keys) {
                if (p.downAt > last && p.downAt <= now) SdlKeyEvents::Down(key);
            }
            for (SDL_Scancode key : p.keys) {
                if (p.upAt > last && p.upAt <= now) SdlKeyEvents::Up(key);
            }
        }
        read(startMs + now);
    }
}

}  // namespace Testing
