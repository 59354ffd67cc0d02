#pragma once
// The game started as a player starts it, with a few variables of the benchmark's own in its
// environment, and ended when the benchmark has what it came for.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Bench {

class GameProcess {
public:
    // Starts `program` with `arguments` in the benchmark's environment, where each of
    // `environment` ("NAME=value") replaces or adds a variable. Started() is false when the
    // program could not be started.
    GameProcess(const std::string& program, const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment);
    // Ends the game if it still runs: asked to stop first, killed after two seconds.
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    // True until the game has ended.
    bool Running();
    // The steady clock's nanoseconds just before the program was started: a player's start.
    std::int64_t StartedAt() const { return startedAt_; }

private:
    pid_t pid_ = 0;
    bool ended_ = false;
    std::int64_t startedAt_ = 0;
};

}  // namespace Bench
