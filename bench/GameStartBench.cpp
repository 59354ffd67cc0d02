// The waits a player meets at the start of the real game, menu and all: from the start of
// the program (with a stored display choice, so no set-up dialog) to its first menu frame,
// and from Enter on "Begin" to the level's first frame. Each round starts the release binary
// afresh, full screen on the benchmark's own X server, walks the menu with real key presses
// (the X test extension) and reads the moments off the game's timing log
// (BRASSVOLT_TIMING_LOG), which shares the steady clock with this program; then it starts
// the floor, a program that only shows one GL frame full screen, the same way. Each round
// starts the game twice: warm, with the GL driver's shader cache (MESA_SHADER_CACHE_DIR) filled
// by the starts before, and cold, with an empty one of its own, as a player's first start
// after installing. The medians of the rounds, and of each round's ratio of the start to its
// floor and of the cold start to the warm one, are printed at the end.
//
//   game_start_bench [--rounds=N] [Google Benchmark flags]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Settings/SettingsStore.h"
#include "bench/GameProcess.h"
#include "bench/PlayerKeyboard.h"
#include "bench/Rounds.h"
#include "testing/XvfbServer.h"
#include "testing/ScratchFolder.h"
#include "testing/TimingLogFile.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The set-up dialog's first mode on a desktop of the same size, so full screen is 1:1.
constexpr int kWidth = 640, kHeight = 480, kDepth = 32, kRasterizer = 1;
constexpr int kDefaultRounds = 7;
// A tap as a player's: long enough for the menu's key poll (every 70 ms) to see it, short of
// the key repeat.
constexpr auto kTapHeld = 100ms, kBetweenTaps = 150ms;

// Milliseconds; 0 where that program failed.
struct Round {
    double startToMenu = 0;      // the program started -> its first menu frame shown
    double ownCodeToMenu = 0;    // the program's own code running -> that frame
    double enterToGame = 0;      // Enter pressed on "Begin" -> the level's first frame shown
    double takenToGame = 0;      // the game took that Enter -> the level's first frame
    double floorStart = 0;       // the floor started -> its frame shown
    double floorOwnCode = 0;     // the floor's own code running -> that frame
    double coldStartToMenu = 0;  // as startToMenu, with an empty shader cache
    double coldEnterToGame = 0;  // as enterToGame, with the cache as that start left it
    double coldTakenToGame = 0;
};

double Milliseconds(std::int64_t nanoseconds) { return static_cast<double>(nanoseconds) / 1e6; }

// The first `name` at or after `from` in the log; nullopt when the game ended or `limit`
// passed first.
std::optional<std::int64_t> WaitForEvent(const fs::path& log, const std::string& name,
                                         std::int64_t from, Bench::GameProcess& game,
                                         std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (const auto at = Testing::FirstTiming(Testing::ReadTimingLog(log), name, from))
            return at;
        if (!game.Running()) break;
        std::this_thread::sleep_for(5ms);
    }
    return Testing::FirstTiming(Testing::ReadTimingLog(log), name, from);
}

bool Fail(std::string& error, const char* text) {
    error = text;
    return false;
}

