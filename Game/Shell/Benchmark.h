#pragma once
// brassvolt --benchmark LEVEL [--frames N]: the level loaded without the menu at 640 x 480
// in a window on the software renderer, the player walked along a fixed path, one line of
// frame times printed. With BRASSVOLT_BENCHMARK_SOUND=1 in the environment the music plays
// and the player's steps sound through the run.

#include <cstdint>
#include <string>
#include <vector>

namespace Game::Shell {

inline constexpr int kBenchmarkDefaultFrames = 1000;

// The arrow key held on frame `frame` of the fixed path: 40 frames each of Right, Down,
// Left and Up, a square walked again and again.
std::uint8_t BenchmarkPathKey(int frame);

// "frames N  min X ms  median Y ms  max Z ms  fps F" for the given frame times.
std::string FormatBenchmarkLine(const std::vector<double>& frameMilliseconds);

// 0 after printing the line; 1 (with a message on stderr) when the display does not open or
// the level is not in the list or fails to load (after the load's log entries).
int RunBenchmark(const std::string& level, int frames);

}  // namespace Game::Shell
