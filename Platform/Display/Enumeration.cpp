/*
 * Answers what the machine offers by asking SDL and a short-lived GL context. ProbeRenderer makes
 * a hidden window, reads the renderer string and keeps it, and both the device list and the
 * adapter description rest on that string. Display modes are worked out anew on each call from the
 * desktop's size.
 */
#include "Platform/Display/Enumeration.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <optional>

#include "Platform/Display/DriverPin.h"
#include "Platform/Display/SdlVideo.h"

namespace Platform::Display {
namespace {

// The driver does not change while the program runs, so it is asked once.
const std::string& ProbeRenderer() {
    static std::optional<std::string> renderer;
    if (renderer) return *renderer;
    // Stored before the first attempt, so a failed probe is remembered as an empty string and not
    // repeated.
    renderer = std::string();
    SdlVideo video;
    if (!video.Ok()) return *renderer;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_Window* window =
        SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr) return *renderer;
    if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
        // Has to run while the context still keeps the driver loaded, before the window and SDL's
        // video go.
        PinLoadedGlDriver();
        if (const GLubyte* text = glGetString(GL_RENDERER)) {
            renderer = std::string(reinterpret_cast<const char*>(text));
        }
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(window);
    return *renderer;
}

}  // namespace

bool IsSoftwareRenderer(const std::string& renderer) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (renderer.find(name) != std::string::npos) return true;
    }
    return false;
}

std::vector<DeviceDescription> EnumerateDevices() {
    std::vector<DeviceDescription> devices{{"RGB Emulation", kRgbDevice}};
    const std::string& renderer = ProbeRenderer();
    if (!renderer.empty() && !IsSoftwareRenderer(renderer)) {
        devices.push_back({"Direct3D HAL", kHalDevice});
        devices.push_back({"Direct3D T&L HAL", kTnLHalDevice});
    }
    return devices;
}

std::string AdapterDescription() { return ProbeRenderer(); }

std::vector<DisplayMode> EnumerateDisplayModes() {
    static constexpr int kSizes[][2] = {{640, 480},  {800, 600},   {1024, 768}, {1152, 864},
                                        {1280, 960}, {1280, 1024}, {1600, 1200}};
    std::vector<DisplayMode> modes;
    SdlVideo video;
    if (!video.Ok()) return modes;
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return modes;
    for (const auto& size : kSizes) {
        // Both sides must fit: a 1366 x 768 desktop keeps 640 x 480, 800 x 600 and 1024 x 768,
        // which gives six modes with the two depths.
        if (size[0] > desktop.w || size[1] > desktop.h) continue;
        for (int depth : {16, 32}) modes.push_back({size[0], size[1], depth});
    }
    return modes;
}

}  // namespace Platform::Display