class GameStart {
public:
    // The demo content in a program directory of its own and the display choice in a
    // settings store of its own; an error text, empty when all is ready.
    std::string Prepare() {
        if (server_.Display().empty()) return "Xvfb did not start";
        if (!keyboard_.Connected()) return "no X test extension on " + server_.Display();
        const fs::path built(BRASSVOLT_PROGRAM_DIR);
        if (!fs::exists(built / "levels") || !fs::exists(built / "textures")) {
            return "no demo content in " + built.string();
        }
        std::error_code error;
        fs::create_directories(program_, error);
        for (const char* folder : {"levels", "textures"}) {
            fs::copy(built / folder, program_ / folder, fs::copy_options::recursive, error);
            if (error) return "cannot copy " + (built / folder).string() + ": " + error.message();
        }
        fs::create_directories(config_, error);
        // The folder a desktop session gives its programs, only the user's.
        fs::create_directories(runtime_, error);
        fs::permissions(runtime_, fs::perms::owner_all, error);
        setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
        for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
                 {"ShowRendererWindow", "False"},
                 {"RenderWidth", std::to_string(kWidth)},
                 {"RenderHeight", std::to_string(kHeight)},
                 {"RenderDepth", std::to_string(kDepth)},
                 {"Rasterizer", std::to_string(kRasterizer)}}) {
            if (const Base::Status saved = Platform::Settings::SaveSetting(key, value); !saved) {
                return "cannot store " + key + ": " + saved.text;
            }
        }
        return {};
    }

    // One start of the game into the level; false with `error` set when a step did not come.
    // Cold: with a shader cache of its own, empty; else with the one the warm starts share.
    bool Play(Round& round, std::string& error, bool cold = false) {
        const fs::path log = NextLog();
        const fs::path cache = cold ? scratch_ / ("shader-cache-" + std::to_string(runs_)) : warm_;
        std::vector<std::string> environment = Environment(log);
        environment.push_back("MESA_SHADER_CACHE_DIR=" + cache.string());
        Bench::GameProcess game(BRASSVOLT_PROGRAM_DIR "/brassvolt",
                                {"--program-dir", program_.string()}, environment);
        if (!game.Started()) return Fail(error, "brassvolt did not start");
        const auto menu = WaitForEvent(log, "menu-frame", 0, game, 60s);
        const auto ownCode = Testing::FirstTiming(Testing::ReadTimingLog(log), "process-start");
        if (!menu || !ownCode) return Fail(error, "no menu frame");
        round.startToMenu = Milliseconds(*menu - game.StartedAt());
        round.ownCodeToMenu = Milliseconds(*menu - *ownCode);

        // A player looks at the menu a moment, then: Enter on "Start New Game", Down to
        // "Begin" (from "Difficulty" Down jumps over the blank rows).
        std::this_thread::sleep_for(400ms);
        if (!keyboard_.FocusWindow("Brassvolt")) return Fail(error, "no game window");
        std::this_thread::sleep_for(100ms);
        for (const char* key : {"Return", "Down", "Down", "Down", "Down"}) {
            keyboard_.Tap(key, kTapHeld);
            std::this_thread::sleep_for(kBetweenTaps);
        }
        std::this_thread::sleep_for(200ms);
        const std::int64_t enter = keyboard_.Tap("Return", kTapHeld);
        const auto taken = WaitForEvent(log, "begin-accepted", enter, game, 10s);
        if (!taken) return Fail(error, "Enter on \"Begin\" was not taken (the walk missed a key?)");
        const auto frame = WaitForEvent(log, "game-frame", *taken, game, 60s);
        if (!frame) return Fail(error, "no game frame after \"Begin\"");
        round.enterToGame = Milliseconds(*frame - enter);
        round.takenToGame = Milliseconds(*frame - *taken);
        if (cold) {
            round.coldStartToMenu = round.startToMenu;
            round.coldEnterToGame = round.enterToGame;
            round.coldTakenToGame = round.takenToGame;
        }
        return true;
    }

    // One start of the floor to its frame.
    bool PlayFloor(Round& round, std::string& error) {
        const fs::path log = NextLog();
        Bench::GameProcess floor(START_FLOOR_PROGRAM, {}, Environment(log));
        if (!floor.Started()) return Fail(error, "start_floor did not start");
        const auto frame = WaitForEvent(log, "first-frame", 0, floor, 60s);
        const auto ownCode = Testing::FirstTiming(Testing::ReadTimingLog(log), "process-start");
        if (!frame || !ownCode) return Fail(error, "no frame of start_floor");
        round.floorStart = Milliseconds(*frame - floor.StartedAt());
        round.floorOwnCode = Milliseconds(*frame - *ownCode);
        return true;
    }

private:
    fs::path NextLog() { return scratch_ / ("timing-" + std::to_string(++runs_) + ".log"); }
    // The benchmark's own X server and settings, a desktop session's folder, the log.
    std::vector<std::string> Environment(const fs::path& log) const {
        return {"DISPLAY=" + server_.Display(),
                "XDG_CONFIG_HOME=" + config_.string(),
                "XDG_RUNTIME_DIR=" + runtime_.string(),
                "BRASSVOLT_TIMING_LOG=" + log.string(),
                "QT_QPA_PLATFORM=xcb",
                "SDL_VIDEODRIVER=x11"};
    }

    Testing::ScratchFolder scratch_{"game-start-bench"};
    fs::path program_ = scratch_ / "program";
    fs::path config_ = scratch_ / "config";
    fs::path runtime_ = scratch_ / "runtime";
    fs::path warm_ = scratch_ / "shader-cache-warm";
    Testing::XvfbServer server_{std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24"};
    Bench::PlayerKeyboard keyboard_{server_.Display()};
    int runs_ = 0;
};

GameStart* gGame = nullptr;
std::vector<Round> gRounds;  // sized before the first round

