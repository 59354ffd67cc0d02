// Version 2 compiles (mesh, lighting, final pass) of a random 200 x 200 height map with two
// scattered light sets, the fast engine against the one-thread reference loop in the same
// run: 100 lights of range 30..60 and 1000 lights of range 30..150.
//
//   glowsmith_bench --benchmark_filter=Light100
// The fast engine runs with 2 threads (the target machine) and with one per core.

#include "LightMap/Engine/LightingEngine.h"

#include <benchmark/benchmark.h>

#include <random>
#include <thread>

namespace {

using LightMap::CompileVersion;
using LightMap::LightingEngine;
using LightMap::LightingMethod;
using LightMap::LightList;
using LightMap::LightSource;

// The generator is seeded with a constant, so each Compile call lights the same terrain and the
// engines are compared on equal work. Heights are whole numbers from 0 to 26, both ends included.
void FillRandomHeights(LightingEngine& engine) {
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> height(0, 26);
    for (int x = 0; x < 200; ++x) {
        for (int y = 0; y < 200; ++y) engine.HMap.Set(x, y, static_cast<float>(height(random)));
    }
}

// Seeding with count makes a set repeatable from run to run, but the 1000-light set is not the
// 100-light set with more added: seeds 100 and 1000 start different sequences.
LightList ScatteredLights(int count, int minRange, int maxRange) {
    std::mt19937 random(static_cast<unsigned>(count));
    std::uniform_int_distribution<int> coordinate(0, 199);
    std::uniform_int_distribution<int> z(0, 60);
    std::uniform_int_distribution<int> range(minRange, maxRange);
    std::uniform_int_distribution<int> channel(0, 255);
    LightList lights;
    for (int i = 0; i < count; ++i) {
        LightSource light;
        // All the draws share one generator, so the order of these statements is part of the light
        // set; moving or adding a draw changes every light after it.
        light.X = coordinate(random);
        light.Y = coordinate(random);
        light.Z = z(random);
        light.Range = range(random);
        // Channels are drawn as int because the standard distribution does not accept 8-bit types;
        // 0 to 255 fits the cast without loss.
        light.StartR = static_cast<std::uint8_t>(channel(random));
        light.StartG = static_cast<std::uint8_t>(channel(random));
        light.StartB = static_cast<std::uint8_t>(channel(random));
        light.EndR = static_cast<std::uint8_t>(channel(random));
        light.EndG = static_cast<std::uint8_t>(channel(random));
        light.EndB = static_cast<std::uint8_t>(channel(random));
        lights.push_back(light);
    }
    return lights;
}

// Engine construction, the height fill and the options stay outside the timed loop, so an
// iteration measures one ComputeLightMap call and the release of its result. The same engine
// serves all iterations.
void Compile(benchmark::State& state, const LightList& lights, LightingMethod method, int threads) {
    LightingEngine engine;
    FillRandomHeights(engine);
    engine.SetOptions({method, threads});
    for (auto _ : state) {
        auto values = engine.ComputeLightMap(CompileVersion::V2, {20, 20, 30}, lights);
        // Keeps the compiler from dropping the computation, since nothing else reads the result.
        benchmark::DoNotOptimize(values.data());
    }
    // Recorded so that the all-cores rows can be read against the machine; the standard allows 0
    // here when the count is unknown.
    state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
}

// Built on the first call and then shared. Callers pass it as an argument to Compile, so
// generation finishes before timing starts.
const LightList& Light100() {
    static const LightList lights = ScatteredLights(100, 30, 60);
    return lights;
}
const LightList& Light1000() {
    static const LightList lights = ScatteredLights(1000, 30, 150);
    return lights;
}

void BM_Light100_Reference(benchmark::State& s) {
    Compile(s, Light100(), LightingMethod::Reference, 1);
}
void BM_Light100_Fast2Threads(benchmark::State& s) {
    Compile(s, Light100(), LightingMethod::Fast, 2);
}
// A thread count of 0 asks for one thread per core.
void BM_Light100_FastAllCores(benchmark::State& s) {
    Compile(s, Light100(), LightingMethod::Fast, 0);
}
void BM_Light1000_Reference(benchmark::State& s) {
    Compile(s, Light1000(), LightingMethod::Reference, 1);
}
void BM_Light1000_Fast2Threads(benchmark::State& s) {
    Compile(s, Light1000(), LightingMethod::Fast, 2);
}
void BM_Light1000_FastAllCores(benchmark::State& s) {
    Compile(s, Light1000(), LightingMethod::Fast, 0);
}

// The filter is a regular expression matched anywhere in the name, so Light100 selects the
// Light1000 rows too, while Light100_ selects just these three.
BENCHMARK(BM_Light100_Reference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Light100_Fast2Threads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Light100_FastAllCores)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Light1000_Reference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Light1000_Fast2Threads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Light1000_FastAllCores)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
