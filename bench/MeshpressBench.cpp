// meshpress on the command line against `assimp export model.ASE model.obj`, both on one
// generated model in the exporter's layout: 100 000 textured triangles in 4 objects, and a
// large one of 1 000 000 (run once or twice, for its peak memory).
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
// The large model of the peak-memory rows: 1 000 000 triangles, as in the memory target.
constexpr int kLargeTrianglesPerObject = 250000;

fs::path Folder() {
    static const Testing::ScratchFolder folder("meshpress-bench");
    return folder.Path();
}

// A grid of 125 columns, two triangles a cell, per object, with a texture vertex per vertex;
// the objects sit side by side and use two materials. Without normals the file is half as
// large for the same triangles, so what the program holds besides the file weighs twice.
fs::path WriteModel(const std::string& name, int trianglesPerObject, bool normals = true) {
    constexpr int kColumns = 125;
    const int rows = trianglesPerObject / (2 * kColumns);
    std::vector<Testing::ExporterAse::Object> objects;
    for (int k = 0; k < kObjects; ++k) {
        objects.push_back(Testing::ExporterAse::Grid(kColumns, rows, 2.5f, k * 1000.0f, k % 2));
        objects.back().name = "Terrain" + std::to_string(k + 1);
        objects.back().normals = normals;
        int i = 0;
        for (auto& vertex : objects.back().vertices)
            vertex[2] = static_cast<float>((i++ * 7 + k) % 17) * 0.37f;
    }
    const fs::path file = Folder() / name;
    const std::string text =
        Testing::ExporterAse::Write({{"C:\\maps\\grass.bmp"}, {"C:\\maps\\rock.bmp"}}, objects);
    objects.clear();
    std::string crlf;  // the exporter writes Windows line ends
    crlf.reserve(text.size() * 21 / 20);
    for (char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    std::ofstream(file, std::ios::binary) << crlf;
    return file;
}

const fs::path& Model() {
    static const fs::path path = WriteModel("model.ASE", kTrianglesPerObject);
    return path;
}

const fs::path& ModelWithoutNormals() {
    static const fs::path path = WriteModel("plain.ASE", kTrianglesPerObject, false);
    return path;
}

const fs::path& LargeModel() {
    static const fs::path path = WriteModel("large.ASE", kLargeTrianglesPerObject);
    return path;
}

// Starts a program with its output thrown away and waits for it; returns its exit status (-1
// when it could not start or did not end normally) and its peak resident memory in bytes.
int SpawnAndWait(char* const* argv, double& peakBytes) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;  // Linux gives kilobytes
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A child's peak counts the memory of the process it was started from (the program starts in
// a copy of its parent, and its peak carries over), and this one holds the generated models:
// so the programs are started from a fresh copy of this benchmark (see kMeasureOption in
// main), which writes the program's peak and time to a file.
constexpr const char* kMeasureOption = "--measure-into";

int Run(const std::vector<std::string>& arguments, double& peakBytes, double& seconds) {
    const fs::path result = Folder() / "measured.txt";
    std::vector<std::string> launcher{"/proc/self/exe", kMeasureOption, result.string()};
    launcher.insert(launcher.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (const std::string& a : launcher) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    double launcherPeak = 0;
    const int status = SpawnAndWait(argv.data(), launcherPeak);
    std::ifstream measured(result);
    double kilobytes = 0;
    if (!(measured >> kilobytes >> seconds)) return -1;
    peakBytes = kilobytes * 1024.0;
    return status;
}

// In the fresh copy: runs the program, then writes its peak (kilobytes) and seconds.
int MeasureChild(const char* resultFile, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    double peak = 0;
    const int status = SpawnAndWait(argv, peak);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::ofstream(resultFile) << peak / 1024.0 << ' ' << seconds << '\n';
    return status;
}

// Slots: meshpress and assimp on the model, then on the large model.
// Slots: 100 000 triangles (meshpress, assimp), 1 000 000 (meshpress, assimp), 100 000
// without normals (meshpress).
double gSeconds[5] = {0, 0, 0, 0, 0};
double gPeakPerFile[5] = {0, 0, 0, 0, 0};

void TimeCommand(benchmark::State& state, int slot, const fs::path& model, int triangles,
                 const std::vector<std::string>& command) {
    std::int64_t runs = 0;
    double seconds = 0;
    double peak = 0;
    for (auto _ : state) {
        double runPeak = 0, runSeconds = 0;
        const int status = Run(command, runPeak, runSeconds);
        peak = std::max(peak, runPeak);
        seconds += runSeconds;
        ++runs;
        if (status != 0) {
            state.SkipWithError(("exit status " + std::to_string(status)).c_str());
            return;
        }
    }
    gSeconds[slot] = seconds / static_cast<double>(runs);
    gPeakPerFile[slot] = peak / static_cast<double>(fs::file_size(model));
    state.counters["triangles"] = triangles;
    state.counters["peak_per_file"] = gPeakPerFile[slot];
}

void BM_MeshpressCommandLine(benchmark::State& state) {
    TimeCommand(
        state, 0, Model(), kObjects * kTrianglesPerObject,
        {BRASSVOLT_PROGRAM_DIR "/meshpress", Model().string(), (Folder() / "model.dat").string()});
}

void BM_AssimpExportObj(benchmark::State& state) {
    TimeCommand(state, 1, Model(), kObjects * kTrianglesPerObject,
                {"assimp", "export", Model().string(), (Folder() / "model.obj").string()});
}

void BM_MeshpressWithoutNormals(benchmark::State& state) {
    TimeCommand(state, 4, ModelWithoutNormals(), kObjects * kTrianglesPerObject,
                {BRASSVOLT_PROGRAM_DIR "/meshpress", ModelWithoutNormals().string(),
                 (Folder() / "plain.dat").string()});
}

void BM_MeshpressLargeModel(benchmark::State& state) {
    TimeCommand(state, 2, LargeModel(), kObjects * kLargeTrianglesPerObject,
                {BRASSVOLT_PROGRAM_DIR "/meshpress", LargeModel().string(),
                 (Folder() / "large.dat").string()});
}

void BM_AssimpExportObjLargeModel(benchmark::State& state) {
    TimeCommand(state, 3, LargeModel(), kObjects * kLargeTrianglesPerObject,
                {"assimp", "export", LargeModel().string(), (Folder() / "large.obj").string()});
}

BENCHMARK(BM_MeshpressCommandLine)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_AssimpExportObj)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_MeshpressWithoutNormals)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
// A few seconds a run: one run each gives the peak and a rough time.
BENCHMARK(BM_MeshpressLargeModel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_AssimpExportObjLargeModel)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[1]) == kMeasureOption) return MeasureChild(argv[2], argv + 3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const char* const rows[2] = {"100 000 triangles", "1 000 000 triangles"};
    for (int row = 0; row < 2; ++row) {
        const double* seconds = gSeconds + 2 * row;
        const double* peak = gPeakPerFile + 2 * row;
        if (seconds[0] <= 0 || seconds[1] <= 0) continue;
        std::printf(
            "%s: meshpress %.1f ms, assimp export %.1f ms: ratio meshpress / assimp = "
            "%.3f\n",
            rows[row], seconds[0] * 1000, seconds[1] * 1000, seconds[0] / seconds[1]);
        std::printf("%s: peak memory / ASE file: meshpress %.2f, assimp export %.2f\n", rows[row],
                    peak[0], peak[1]);
    }
    if (gSeconds[4] > 0) {
        std::printf(
            "100 000 triangles without normals: peak memory / ASE file: meshpress %.2f "
            "(target at most 1.3)\n",
            gPeakPerFile[4]);
    }
    return 0;
}
