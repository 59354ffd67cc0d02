// What sound costs a frame: `brassvolt --benchmark` (the player walking, a step sound every
// frame) with the music playing and the effects sounding (BRASSVOLT_BENCHMARK_SOUND=1) against
// the same run without sound, both on the real mixer writing through SDL's disk driver to
// /dev/null at the device's pace. The rounds take turns, so a change of the machine's load falls on
// both; the medians and the median of the rounds' ratios are printed at the end.
//
//   sound_frame_bench [--rounds=N] [Google Benchmark flags]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Archive/ArchivePacker.h"
#include "bench/Rounds.h"
#include "testing/SampleLevel.h"
#include "testing/ScratchFolder.h"
#include "testing/XvfbServer.h"

namespace {

namespace fs = std::filesystem;
constexpr int kFrames = 600;
constexpr int kDefaultRounds = 5;

// levels/bench.dat and the build's textures, music and sounds.
const fs::path& ProgramDir() {
    static const fs::path dir = [] {
        static const Testing::ScratchFolder scratch("sound-bench");
        const fs::path d = scratch.Path();
        for (const char* sub : {"levels", "temp", "ErrorLog", "work"})
            fs::create_directories(d / sub);
        for (const char* sub : {"textures", "music", "sounds"}) {
            fs::copy(fs::path(BRASSVOLT_PROGRAM_DIR) / sub, d / sub, fs::copy_options::recursive);
        }
        const auto level = Testing::WriteSampleLevel(d / "work", "bench");
        Platform::Archive::ArchivePacker packer;
        packer.SetArchivePath(d / "levels" / "bench.dat");
        for (const auto& f : {level.height, level.light, level.texture}) packer.AddFile(f);
        if (packer.ErrorFlag() != 0) std::abort();
        return d;
    }();
    return dir;
}

struct Round {
    double silent = 0, sound = 0;
};
std::vector<Round> gRounds;

void BM_GameFrame(benchmark::State& state, bool withSound, double* median) {
    const std::string command = std::string("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null ") +
                                "BRASSVOLT_BENCHMARK_SOUND=" + (withSound ? "1" : "0") + " " +
                                BRASSVOLT_PROGRAM_DIR "/brassvolt --program-dir " +
                                ProgramDir().string() + " --benchmark bench --frames " +
                                std::to_string(kFrames) + " 2>/dev/null";
    for (auto _ : state) {
        FILE* pipe = popen(command.c_str(), "r");
        char line[256] = {};
        const bool read = pipe && std::fgets(line, sizeof line, pipe) != nullptr;
        const int status = pipe ? pclose(pipe) : -1;
        const char* at = read ? std::strstr(line, "median ") : nullptr;
        if (status != 0 || !at || std::sscanf(at, "median %lf", median) != 1) {
            state.SkipWithError("brassvolt --benchmark failed");
            return;
        }
        state.SetIterationTime(*median / 1000.0);
        line[std::strcspn(line, "\n")] = '\0';
        state.SetLabel(line);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = Bench::RoundsFromArguments(argc, argv, kDefaultRounds);
    benchmark::Initialize(&argc, argv);
    Testing::XvfbServer xvfb("640x480x24");
    if (xvfb.Display().empty()) {
        std::fprintf(stderr, "sound_frame_bench: no Xvfb\n");
        return 1;
    }
    setenv("DISPLAY", xvfb.Display().c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    gRounds.resize(static_cast<std::size_t>(rounds));
    for (int r = 0; r < rounds; ++r) {
        Round& round = gRounds[static_cast<std::size_t>(r)];
        const std::string n = "/round:" + std::to_string(r + 1);
        benchmark::RegisterBenchmark(("BM_FrameWithoutSound" + n).c_str(), BM_GameFrame, false,
                                     &round.silent)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_FrameWithSound" + n).c_str(), BM_GameFrame, true,
                                     &round.sound)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::vector<double> silent, sound, ratios;
    for (const Round& round : gRounds) {
        if (round.silent <= 0 || round.sound <= 0) continue;
        silent.push_back(round.silent);
        sound.push_back(round.sound);
        ratios.push_back(round.sound / round.silent);
    }
    std::printf(
        "median frame: without sound %.3f ms, with sound %.3f ms; ratio %.3f (%zu rounds)\n",
        Bench::Median(silent), Bench::Median(sound), Bench::Median(ratios), ratios.size());
    return ratios.empty() ? 1 : 0;
}
