// Reading and writing each full-size map, against the floor of merely reading the same
// file's bytes.
#include "Formats/HeightMapFile.h"
#include "Formats/LightMapFile.h"
#include "Formats/TextureMapFile.h"
#include "testing/ScratchFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// One folder for the whole run, made on first use. The benchmarks share it, so each file written
// there needs a name of its own.
std::filesystem::path BenchFolder() {
    static const Testing::ScratchFolder folder("formats-bench");
    return folder.Path();
}

// As many values as the layout has lines, the same in every run. The low 24 bits of the product
// keep each within 0 to 0xFFFFFF, so the cast cannot overflow: index 0 gives 0, index 1 gives
// 0x3779B1, index 2 gives 0x6EF362.
std::vector<std::int32_t> LightValues(Formats::LightMapLayout layout) {
    std::vector<std::int32_t> values(static_cast<std::size_t>(Formats::LightMapLineCount(layout)));
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<std::int32_t>((i * 2654435761u) & 0xFFFFFF);
    return values;
}

// Written once, by whichever benchmark asks first, so a filter may pick either reader alone. The
// floor and the light map reader get the same file, which makes their figures comparable.
const std::filesystem::path& SixVertexFile() {
    static const auto path = [] {
        auto p = BenchFolder() / "six.lmp";
        if (!Formats::WriteLightMap(p, Formats::LightMapLayout::SixVertex,
                                    LightValues(Formats::LightMapLayout::SixVertex))) {
            // There is no benchmark state here to report the error through, and without the file
            // neither reader has anything to measure.
            std::abort();
        }
        return p;
    }();
    return path;
}

void BM_ReadFileBytesFloor(benchmark::State& state) {
    const auto& path = SixVertexFile();
    const auto size = std::filesystem::file_size(path);
    // Allocated once outside the loop; opening the file is inside it, so the floor includes the
    // open but not the allocation.
    std::string buffer(size, '\0');
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        in.read(buffer.data(), static_cast<std::streamsize>(size));
        benchmark::DoNotOptimize(buffer.data());
    }
    // Set after the loop, when iterations() is the final count.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_ReadFileBytesFloor)->Unit(benchmark::kMillisecond);

void BM_ReadSixVertexLightMap(benchmark::State& state) {
    const auto& path = SixVertexFile();
    // The same vector goes to each read, so capacity it keeps from one iteration need not be paid
    // for in the next.
    std::vector<std::int32_t> values;
    for (auto _ : state) {
        const Base::Status read =
            Formats::ReadLightMap(path, Formats::LightMapLayout::SixVertex, values);
        if (!read) state.SkipWithError(read.text.c_str());
        benchmark::DoNotOptimize(values.data());
    }
    // Counted in bytes of the file, as the floor does, so the gap between the two rates is the
    // cost of turning bytes into values.
    state.SetBytesProcessed(
        static_cast<int64_t>(state.iterations() * std::filesystem::file_size(path)));
}
BENCHMARK(BM_ReadSixVertexLightMap)->Unit(benchmark::kMillisecond);

void BM_WriteSixVertexLightMap(benchmark::State& state) {
    const auto values = LightValues(Formats::LightMapLayout::SixVertex);
    // Not the file of SixVertexFile(): the readers' input stays untouched whatever order the
    // benchmarks run in.
    const auto path = BenchFolder() / "six-out.lmp";
    for (auto _ : state) {
        const Base::Status written =
            Formats::WriteLightMap(path, Formats::LightMapLayout::SixVertex, values);
        if (!written) state.SkipWithError(written.text.c_str());
    }
}
BENCHMARK(BM_WriteSixVertexLightMap)->Unit(benchmark::kMillisecond);

void BM_ReadFourCornerLightMap(benchmark::State& state) {
    const auto path = BenchFolder() / "four.lmp";
    // The input is written before the timed loop. The library may call this function several times
    // while it settles on an iteration count, and each call writes the file anew, untimed.
    if (const Base::Status written =
            Formats::WriteLightMap(path, Formats::LightMapLayout::FourCorner,
                                   LightValues(Formats::LightMapLayout::FourCorner));
        !written) {
        state.SkipWithError(written.text.c_str());
        return;
    }
    std::vector<std::int32_t> values;
    for (auto _ : state) {
        const Base::Status read =
            Formats::ReadLightMap(path, Formats::LightMapLayout::FourCorner, values);
        if (!read) state.SkipWithError(read.text.c_str());
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_ReadFourCornerLightMap)->Unit(benchmark::kMillisecond);

void BM_ReadHeightMap(benchmark::State& state) {
    const auto path = BenchFolder() / "h.hmp";
    Formats::HeightLevels levels{};
    // Levels run from 0 to 26 and start over, so cell 30 gets 3. The same array then receives the
    // reads, which bring back the values just written.
    for (std::size_t k = 0; k < levels.size(); ++k) levels[k] = static_cast<std::uint8_t>(k % 27);
    if (const Base::Status written = Formats::WriteHeightMap(path, levels); !written) {
        state.SkipWithError(written.text.c_str());
        return;
    }
    for (auto _ : state) {
        const Base::Status read = Formats::ReadHeightMap(path, levels);
        if (!read) state.SkipWithError(read.text.c_str());
        benchmark::DoNotOptimize(levels.data());
    }
}
BENCHMARK(BM_ReadHeightMap)->Unit(benchmark::kMillisecond);

void BM_WriteHeightMap(benchmark::State& state) {
    const auto path = BenchFolder() / "h-out.hmp";
    // All levels are zero here, unlike the repeating pattern BM_ReadHeightMap stores.
    const Formats::HeightLevels levels{};
    for (auto _ : state) {
        const Base::Status written = Formats::WriteHeightMap(path, levels);
        if (!written) state.SkipWithError(written.text.c_str());
    }
}
BENCHMARK(BM_WriteHeightMap)->Unit(benchmark::kMillisecond);

Formats::TextureMap PatternTextureMap() {
    Formats::TextureMap map;
    map.names = {"grass.bmp", "rock.bmp", "", "", "sand.bmp", "", "snow.bmp"};
    // The set index stays within the seven names above and the row within 0 to 7; cell 9 gets set
    // 2, row 1. As 7 and 8 share no factor, 56 cells in a row hold every pair once. The loop is
    // bounded by `set` alone, so `row` must be at least as long.
    for (std::size_t k = 0; k < map.set.size(); ++k) {
        map.set[k] = static_cast<std::uint8_t>(k % 7);
        map.row[k] = static_cast<std::uint8_t>(k % 8);
    }
    return map;
}

void BM_ReadTextureMap(benchmark::State& state) {
    const auto path = BenchFolder() / "t.tmp";
    if (const Base::Status written = Formats::WriteTextureMap(path, PatternTextureMap());
        !written) {
        state.SkipWithError(written.text.c_str());
        return;
    }
    Formats::TextureMap map;
    for (auto _ : state) {
        const Base::Status read = Formats::ReadTextureMap(path, map);
        if (!read) state.SkipWithError(read.text.c_str());
        benchmark::DoNotOptimize(map.set.data());
    }
}
BENCHMARK(BM_ReadTextureMap)->Unit(benchmark::kMillisecond);

void BM_WriteTextureMap(benchmark::State& state) {
    const auto path = BenchFolder() / "t-out.tmp";
    // Built before the loop, so only the writing is timed.
    const auto map = PatternTextureMap();
    for (auto _ : state) {
        const Base::Status written = Formats::WriteTextureMap(path, map);
        if (!written) state.SkipWithError(written.text.c_str());
    }
}
BENCHMARK(BM_WriteTextureMap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
