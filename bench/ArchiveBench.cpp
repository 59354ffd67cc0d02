// Packing and unpacking a full level (height map, six-vertex light map, texture map) with
// the level archive component, against `zip -q` and `unzip -q` of the same files. The
// commands' times include starting a process; BM_SpawnFloor is that cost alone.
#include "Platform/Archive/ArchivePacker.h"
#include "Platform/Archive/ArchiveUnpacker.h"
#include "testing/SampleLevel.h"
#include "testing/ScratchFolder.h"

#include <spawn.h>
#include <sys/wait.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// All paths lie under one scratch folder. What the benchmarks write goes to its `out` subfolder,
// away from the source maps and the archive that later runs read again.
struct BenchLevel {
    std::filesystem::path folder;
    Testing::SampleLevel files;
    std::filesystem::path archive;  // made by the packer, unpacked by both unpackers
};

// Built once, on the first call. Each benchmark calls it before its timed loop, so making the
// level and its archive is never part of a measurement.
const BenchLevel& Level() {
    static const BenchLevel level = [] {
        // Static, so the folder object outlives this lambda; the paths kept in `level` point into
        // it for the rest of the run.
        static const Testing::ScratchFolder scratch("archive-bench");
        const auto folder = scratch.Path();
        std::filesystem::create_directories(folder / "out");
        BenchLevel made{folder, Testing::WriteSampleLevel(folder, "hill"), folder / "hill.dat"};
        Platform::Archive::ArchivePacker packer;
        packer.SetArchivePath(made.archive);
        for (const auto& file : {made.files.light, made.files.texture, made.files.height})
            packer.AddFile(file);
        if (!packer.Release()) throw std::runtime_error(packer.ErrorText());
        return made;
    }();
    return level;
}

// Runs a program to its end, as a shell would but without the shell.
void RunProgram(benchmark::State& state, std::vector<std::string> arguments) {
    // exec-style calls want writable, null-terminated char* arrays. `arguments` is taken by value,
    // so these pointers go into this call's own strings, which stay alive until the child has been
    // waited for.
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    int status = 0;
    // The order matters: waitpid needs the pid of a successful spawn, and `status` means something
    // only once waitpid has returned that child. Only a normal exit with code 0 passes; a missing
    // program, a signal or another exit code marks the benchmark as failed.
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
        waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        state.SkipWithError((arguments[0] + " failed").c_str());
    }
}

void BM_PackLevel(benchmark::State& state) {
    const auto& level = Level();
    const auto output = level.folder / "out" / "packed.dat";
    for (auto _ : state) {
        Platform::Archive::ArchivePacker packer;
        packer.SetArchivePath(output);
        packer.SetFirstSetting(0);
        packer.SetSecondSetting(0);
        for (const auto& file : {level.files.light, level.files.texture, level.files.height})
            packer.AddFile(file);
        if (packer.ErrorFlag() != 0 || !packer.Release())
            state.SkipWithError(packer.ErrorText().c_str());
    }
    // Only the light map's size is counted, so the rate reads as light map bytes per second
    // although three files are packed.
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations()) *
        static_cast<std::int64_t>(std::filesystem::file_size(level.files.light)));
}

void BM_ZipCommand(benchmark::State& state) {
    const auto& level = Level();
    const auto output = level.folder / "out" / "zipped.dat";
    for (auto _ : state) {
        // zip adds to an existing archive; start from none, as the packer does.
        std::filesystem::remove(output);
        // -j stores bare file names without their folders.
        RunProgram(state, {"zip", "-q", "-j", output.string(), level.files.light.string(),
                           level.files.texture.string(), level.files.height.string()});
    }
}

void BM_UnpackLevel(benchmark::State& state) {
    const auto& level = Level();
    const auto target = level.folder / "out";
    for (auto _ : state) {
        Platform::Archive::ArchiveUnpacker unpacker;
        unpacker.SetArchivePath(level.archive);
        unpacker.SetTargetDirectory(target);
        unpacker.SetSetting(0);
        if (unpacker.ExtractAll("", "") != 0) state.SkipWithError(unpacker.ErrorText().c_str());
    }
}

void BM_UnzipCommand(benchmark::State& state) {
    const auto& level = Level();
    const auto target = level.folder / "out";
    for (auto _ : state) {
        // -o overwrites without asking. From the second iteration on the files are already there,
        // and unzip would otherwise stop to prompt.
        RunProgram(state, {"unzip", "-q", "-o", level.archive.string(), "-d", target.string()});
    }
}

void BM_SpawnFloor(benchmark::State& state) {
    // `true` does nothing and exits with 0, which RunProgram takes as success, so what remains is
    // spawning and waiting.
    for (auto _ : state) RunProgram(state, {"true"});
}

}  // namespace

// Wall-clock time throughout: a child's work does not show in this process's CPU time, so the
// command benchmarks would look almost free without it.
BENCHMARK(BM_PackLevel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZipCommand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UnpackLevel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UnzipCommand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpawnFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
