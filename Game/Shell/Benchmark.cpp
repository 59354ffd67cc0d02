/*
 * Times how fast a level is drawn while the player walks a fixed path, then reduces the frame
 * times to one line of text. RunBenchmark makes the engines through Owner(), finds the level by
 * name, opens the display, loads the level and then steps it frame by frame, holding the key
 * BenchmarkPathKey gives. The two Format functions turn the times and the mode into the line on
 * stdout, while failures go through Fail to stderr. The small functions outside RunBenchmark touch
 * no engine, so they work without a display.
 */
#include "Game/Shell/Benchmark.h"

#include <charconv>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "Game/Core/SharedEngines.h"
#include "Game/Shell/EngineOwner.h"
#include "Game/Shell/ModMain.h"
#include "Game/Shell/frmMain.h"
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
    // Frames 0 to 39 give index 0 (Right), frame 40 gives 1 (Down), and frame 160 gives 160 / 40 =
    // 4, which wraps to 0 again. The frame must not be negative, since the index would then be
    // negative too.
    return kKeys[(frame / kSideFrames) % 4];
}

namespace {

// A number with a point for its decimals whatever the locale: the line is read by scripts,
// and printf's %f follows LC_NUMERIC (a comma under de_DE.UTF-8).
std::string Fixed(double value, int decimals) {
    char text[64];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    // A number too long for the 64 characters makes to_chars report an error, and the text becomes
    // "nan" instead of a cut-off number.
    return error == std::errc() ? std::string(text, end) : std::string("nan");
}

}  // namespace

std::string FormatBenchmarkLine(const std::vector<double>& frameMilliseconds) {
    std::vector<double> sorted = frameMilliseconds;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    double median = 0, total = 0;
    if (n > 0) {
        // An odd count has one middle value; an even count takes the mean of the two middle ones,
        // so 10, 20, 30 and 40 ms give (20 + 30) / 2 = 25.
        median = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
    }
    for (double ms : sorted) total += ms;
    // The rate comes from the total time, not from the median: 4 frames in 100 ms make 1000 * 4 /
    // 100 = 40.0. The test on total keeps an empty list from dividing by zero.
    const double fps = total > 0 ? 1000.0 * static_cast<double>(n) / total : 0.0;
    // front() and back() are undefined on an empty vector, so a run without frames reads 0.0 for
    // both.
    return "frames " + std::to_string(n) + "  min " + Fixed(n ? sorted.front() : 0.0, 2) +
           " ms  median " + Fixed(median, 2) + " ms  max " + Fixed(n ? sorted.back() : 0.0, 2) +
           " ms  fps " + Fixed(fps, 1);
}

std::string FormatBenchmarkMode(int width, int height, int depth, bool fullScreen, bool direct) {
    return "mode " + std::to_string(width) + "x" + std::to_string(height) + "x" +
           std::to_string(depth) + (fullScreen ? " fullscreen" : " windowed") +
           (direct ? " direct" : " scaled");
}

std::optional<std::pair<int, int>> ParseBenchmarkSize(const std::string& text) {
    const auto number = [](const char* first, const char* last) -> std::optional<int> {
        int value = 0;
        const auto [end, error] = std::from_chars(first, last, value);
        // The whole range has to be digits: "480p" stops before last and is refused, and a number
        // too big for int comes back as an error. from_chars accepts a minus sign, so "-5" is only
        // caught by the lower limit.
        if (error != std::errc() || end != last || first == last || *first == '+' || value < 1 ||
            value > 16384) {
            return std::nullopt;
        }
        return value;
    };
    // The split is at the first x, so "640x480x16" leaves "480x16" as the height, which number
    // refuses. With nothing before or after the x, one range is empty and is refused as well.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const char* begin = text.data();
    const auto width = number(begin, begin + x);
    const auto height = number(begin + x + 1, begin + text.size());
    if (!width || !height) return std::nullopt;
    return std::make_pair(*width, *height);
}

