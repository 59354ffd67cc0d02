#pragma once
// brassvolt [--program-dir DIR] [--windowed]
//           [--play LEVEL [--watch] | --benchmark LEVEL [--frames N] [--size WxH] [--depth 16|32]]
// brassvolt --view-model FILE.x
//
// The game's arguments are read before any GUI object exists, so --help, --version, a usage
// error and a program directory that is not there all end without a display. Exit codes:
// 0 (--help, --version), 2 usage (an unknown option, a stray argument, a conflicting or
// malformed value), 1 a program directory that is missing or not a folder, or a --play level
// that is not in its levels folder (see PlayLevel.h); the text is on
// stdout (help, version) or stderr (everything else), prefixed "brassvolt: ".

#include <optional>
#include <string>

#include "Game/Shell/Benchmark.h"

namespace Game::Shell {

inline constexpr const char* kGameName = "brassvolt";

struct GameCommandLine {
    enum class Mode { kGame, kBenchmark, kViewModel };

    // Set when the program ends here with this code; what it had to say is already printed.
    std::optional<int> exitCode;
    Mode mode = Mode::kGame;
    // Absolute; the folder of the executable unless --program-dir names another. Empty for
    // the model viewer, which reads no program directory.
    std::string programDirectory;
    bool windowed = false;
    std::string playLevel;    // --play: the level to start straight into, empty for the menu
    bool watchLevel = false;  // --watch: reload the played level when its archive is replaced
    std::string benchmarkLevel;
    int benchmarkFrames = kBenchmarkDefaultFrames;
    BenchmarkMode benchmarkMode;
    std::string modelFile;
};

// Reads argv under a QCoreApplication of its own, gone again when this returns so the caller
// can make the GUI application; argv itself is left as it was for that application.
GameCommandLine ParseGameCommandLine(int argc, char** argv);

}  // namespace Game::Shell
