#pragma once
// A runtime error inside the game: its number (a DirectX result code for platform failures,
// 0 for a routine that merely gave up) and its description. Game routines that handle
// errors catch it and log it; the rest let it reach RunGame's fatal-error exit.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Game::Core {

class GameError : public std::runtime_error {
public:
    GameError(std::int32_t number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    std::int32_t Number() const { return number_; }

private:
    std::int32_t number_;
};

// The error being handled when a log entry is written: number 0 and no text when the
// caller is not handling one.
struct CurrentError {
    std::int32_t number = 0;
    std::string description;
};

}  // namespace Game::Core
