// The game's terrain frame against the least a GL program can do for the same picture:
// `brassvolt --benchmark` (900 tile draws a frame through the game's device, the player
// walking) and a minimal OpenGL 3.3 program, the floor, that draws the same 1 800 textured
// triangles at 640 x 480 in one call straight into its window's back buffer and swaps. A
// second floor draws them into an off-screen target first and copies that into the window,
// to show what such a target costs. Everything runs on Mesa's software rasteriser in
// windows on the benchmark's own X server. The rounds take turns (game, floor, off-screen
// floor, and again), so a change of the machine's load falls on all of them; the medians of
// the rounds and the median of each round's ratio are printed at the end.
//
// Each round also runs the game full screen as a player does, in the mode it would store:
// 640 x 480 x 32 on a desktop of that size (drawn straight into the window), the same on a
// 1024 x 768 desktop (scaled to it), and 640 x 480 x 16 on the smaller desktop, each against
// the first: full screen on a larger desktop, and 16 bits, against the picture drawn straight
// into a window of its size.
//
//   terrain_bench [--rounds=N] [Google Benchmark flags]
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/Rounds.h"
#include "testing/XvfbServer.h"
#include "testing/BitmapFiles.h"
#include "Formats/TextureMapFile.h"
#include "Platform/Archive/ArchivePacker.h"
#include "testing/ScratchFolder.h"
#include "testing/SampleLevel.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
// The frame count goes both to the game's command line and to the floors' own loop, so the medians
// are taken over equally many frames.
constexpr int kWidth = 640, kHeight = 480, kFrames = 600;
// 30 x 30 tiles of two triangles; the loop that fills the vertices in BM_MinimalGlFrame must yield
// three times this many, 5400.
constexpr int kTriangles = 1800;
constexpr int kDefaultRounds = 5;

const char* const kSetNames[7] = {"grass.bmp", "rock.bmp",  "sand.bmp", "snow.bmp",
                                  "water.bmp", "earth.bmp", "road.bmp"};

// A texture set of eight tiles of shaded stripes.
void WriteSet(const fs::path& file, int seed) {
    // y runs on through all eight tiles, so the pattern differs from tile to tile. Seed 1, tile 2,
    // row 5, x 3: y is 69, red 13 + 70 * 3 = 223, green 71 + 69 = 140, blue 37 + 15 = 52, which
    // gives 0xDF8C34.
    const bool written = Testing::WriteTextureSet(file, [seed](int tile, int x, int row) {
        const int y = tile * Testing::kTileSize + row;
        const auto red = static_cast<std::uint32_t>((seed * 13 + (x ^ y) * 3) & 255);
        const auto green = static_cast<std::uint32_t>((seed * 71 + y) & 255);
        const auto blue = static_cast<std::uint32_t>((seed * 37 + x * 5) & 255);
        return red << 16 | green << 8 | blue;
    });
    if (!written) std::abort();
}

// A program directory holding levels/bench.dat (rolling hills under seven texture sets in
// patches) and the sets themselves.
const fs::path& ProgramDir() {
    static const fs::path dir = [] {
        static const Testing::ScratchFolder scratch("terrain-bench");
        const fs::path d = scratch.Path();
        for (const char* sub : {"levels", "textures", "temp", "ErrorLog", "work"})
            fs::create_directories(d / sub);
        const auto level = Testing::WriteSampleLevel(d / "work", "bench");
        Formats::TextureMap map;
        for (int s = 0; s < 7; ++s) {
            map.names[static_cast<std::size_t>(s)] = kSetNames[s];
            WriteSet(d / "textures" / kSetNames[s], s);
        }
        for (int x = 0; x < Formats::kMapSize; ++x) {
            for (int y = 0; y < Formats::kMapSize; ++y) {
                map.set[Formats::CellIndex(x, y)] = static_cast<std::uint8_t>((x / 9 + y / 13) % 7);
                map.row[Formats::CellIndex(x, y)] = static_cast<std::uint8_t>((x + y) % 8);
            }
        }
        if (!Formats::WriteTextureMap(level.texture, map)) std::abort();
        Platform::Archive::ArchivePacker packer;
        packer.SetArchivePath(d / "levels" / "bench.dat");
        for (const auto& f : {level.height, level.light, level.texture}) packer.AddFile(f);
        if (packer.ErrorFlag() != 0) std::abort();
        return d;
    }();
    return dir;
}

// Each round's median frames, in milliseconds; 0 where that program failed.
struct Round {
    double game = 0, floor = 0, offscreenFloor = 0;
    double fullScreenDirect = 0, fullScreenScaled = 0, sixteenBit = 0;
};
std::vector<Round> gRounds;  // sized before the first round

