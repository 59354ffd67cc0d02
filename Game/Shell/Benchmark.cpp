#include "Game/Shell/Benchmark.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "Game/Core/SharedEngines.h"
#include "Game/Shell/EngineOwner.h"
#include "Game/Shell/ModMain.h"
#include "Platform/Display/Display.h"
#include "Platform/Display/SdlVideo.h"
#include "Platform/Keyboard/DirectInputCodes.h"
#include "Platform/Process/QuitSignal.h"

namespace Game::Shell {
namespace {

constexpr int kSideFrames = 40;

// Whatever the benchmark reached, the owner gives it back in the order it always does.
struct ReleaseAtEnd {
    ~ReleaseAtEnd() { Owner().Release(); }
};

int Fail(const std::string& text) {
    std::fprintf(stderr, "brassvolt: %s\n", text.c_str());
    return 1;
}

}  // namespace

std::uint8_t BenchmarkPathKey(int frame) {
    static constexpr std::uint8_t kKeys[4] = {
        Platform::Keyboard::DIK_RIGHT, Platform::Keyboard::DIK_DOWN, Platform::Keyboard::DIK_LEFT,
        Platform::Keyboard::DIK_UP};
    return kKeys[(frame / kSideFrames) % 4];
}

std::string FormatBenchmarkLine(const std::vector<double>& frameMilliseconds) {
    std::vector<double> sorted = frameMilliseconds;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    double median = 0, total = 0;
    if (n > 0) {
        median = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
    }
    for (double ms : sorted) total += ms;
    const double fps = total > 0 ? 1000.0 * static_cast<double>(n) / total : 0.0;
    char line[160];
    std::snprintf(line, sizeof line,
                  "frames %zu  min %.2f ms  median %.2f ms  max %.2f ms  fps %.1f", n,
                  n ? sorted.front() : 0.0, median, n ? sorted.back() : 0.0, fps);
    return line;
}

int RunBenchmark(const std::string& level, int frames) {
    EngineOwner& e = Owner();
    const ReleaseAtEnd release;
    try {
        e.MakeBenchmarkEngines();
        // With BRASSVOLT_BENCHMARK_SOUND=1 the music plays and every step sounds, so the
        // frame with sound can be weighed against the frame without.
        const char* sound = std::getenv("BRASSVOLT_BENCHMARK_SOUND");
        if (sound != nullptr && std::string(sound) == "1") {
            e.Sound = std::make_unique<Game::FrontEnd::clsSound>();
            e.Music = std::make_unique<Game::FrontEnd::clsMusic>();
            e.Sound->Initialise();
            e.Music->Initialise();
        }
        e.Object->renderHeight = 64;
        if (!e.FileIO->Initialise()) return Fail("no level archive in the levels folder");
        std::int16_t found = 0;
        for (std::int16_t i = 1; i <= e.FileIO->LevelCount(); ++i) {
            std::int16_t entry = i;
            if (e.FileIO->QueryLevelList(entry) == level) found = i;
        }
        if (found == 0) return Fail("no level named \"" + level + "\" in the levels folder");
        e.FileIO->SetCurrentLevel(found);

        Platform::Display::SetWindowedDisplay(true);
        e.MainWindow = std::make_unique<frmMain>();
        Platform::Display::PumpMessages();
        SetRenderOptions(*e.Graphics, 640, 480, 32, 1);
        e.Graphics->SetGameWindow(&e.MainWindow->Window());
        if (!e.Graphics->Initialise(*e.Maths)) {
            return Fail("the display did not open: " + e.Graphics->LastError());
        }
        Game::Core::Flags().InGame = false;
        const auto loadStart = std::chrono::steady_clock::now();
        LoadNewLevel();
        const std::chrono::duration<double, std::milli> loadTime =
            std::chrono::steady_clock::now() - loadStart;
        if (!Game::Core::Flags().InGame) {
            return Fail("level \"" + level + "\" did not load: " + e.FileIO->LastError() +
                        " (see the ErrorLog folder)");
        }
        // The path starts mid-map so the window scrolls on every side of the square.
        e.Object->SetObjectX(100);
        e.Object->SetObjectY(100);
        std::vector<double> times;
        times.reserve(static_cast<std::size_t>(frames));
        Platform::Keyboard::KeyState keys{};
        for (int frame = 0; frame < frames && Platform::Process::QuitSignal() == 0; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            if (e.Music) e.Music->Update();
            keys.fill(0);
            keys[BenchmarkPathKey(frame)] = 0x80;
            e.Input->ApplyGameKeys(keys);
            e.Graphics->RenderGAME();
            Platform::Display::PumpMessages();
            const std::chrono::duration<double, std::milli> spent =
                std::chrono::steady_clock::now() - start;
            times.push_back(spent.count());
        }
        // Cut short by a quit signal: no line for a run that did not happen.
        if (Platform::Process::QuitSignal() != 0) return 1;
        std::printf("%s\n", FormatBenchmarkLine(times).c_str());
        // The load time goes to stderr so that stdout stays the one line scripts read.
        std::fprintf(stderr, "brassvolt: level \"%s\" loaded in %.1f ms\n", level.c_str(),
                     loadTime.count());
        std::fflush(stdout);
        return 0;
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
}

}  // namespace Game::Shell
