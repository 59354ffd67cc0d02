#pragma once
// brassvolt --benchmark LEVEL [--frames N] [--size WxH] [--depth 16|32] [--windowed]: the level
// loaded without the menu in the stored display mode (or the one given) on the software
// renderer, full screen or in a window, the player walked along a fixed path, one line of frame
// times printed, naming the mode it drew and how. With BRASSVOLT_BENCHMARK_SOUND=1 in the
// environment the music plays and the player's steps sound through the run.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Game::Shell {

inline constexpr int kBenchmarkDefaultFrames = 1000;

// What --size and --depth ask for; what they leave out comes from the stored display choice.
struct BenchmarkMode {
    std::optional<int> width;
    std::optional<int> height;
    std::optional<int> depth;
};

// "WxH" (each 1 to 16384) as width and height; nullopt when it is not that.
std::optional<std::pair<int, int>> ParseBenchmarkSize(const std::string& text);

// The arrow key held on frame `frame` of the fixed path: 40 frames each of Right, Down,
// Left and Up, a square walked again and again.
std::uint8_t BenchmarkPathKey(int frame);

// "frames N  min X ms  median Y ms  max Z ms  fps F" for the given frame times, the same in
// every locale (scripts read it).
std::string FormatBenchmarkLine(const std::vector<double>& frameMilliseconds);

// "mode 640x480x16 fullscreen scaled": the mode drawn, full screen or in a window, and whether
// the picture went straight into the window ("direct") or through the off-screen target
// ("scaled").
std::string FormatBenchmarkMode(int width, int height, int depth, bool fullScreen, bool direct);

// 0 after printing the line; 1 (with a message on stderr) when the display does not open or
// the level is not in the list or fails to load (after the load's log entries).
int RunBenchmark(const std::string& level, int frames, const BenchmarkMode& mode = {});

}  // namespace Game::Shell