void BM_GameStart(benchmark::State& state, Round* round) {
    for (auto _ : state) {
        std::string error;
        if (!gGame->Play(*round, error)) {
            *round = Round{};
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(round->startToMenu / 1000.0);
        state.counters["own_code_to_menu_ms"] = round->ownCodeToMenu;
        state.counters["enter_to_game_ms"] = round->enterToGame;
        state.counters["taken_to_game_ms"] = round->takenToGame;
    }
}

void BM_GameColdStart(benchmark::State& state, Round* round) {
    for (auto _ : state) {
        // Its own copy, so the warm figures of the round stay as the warm start left them.
        Round cold = *round;
        std::string error;
        if (!gGame->Play(cold, error, true)) {
            state.SkipWithError(error.c_str());
            return;
        }
        round->coldStartToMenu = cold.coldStartToMenu;
        round->coldEnterToGame = cold.coldEnterToGame;
        round->coldTakenToGame = cold.coldTakenToGame;
        state.SetIterationTime(cold.coldStartToMenu / 1000.0);
        state.counters["enter_to_game_ms"] = cold.coldEnterToGame;
        state.counters["taken_to_game_ms"] = cold.coldTakenToGame;
    }
}

void BM_StartFloor(benchmark::State& state, Round* round) {
    for (auto _ : state) {
        std::string error;
        if (!gGame->PlayFloor(*round, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(round->floorStart / 1000.0);
    }
}

// `field` (or `field` / `under`) over the rounds where they were measured: median, least, most.
void PrintOverRounds(const char* what, double Round::*field, const char* tail,
                     double Round::*under = nullptr) {
    std::vector<double> values;
    for (const Round& round : gRounds) {
        if (round.*field <= 0 || (under && round.*under <= 0)) continue;
        values.push_back(under ? round.*field / round.*under : round.*field);
    }
    if (values.empty()) return;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    const char* unit = under ? "x " : "ms";
    std::printf("%-46s median %7.2f %s (min %.2f, max %.2f)%s\n", what, Bench::Median(values), unit,
                *low, *high, tail);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = Bench::RoundsFromArguments(argc, argv, kDefaultRounds);
    benchmark::Initialize(&argc, argv);
    GameStart game;
    const std::string error = game.Prepare();
    if (!error.empty()) {
        std::fprintf(stderr, "game_start_bench: %s\n", error.c_str());
        return 1;
    }
    gGame = &game;
    // The warm starts' cache is filled once before the rounds, as a player's second start.
    {
        Round warmUp;
        std::string warmError;
        if (!game.Play(warmUp, warmError)) {
            std::fprintf(stderr, "game_start_bench: the warm-up start: %s\n", warmError.c_str());
            return 1;
        }
    }
    gRounds.resize(static_cast<std::size_t>(rounds));
    for (int r = 1; r <= rounds; ++r) {
        const std::string suffix = "/round:" + std::to_string(r);
        Round* round = &gRounds[static_cast<std::size_t>(r - 1)];
        benchmark::RegisterBenchmark(("GameStart" + suffix).c_str(), BM_GameStart, round)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
        benchmark::RegisterBenchmark(("GameColdStart" + suffix).c_str(), BM_GameColdStart, round)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
        benchmark::RegisterBenchmark(("StartFloor" + suffix).c_str(), BM_StartFloor, round)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
    }
    benchmark::RunSpecifiedBenchmarks();
    std::printf("%d rounds, %dx%dx%d full screen:\n", rounds, kWidth, kHeight, kDepth);
    PrintOverRounds("start to the first menu frame", &Round::startToMenu,
                    "  (target under 200 ms)");
    PrintOverRounds("  of it from the game's own code on", &Round::ownCodeToMenu, "");
    PrintOverRounds("  the floor's start to its frame", &Round::floorStart, "");
    PrintOverRounds("    of it from the floor's own code on", &Round::floorOwnCode, "");
    PrintOverRounds("  start / floor", &Round::startToMenu, "", &Round::floorStart);
    PrintOverRounds("Enter on \"Begin\" to the first game frame", &Round::enterToGame,
                    "  (target under 100 ms)");
    PrintOverRounds("  of it from the game taking the Enter on", &Round::takenToGame,
                    "  (target under 40 ms)");
    std::printf("cold, with an empty shader cache each round:\n");
    PrintOverRounds("start to the first menu frame", &Round::coldStartToMenu, "");
    PrintOverRounds("  cold / warm", &Round::coldStartToMenu, "  (target at most 1.3x)",
                    &Round::startToMenu);
    PrintOverRounds("Enter on \"Begin\" to the first game frame", &Round::coldEnterToGame, "");
    PrintOverRounds("  of it from the game taking the Enter on", &Round::coldTakenToGame,
                    "  (target under 100 ms)");
    return 0;
}