int RunBenchmark(const std::string& level, int frames, const BenchmarkMode& asked) {
    EngineOwner& e = Owner();
    // Declared outside the try block, so the engines are released on every way out, and only after
    // a Fail message that reads LastError() from one of them has been put together.
    const ReleaseAtEnd release;
    try {
        e.MakeBenchmarkEngines();
        // With BRASSVOLT_BENCHMARK_SOUND=1 the music plays and every step sounds, so the
        // frame with sound can be weighed against the frame without.
        const char* sound = std::getenv("BRASSVOLT_BENCHMARK_SOUND");
        // Without this the Sound and Music owners stay empty; the frame loop tests Music before
        // updating it for that reason.
        if (sound != nullptr && std::string(sound) == "1") {
            e.Sound = std::make_unique<Game::FrontEnd::clsSound>();
            e.Music = std::make_unique<Game::FrontEnd::clsMusic>();
            e.Sound->Initialise();
            e.Music->Initialise();
        }
        e.Object->renderHeight = 64;
        if (!e.FileIO->Initialise()) return Fail("no level archive in the levels folder");
        // Levels are numbered from 1, which leaves 0 free to mean not found. The loop does not
        // stop at a match, so of two levels with the same name the later one is used.
        std::int16_t found = 0;
        for (std::int16_t i = 1; i <= e.FileIO->LevelCount(); ++i) {
            std::int16_t entry = i;
            if (e.FileIO->QueryLevelList(entry) == level) found = i;
        }
        if (found == 0) return Fail("no level named \"" + level + "\" in the levels folder");
        e.FileIO->SetCurrentLevel(found);

        // The stored mode, as the game would open it, unless the command line names another.
        const StartChoice stored = ReadStoredMode();
        // Each value falls back on its own: a depth given alone keeps the stored width and height.
        const int width = asked.width.value_or(stored.width);
        const int height = asked.height.value_or(stored.height);
        const int depth = asked.depth.value_or(stored.depth);
        e.MainWindow = std::make_unique<frmMain>();
        Platform::Display::PumpMessages();
        SetRenderOptions(*e.Graphics, width, height, depth, 1);
        e.Graphics->SetGameWindow(&e.MainWindow->Window());
        if (!e.Graphics->Initialise(*e.Maths)) {
            return Fail("the display did not open: " + e.Graphics->LastError());
        }
        // Cleared first so that finding it set after LoadNewLevel can be taken as the sign that
        // the load worked.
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
        // frames must not be negative: the cast would make it a huge size, and reserve would
        // throw.
        times.reserve(static_cast<std::size_t>(frames));
        Platform::Keyboard::KeyState keys{};
        // The quit signal is looked at before each frame, so a run can end early with fewer times
        // than asked for.
        for (int frame = 0; frame < frames && Platform::Process::QuitSignal() == 0; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            if (e.Music) e.Music->Update();
            // Clearing the keys first leaves just one arrow held; otherwise the key of the
            // previous side would stay down after a corner.
            keys.fill(0);
            keys[BenchmarkPathKey(frame)] = 0x80;
            e.Input->ApplyGameKeys(keys);
            e.Graphics->RenderGAME();
            Platform::Display::PumpMessages();
            // The time covers the music update, the key handling, the drawing and the message
            // pump. Storing it comes afterwards and is not counted.
            const std::chrono::duration<double, std::milli> spent =
                std::chrono::steady_clock::now() - start;
            times.push_back(spent.count());
        }
        // Cut short by a quit signal: no line for a run that did not happen.
        if (Platform::Process::QuitSignal() != 0) return 1;
        const Platform::Display::Display* display = e.Graphics->Display();
        const std::string line =
            FormatBenchmarkLine(times) + "  " +
            FormatBenchmarkMode(width, height, depth, e.MainWindow->Window().IsFullScreen(),
                                display != nullptr && display->DrawsIntoWindow());
        std::printf("%s\n", line.c_str());
        // The load time goes to stderr so that stdout stays the one line scripts read.
        std::fprintf(stderr, "brassvolt: level \"%s\" loaded in %.1f ms\n", level.c_str(),
                     loadTime.count());
        // Pushes the line out before the engines are released on return, even when stdout is a
        // buffered pipe.
        std::fflush(stdout);
        return 0;
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
}

}  // namespace Game::Shell