// `word` as one word of a shell command line, whatever it holds.
std::string ShellQuoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The game's benchmark on the X server `display` with `arguments` after the level's; its
// median frame in *median and its line in *line, false when it failed.
bool RunGame(const std::string& display, const std::string& arguments, double* median,
             std::string* line) {
    const std::string command =
        "DISPLAY=" + ShellQuoted(display) + " " + ShellQuoted(BRASSVOLT_PROGRAM_DIR "/brassvolt") +
        " --program-dir " + ShellQuoted(ProgramDir().string()) + " --benchmark bench --frames " +
        std::to_string(kFrames) + " " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    char text[256] = {};
    const bool read = pipe && std::fgets(text, sizeof text, pipe) != nullptr;
    const int status = pipe ? pclose(pipe) : -1;
    const char* at = read ? std::strstr(text, "median ") : nullptr;
    if (status != 0 || !at || std::sscanf(at, "median %lf", median) != 1) return false;
    text[std::strcspn(text, "\n")] = '\0';
    *line = text;
    return true;
}

std::string gSmallDesktop;  // ":N" of the 640 x 480 X server
std::string gLargeDesktop;  // ":N" of the 1024 x 768 one

// Reads "median X ms" from the game's benchmark line: the floor's mode, in a window.
void BM_GameTerrainFrame(benchmark::State& state, Round* round) {
    for (auto _ : state) {
        double median = 0;
        std::string line;
        if (!RunGame(gLargeDesktop, "--windowed --size 640x480 --depth 32", &median, &line)) {
            state.SkipWithError("brassvolt --benchmark failed");
            return;
        }
        round->game = median;
        state.SetIterationTime(median / 1000.0);
        state.SetLabel(line);
    }
}

// The game full screen in the 640 x 480 mode of `depth` bits on the desktop `display`.
void BM_GameFullScreen(benchmark::State& state, const std::string* display, int depth,
                       double* into) {
    for (auto _ : state) {
        double median = 0;
        std::string line;
        if (!RunGame(*display, "--size 640x480 --depth " + std::to_string(depth), &median, &line)) {
            state.SkipWithError("brassvolt --benchmark full screen failed");
            return;
        }
        *into = median;
        state.SetIterationTime(median / 1000.0);
        state.SetLabel(line);
    }
}

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec4 position;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec2 uv;
uniform vec2 size;
out vec4 vColour;
out vec2 vUv;
void main() {
    vec2 ndc = (position.xy + 0.5) / size * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, position.z * 2.0 - 1.0, 1.0);
    vColour = colour.bgra;
    vUv = uv;
})";
const char* const kFragmentShader = R"(#version 330 core
in vec4 vColour;
in vec2 vUv;
uniform sampler2D tex;
out vec4 fragColour;
void main() { fragColour = texture(tex, vUv) * vColour; })";

// 32 bytes without padding: position at 0, colour at 16, specular at 20, u and v at 24. The
// glVertexAttribPointer calls repeat these offsets, so a changed field means changing them too.
// rhw and specular are uploaded, but the shaders make no use of their values.
struct Vertex {
    float x, y, z, rhw;
    std::uint32_t colour, specular;
    float u, v;
};

