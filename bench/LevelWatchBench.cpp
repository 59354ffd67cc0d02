// A designer's loop: the level folder saved -> the running game showing the new level.
// `brassvolt-level FOLDER --watch` and `brassvolt --play NAME --watch` run side by side, as a
// designer runs them, on the benchmark's own X server; each round saves one source of the
// level (height.png, LIGHTS.json or RULES.json, in turn, each written beside itself and
// renamed over the old one as an editor saves) and reads, off the game's timing log, when the
// first frame of the reloaded level was shown. The median over the rounds of each source,
// and of all of them, is printed at the end.
//
//   level_watch_bench [--rounds=N] [Google Benchmark flags]   (N saves of each source)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Settings/SettingsStore.h"
#include "bench/GameProcess.h"
#include "bench/Rounds.h"
#include "testing/ScratchFolder.h"
#include "testing/TimingLogFile.h"
#include "testing/XvfbServer.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kDefaultRounds = 5;
constexpr const char* kLevel = "Meadowvale";
const char* const kSources[] = {"height.png", "LIGHTS.json", "RULES.json"};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool WriteAll(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out.flush());
}

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::optional<std::int64_t> WaitForEvent(const fs::path& log, const std::string& name,
                                         std::int64_t from, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (const auto at = Testing::FirstTiming(Testing::ReadTimingLog(log), name, from))
            return at;
        std::this_thread::sleep_for(2ms);
    }
    return std::nullopt;
}

class LevelWatch {
public:
    std::string Prepare() {
        if (server_.Display().empty()) return "Xvfb did not start";
        const fs::path built(BRASSVOLT_PROGRAM_DIR);
        std::error_code error;
        fs::create_directories(program_, error);
        for (const char* folder : {"levels", "textures"}) {
            fs::copy(built / folder, program_ / folder, fs::copy_options::recursive, error);
            if (error) return "cannot copy " + (built / folder).string() + ": " + error.message();
        }
        fs::copy(fs::path(BRASSVOLT_SOURCE_DIR) / "assets" / "levels" / kLevel, folder_,
                 fs::copy_options::recursive, error);
        if (error) return "cannot copy the level folder: " + error.message();
        fs::create_directories(config_, error);
        fs::create_directories(runtime_, error);
        fs::permissions(runtime_, fs::perms::owner_all, error);
        setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
        for (const auto& [key, value] :
             std::vector<std::pair<std::string, std::string>>{{"ShowRendererWindow", "False"},
                                                              {"RenderWidth", "640"},
                                                              {"RenderHeight", "480"},
                                                              {"RenderDepth", "32"},
                                                              {"Rasterizer", "1"}}) {
            if (const Base::Status saved = Platform::Settings::SaveSetting(key, value); !saved) {
                return "cannot store " + key + ": " + saved.text;
            }
        }
        builder_.emplace(BRASSVOLT_PROGRAM_DIR "/brassvolt-level",
                         std::vector<std::string>{folder_.string(), "--program-dir",
                                                  program_.string(), "--watch"},
                         Environment());
        // Its first build replaces the copied archive.
        const fs::path archive = program_ / "levels" / (std::string(kLevel) + ".dat");
        const auto copied = fs::last_write_time(archive, error);
        for (int wait = 0; wait < 600 && fs::last_write_time(archive, error) == copied; ++wait) {
            std::this_thread::sleep_for(50ms);
        }
        if (fs::last_write_time(archive, error) == copied) return "brassvolt-level built nothing";
        game_.emplace(BRASSVOLT_PROGRAM_DIR "/brassvolt",
                      std::vector<std::string>{"--program-dir", program_.string(), "--windowed",
                                               "--play", kLevel, "--watch"},
                      Environment());
        if (!WaitForEvent(log_, "game-frame", 0, 60s)) return "the game showed no level";
        return {};
    }

    // One save of `source`: milliseconds to the reloaded level's first frame, 0 on failure.
    double Save(const std::string& source) {
        const fs::path file = folder_ / source;
        std::string bytes = ReadAll(file);
        // The light set's ambient colour changes, so the level looks different; the other two
        // are saved as they are (a new time), which rebuilds the level all the same.
        if (source == "LIGHTS.json") {
            const std::size_t at = bytes.find('#', bytes.find("\"ambient\""));
            bytes.replace(at, 7, ++saves_ % 2 == 1 ? "#505860" : "#38404A");
        }
        const fs::path part = folder_ / ("." + source + ".new");
        if (!WriteAll(part, bytes)) return 0;
        const std::int64_t saved = Now();
        std::error_code error;
        fs::rename(part, file, error);
        if (error) return 0;
        const auto frame = WaitForEvent(log_, "reload-frame", saved, 10s);
        if (!frame) return 0;
        // Let the builder see the quiet folder again before the next save.
        std::this_thread::sleep_for(300ms);
        return static_cast<double>(*frame - saved) / 1e6;
    }

private:
    std::vector<std::string> Environment() const {
        return {"DISPLAY=" + server_.Display(),
                "XDG_CONFIG_HOME=" + config_.string(),
                "XDG_RUNTIME_DIR=" + runtime_.string(),
                "BRASSVOLT_TIMING_LOG=" + log_.string(),
                "TMPDIR=" + scratch_.Path().string(),
                "QT_QPA_PLATFORM=offscreen",
                "SDL_VIDEODRIVER=x11"};
    }

    Testing::ScratchFolder scratch_{"level-watch-bench"};
    fs::path program_ = scratch_ / "program";
    fs::path folder_ = scratch_ / kLevel;
    fs::path config_ = scratch_ / "config";
    fs::path runtime_ = scratch_ / "runtime";
    fs::path log_ = scratch_ / "timing.log";
    Testing::XvfbServer server_{"1024x768x24"};
    std::optional<Bench::GameProcess> builder_;
    std::optional<Bench::GameProcess> game_;
    int saves_ = 0;
};

LevelWatch* gWatch = nullptr;
std::vector<std::vector<double>> gTimes(std::size(kSources));

void BM_SaveToFrame(benchmark::State& state, std::size_t source) {
    for (auto _ : state) {
        const double ms = gWatch->Save(kSources[source]);
        if (ms <= 0) {
            state.SkipWithError("the reloaded level showed no frame within 10 s");
            return;
        }
        gTimes[source].push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = Bench::RoundsFromArguments(argc, argv, kDefaultRounds);
    benchmark::Initialize(&argc, argv);
    LevelWatch watch;
    const std::string error = watch.Prepare();
    if (!error.empty()) {
        std::fprintf(stderr, "level_watch_bench: %s\n", error.c_str());
        return 1;
    }
    gWatch = &watch;
    for (int r = 1; r <= rounds; ++r) {
        for (std::size_t s = 0; s < std::size(kSources); ++s) {
            benchmark::RegisterBenchmark(
                ("SaveToFrame/" + std::string(kSources[s]) + "/round:" + std::to_string(r)).c_str(),
                BM_SaveToFrame, s)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(1);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    std::vector<double> all;
    for (std::size_t s = 0; s < std::size(kSources); ++s) {
        std::printf("save %-12s to the reloaded level's first frame: median %7.1f ms (%zu saves)\n",
                    kSources[s], Bench::Median(gTimes[s]), gTimes[s].size());
        all.insert(all.end(), gTimes[s].begin(), gTimes[s].end());
    }
    std::printf("any source: median %.1f ms over %zu saves (target under 1000 ms)\n",
                Bench::Median(all), all.size());
    return 0;
}
