// meshpress on the command line against `assimp export model.ASE model.obj`, both on one
// generated model in the exporter's layout: 100 000 textured triangles in 4 objects.
// The ratio meshpress / assimp is printed at the end of the run (target: at most 1.0), with
// each program's peak memory as a multiple of the ASE file's size (meshpress's target: at
// most 1.3).
#include "testing/ExporterAse.h"
#include "testing/ScratchFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kObjects = 4;
constexpr int kTrianglesPerObject = 25000;

fs::path Folder() {
    static const Testing::ScratchFolder folder("meshpress-bench");
    return folder.Path();
}

// A grid of 125 x 100 cells, two triangles each, per object, with a texture vertex per
// vertex; the objects sit side by side and use two materials.
const fs::path& Model() {
    static const fs::path path = [] {
        constexpr int kColumns = 125, kRows = kTrianglesPerObject / (2 * kColumns);
        std::vector<Testing::ExporterAse::Object> objects;
        for (int k = 0; k < kObjects; ++k) {
            objects.push_back(
                Testing::ExporterAse::Grid(kColumns, kRows, 2.5f, k * 1000.0f, k % 2));
            objects.back().name = "Terrain" + std::to_string(k + 1);
            int i = 0;
            for (auto& vertex : objects.back().vertices)
                vertex[2] = static_cast<float>((i++ * 7 + k) % 17) * 0.37f;
        }
        const fs::path file = Folder() / "model.ASE";
        const std::string text =
            Testing::ExporterAse::Write({{"C:\\maps\\grass.bmp"}, {"C:\\maps\\rock.bmp"}}, objects);
        std::string crlf;  // the exporter writes Windows line ends
        crlf.reserve(text.size() * 21 / 20);
        for (char c : text) {
            if (c == '\n') crlf += '\r';
            crlf += c;
        }
        std::ofstream(file, std::ios::binary) << crlf;
        return file;
    }();
    return path;
}

// Runs a program with its output thrown away; returns its exit status, and its peak resident
// memory in bytes through peakBytes.
int Run(const std::vector<std::string>& arguments, double& peakBytes) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;  // Linux gives kilobytes
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double gSeconds[2] = {0, 0};
double gPeakPerFile[2] = {0, 0};

void TimeCommand(benchmark::State& state, int slot, const std::vector<std::string>& command) {
    Model();
    std::int64_t runs = 0;
    double seconds = 0;
    double peak = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        double runPeak = 0;
        const int status = Run(command, runPeak);
        peak = std::max(peak, runPeak);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++runs;
        if (status != 0) {
            state.SkipWithError(("exit status " + std::to_string(status)).c_str());
            return;
        }
    }
    gSeconds[slot] = seconds / static_cast<double>(runs);
    gPeakPerFile[slot] = peak / static_cast<double>(fs::file_size(Model()));
    state.counters["triangles"] = kObjects * kTrianglesPerObject;
    state.counters["peak_per_file"] = gPeakPerFile[slot];
}

void BM_MeshpressCommandLine(benchmark::State& state) {
    TimeCommand(
        state, 0,
        {BRASSVOLT_PROGRAM_DIR "/meshpress", Model().string(), (Folder() / "model.dat").string()});
}

void BM_AssimpExportObj(benchmark::State& state) {
    TimeCommand(state, 1,
                {"assimp", "export", Model().string(), (Folder() / "model.obj").string()});
}

BENCHMARK(BM_MeshpressCommandLine)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_AssimpExportObj)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gSeconds[0] > 0 && gSeconds[1] > 0) {
        std::printf("meshpress %.1f ms, assimp export %.1f ms: ratio meshpress / assimp = %.3f\n",
                    gSeconds[0] * 1000, gSeconds[1] * 1000, gSeconds[0] / gSeconds[1]);
        std::printf("peak memory / ASE file: meshpress %.2f, assimp export %.2f\n", gPeakPerFile[0],
                    gPeakPerFile[1]);
    }
    return 0;
}
