// The floor of a start to the first frame: the least a program can do to show one OpenGL
// frame full screen as the game does (SDL window, OpenGL 3.3 core context on the software
// rasteriser, a clear, a swap). game_start_bench starts it round for round with the game; it
// writes "process-start" and "first-frame" to the file of BRASSVOLT_TIMING_LOG as the game
// writes its moments, and ends.
#include <epoxy/gl.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "Platform/Display/WindowManager.h"
#include "testing/TimingLogFile.h"

int main(int, char**) {
    const char* log = std::getenv("BRASSVOLT_TIMING_LOG");
    if (log == nullptr) {
        std::fprintf(stderr, "start_floor: BRASSVOLT_TIMING_LOG names no file\n");
        return 2;
    }
    Testing::AppendTiming(log, "process-start");
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "start_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Full screen as the game makes it: with no window manager to carry out the request, a
    // borderless window over the whole desktop.
    SDL_Window* probe = SDL_CreateWindow("Start floor", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
    const bool manager = Platform::Display::WindowManagerRuns(probe);
    if (probe) SDL_DestroyWindow(probe);
    SDL_DisplayMode desktop{};
    SDL_Window* window = nullptr;
    if (!manager && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        window = SDL_CreateWindow("Start floor", 0, 0, desktop.w, desktop.h,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS);
    } else {
        window = SDL_CreateWindow("Start floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  640, 480, SDL_WINDOW_OPENGL | SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "start_floor: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    glClearColor(0.2f, 0.1f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    Testing::AppendTiming(log, "first-frame");
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