unsigned Compile(unsigned type, const char* source) {
    const unsigned shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// `offscreen`: through an off-screen target instead of straight into the window.
void BM_MinimalGlFrame(benchmark::State& state, bool offscreen, Round* round) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, offscreen ? 0 : 24);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        state.SkipWithError(SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        return;
    }
    SDL_GL_SetSwapInterval(0);
    // The same diamond of 30 x 30 tiles, two triangles each, as the game's window.
    std::vector<Vertex> vertices;
    const float s = kWidth / 30.0f, c = std::cos(3.14159265f / 4), sn = std::sin(3.14159265f / 4);
    const int dx[6] = {0, 1, 0, 1, 1, 0}, dy[6] = {0, 0, 1, 0, 1, 1};
    for (int i = 0; i < 30; ++i) {
        for (int j = 0; j < 30; ++j) {
            for (int v = 0; v < 6; ++v) {
                const float px = s * static_cast<float>(i + dx[v]),
                            py = s * static_cast<float>(j + dy[v]);
                const float rx = px * c - py * sn, ry = px * sn + py * c;
                const float t = static_cast<float>((i + j) % 8) / 8.0f;
                vertices.push_back({rx + kWidth / 2.0f, ry * 0.4f + s * 0.6f + kHeight / 6.0f, 1, 1,
                                    0xFFC0C0C0u, 1, static_cast<float>(dx[v]),
                                    t + static_cast<float>(dy[v]) / 8.0f});
            }
        }
    }
    const unsigned program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragmentShader));
    glLinkProgram(program);
    glUseProgram(program);
    glUniform2f(glGetUniformLocation(program, "size"), kWidth, kHeight);
    unsigned vao = 0, vbo = 0, texture = 0, fbo = 0, rb[2] = {0, 0};
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(16));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(24));
    for (unsigned a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    std::vector<std::uint32_t> pixels(32 * 256);
    for (std::size_t p = 0; p < pixels.size(); ++p)
        pixels[p] = 0xFF000000u | static_cast<std::uint32_t>(p * 2654435761u);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 32, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (offscreen) {
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenRenderbuffers(2, rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, rb[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb[1]);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    std::vector<double> times;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            glViewport(0, 0, kWidth, kHeight);
            glClearColor(0, 0, 0, 1);
            glClearDepth(1.0);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glDrawArrays(GL_TRIANGLES, 0, kTriangles * 3);
            if (offscreen) {
                glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
                glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
                glBlitFramebuffer(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT,
                                  GL_NEAREST);
            }
            SDL_GL_SwapWindow(window);
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted[sorted.size() / 2];
        (offscreen ? round->offscreenFloor : round->floor) = median;
        state.SetIterationTime(median / 1000.0);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

// The median over the rounds where both ran of `field`, or of `field` / `under` with one.
double MedianOver(double Round::*field, double Round::*under = nullptr) {
    std::vector<double> values;
    for (const Round& round : gRounds) {
        // A ratio needs both programs of the same round. With game / floor of 12 / 10, 0 / 9 and
        // 15 / 10 ms the second round is dropped, and the median of 1.2 and 1.5 is 1.35. Dividing
        // within a round lets a load that slowed both programs cancel out.
        if (round.*field <= 0 || (under && round.*under <= 0)) continue;
        values.push_back(under ? round.*field / round.*under : round.*field);
    }
    return Bench::Median(values);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = Bench::RoundsFromArguments(argc, argv, kDefaultRounds);
    benchmark::Initialize(&argc, argv);
    const Testing::XvfbServer server("1024x768x24");
    if (server.Display().empty()) {
        std::fprintf(stderr, "terrain_bench: Xvfb did not start\n");
        return 1;
    }
    const Testing::XvfbServer small("640x480x24");
    if (small.Display().empty()) {
        std::fprintf(stderr, "terrain_bench: Xvfb did not start\n");
        return 1;
    }
    gLargeDesktop = server.Display();
    gSmallDesktop = small.Display();
    // The floors draw on the larger server; each game is started on its own.
    setenv("DISPLAY", server.Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    gRounds.resize(static_cast<std::size_t>(rounds));
    for (int r = 1; r <= rounds; ++r) {
        const std::string suffix = "/round:" + std::to_string(r);
        Round* round = &gRounds[static_cast<std::size_t>(r - 1)];
        benchmark::RegisterBenchmark(("GameTerrainFrame" + suffix).c_str(), BM_GameTerrainFrame,
                                     round)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
        benchmark::RegisterBenchmark(("FloorFrame" + suffix).c_str(), BM_MinimalGlFrame, false,
                                     round)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
        benchmark::RegisterBenchmark(("FloorFrameOffscreen" + suffix).c_str(), BM_MinimalGlFrame,
                                     true, round)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
        const struct {
            const char* name;
            const std::string* desktop;
            int depth;
            double* into;
        } fullScreen[] = {{"GameFullScreenDirect", &gSmallDesktop, 32, &round->fullScreenDirect},
                          {"GameFullScreenScaled", &gLargeDesktop, 32, &round->fullScreenScaled},
                          {"GameFullScreen16Bit", &gSmallDesktop, 16, &round->sixteenBit}};
        for (const auto& f : fullScreen) {
            benchmark::RegisterBenchmark((f.name + suffix).c_str(), BM_GameFullScreen, f.desktop,
                                         f.depth, f.into)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(1);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    std::printf("%d rounds, median frame: game %.2f ms, floor %.2f ms, off-screen floor %.2f ms\n",
                rounds, MedianOver(&Round::game), MedianOver(&Round::floor),
                MedianOver(&Round::offscreenFloor));
    std::printf(
        "game / floor: median ratio %.2fx (target at most 1.1x); game / off-screen floor %.2fx\n",
        MedianOver(&Round::game, &Round::floor), MedianOver(&Round::game, &Round::offscreenFloor));
    std::printf(
        "full screen 640x480x32: on a 640x480 desktop %.2f ms, on 1024x768 %.2f ms; "
        "640x480x16 %.2f ms\n",
        MedianOver(&Round::fullScreenDirect), MedianOver(&Round::fullScreenScaled),
        MedianOver(&Round::sixteenBit));
    std::printf(
        "larger desktop / own size: median ratio %.2fx (target at most 1.2x); "
        "16 / 32 bits %.2fx (target at most 1.1x)\n",
        MedianOver(&Round::fullScreenScaled, &Round::fullScreenDirect),
        MedianOver(&Round::sixteenBit, &Round::fullScreenDirect));
    std::error_code ignored;
    fs::remove_all(ProgramDir(), ignored);
    return 0;
}
