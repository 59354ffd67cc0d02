#include "Game/Core/TimingLog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace Game::Core {
namespace {

struct TimingLog {
    std::FILE* file = nullptr;
    std::optional<ShownFrame> lastFrame;
};

// Opened on first use, so the first mark (before main) decides for the whole run.
TimingLog& Log() {
    static TimingLog log = [] {
        TimingLog opened;
        const char* path = std::getenv("BRASSVOLT_TIMING_LOG");
        if (path != nullptr && *path != '\0') opened.file = std::fopen(path, "a");
        return opened;
    }();
    return log;
}

// The program's start is taken as early as the program's own code runs: the time before it
// (exec, the dynamic loader) shows only against the starting program's clock.
[[maybe_unused]] const bool kStartMarked = (MarkTiming("process-start"), true);

}  // namespace

void MarkTiming(const char* event) {
    TimingLog& log = Log();
    if (log.file == nullptr) return;
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    // Flushed at once: the reader waits for the line while the game goes on.
    std::fprintf(log.file, "%s %lld\n", event, static_cast<long long>(now.count()));
    std::fflush(log.file);
}

void MarkFrameShown(ShownFrame frame) {
    TimingLog& log = Log();
    if (log.file == nullptr || log.lastFrame == frame) return;
    log.lastFrame = frame;
    MarkTiming(frame == ShownFrame::kMenu ? "menu-frame" : "game-frame");
}

}  // namespace Game::Core
