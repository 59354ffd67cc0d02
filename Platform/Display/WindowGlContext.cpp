/*
 * Makes the window's OpenGL context in one of two ways behind the same interface: directly through
 * GLX where X11 support is built in, else through SDL. The GLX way runs in two steps around the
 * creation of the window. WindowVisual picks a frame buffer configuration and gives out its
 * visual, and later Create picks again with the same rules and accepts the window only if its
 * visual matches. Both calls therefore need the same depth bits. Whatever fails on the GLX way
 * ends in the SDL one, which alone writes the error text.
 */
#include "Platform/Display/WindowGlContext.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "Platform/Display/GlCheck.h"
#include "Platform/Display/X11Handles.h"
#include "Platform/Display/XErrorTrap.h"

#if defined(SDL_VIDEO_DRIVER_X11) && defined(BRASSVOLT_WITH_X11)
#define BRASSVOLT_GLX 1
#include <epoxy/glx.h>
#endif

namespace Platform::Display {
namespace {

// Owns the context but not the window, which must outlive every call that swaps or makes current.
class SdlContext final : public WindowGlContext {
public:
    SdlContext(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
    ~SdlContext() override { SDL_GL_DeleteContext(context_); }
    bool IsCurrent() const override { return SDL_GL_GetCurrentContext() == context_; }
    bool MakeCurrent() override { return SDL_GL_MakeCurrent(window_, context_) == 0; }
    void SwapBuffers() override { SDL_GL_SwapWindow(window_); }
    void SetSwapInterval(int interval) override { SDL_GL_SetSwapInterval(interval); }

private:
    SDL_Window* window_;
    SDL_GLContext context_;
};

std::unique_ptr<WindowGlContext> MakeSdlContext(SDL_Window* window, std::string* error) {
    // The 3.3 core profile was asked for when the window was made (GameWindow).
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        if (error != nullptr) *error = SdlErrorText("OpenGL 3.3 context");
        return nullptr;
    }
    // SDL_GL_CreateContext leaves the new context current, so no MakeCurrent is needed here.
    return std::make_unique<SdlContext>(window, context);
}

#ifdef BRASSVOLT_GLX

// Gives 0 when the query fails, since its status is dropped.
int Attribute(::Display* display, GLXFBConfig config, int name) {
    int value = 0;
    glXGetFBConfigAttrib(display, config, name, &value);
    return value;
}

// A double-buffered window configuration with 8-bit red, green and blue, a depth buffer of
// exactly `depthBits` and no stencil, without multisampling or a caveat, whose X visual has
// the screen's own depth (no alpha channel a compositor would blend the window by); null when
// there is none (or no GLX 1.3 with context creation).
GLXFBConfig ChooseConfig(::Display* display, int depthBits) {
    // Callers pass the display on unchecked; a null one ends here as "no configuration".
    if (display == nullptr || !epoxy_has_glx(display)) return nullptr;
    const int screen = DefaultScreen(display);
    // epoxy gives the version as major * 10 + minor, so 13 is GLX 1.3, the first with frame buffer
    // configurations.
    if (epoxy_glx_version(display, screen) < 13 ||
        !epoxy_has_glx_extension(display, screen, "GLX_ARB_create_context") ||
        !epoxy_has_glx_extension(display, screen, "GLX_ARB_create_context_profile")) {
        return nullptr;
    }
    // GLX takes the colour and depth sizes as minimums: a request for 16 depth bits may also bring
    // configurations with 24. The loop below therefore compares the sizes again, exactly.
    const int wanted[] = {GLX_X_RENDERABLE,
                          True,
                          GLX_DRAWABLE_TYPE,
                          GLX_WINDOW_BIT,
                          GLX_RENDER_TYPE,
                          GLX_RGBA_BIT,
                          GLX_DOUBLEBUFFER,
                          True,
                          GLX_RED_SIZE,
                          8,
                          GLX_GREEN_SIZE,
                          8,
                          GLX_BLUE_SIZE,
                          8,
                          GLX_DEPTH_SIZE,
                          depthBits,
                          None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, screen, wanted, &count);
    GLXFBConfig chosen = nullptr;
    // Stops at the first match in GLX's own order, so that the same display and depth bits lead to
    // the same configuration in WindowVisual and in MakeGlxContext.
    for (int i = 0; i < count && chosen == nullptr; ++i) {
        const GLXFBConfig c = configs[i];
        if (Attribute(display, c, GLX_DEPTH_SIZE) != depthBits ||
            Attribute(display, c, GLX_STENCIL_SIZE) != 0 ||
            Attribute(display, c, GLX_RED_SIZE) != 8 ||
            Attribute(display, c, GLX_GREEN_SIZE) != 8 ||
            Attribute(display, c, GLX_BLUE_SIZE) != 8 || Attribute(display, c, GLX_SAMPLES) != 0 ||
            Attribute(display, c, GLX_CONFIG_CAVEAT) != GLX_NONE) {
            continue;
        }
        XVisualInfo* visual = glXGetVisualFromFBConfig(display, c);
        // On a screen of depth 24 this passes over a visual of depth 32, whose extra bits would be
        // alpha.
        if (visual != nullptr && visual->depth == DefaultDepth(display, screen)) chosen = c;
        if (visual != nullptr) XFree(visual);
    }
    // Frees only the array; the chosen handle stays valid without it.
    if (configs != nullptr) XFree(configs);
    return chosen;
}

// Owns the GLX context; the display and window are borrowed handles.
class GlxContext final : public WindowGlContext {
public:
    GlxContext(X11Handles window, GLXContext context) : window_(window), context_(context) {}
    ~GlxContext() override {
        // The window may be gone already.
        XErrorTrap trap(window_.display);
        // GLX puts off destroying a context that is still current, so it is released first.
        // Another context that is current instead is left alone.
        if (glXGetCurrentContext() == context_) glXMakeCurrent(window_.display, None, nullptr);
        glXDestroyContext(window_.display, context_);
    }
    bool IsCurrent() const override { return glXGetCurrentContext() == context_; }
    bool MakeCurrent() override {
        XErrorTrap trap(window_.display);
        // An X error caught by the trap counts as a failure even when the call itself returned
        // True.
        return glXMakeCurrent(window_.display, window_.window, context_) == True && !trap.Failed();
    }
    void SwapBuffers() override { glXSwapBuffers(window_.display, window_.window); }
    void SetSwapInterval(int interval) override {
        const int screen = DefaultScreen(window_.display);
        if (epoxy_has_glx_extension(window_.display, screen, "GLX_EXT_swap_control")) {
            // The EXT call names its window, while the MESA one below acts on the current context,
            // which must then be this one. With neither extension the interval stays as it was.
            glXSwapIntervalEXT(window_.display, window_.window, interval);
        } else if (epoxy_has_glx_extension(window_.display, screen, "GLX_MESA_swap_control")) {
            glXSwapIntervalMESA(static_cast<unsigned>(interval));
        }
    }

private:
    X11Handles window_;
    GLXContext context_;
};

// Returns null without an error text, since Create then tries SDL.
std::unique_ptr<WindowGlContext> MakeGlxContext(SDL_Window* window, int depthBits) {
    const X11Handles x11 = X11HandlesOf(window);
    const GLXFBConfig config = ChooseConfig(x11.display, depthBits);
    if (config == nullptr) return nullptr;
    // Only a window of the configuration's visual can show the context's pictures.
    XWindowAttributes attributes{};
    // The visuals differ when, for instance, the window was made without WindowVisual's answer or
    // for other depth bits.
    if (XGetWindowAttributes(x11.display, x11.window, &attributes) == 0 ||
        XVisualIDFromVisual(attributes.visual) !=
            static_cast<VisualID>(Attribute(x11.display, config, GLX_VISUAL_ID))) {
        return nullptr;
    }
    const int version[] = {GLX_CONTEXT_MAJOR_VERSION_ARB,
                           3,
                           GLX_CONTEXT_MINOR_VERSION_ARB,
                           3,
                           GLX_CONTEXT_PROFILE_MASK_ARB,
                           GLX_CONTEXT_CORE_PROFILE_BIT_ARB,
                           None};
    GLXContext context = nullptr;
    {
        // GLX reports a refused version or profile as an X error, which Xlib's default handler
        // answers by ending the process. The block closes this trap before MakeCurrent sets its
        // own.
        XErrorTrap trap(x11.display);
        context = glXCreateContextAttribsARB(x11.display, config, nullptr, True, version);
        if (context != nullptr && trap.Failed()) {
            glXDestroyContext(x11.display, context);
            context = nullptr;
        }
        if (context == nullptr) return nullptr;
    }
    auto made = std::make_unique<GlxContext>(x11, context);
    // On failure `made` destroys the context on the way out, so nothing of it is left when SDL
    // tries.
    if (!made->MakeCurrent()) return nullptr;
    return made;
}

#endif  // BRASSVOLT_GLX

}  // namespace

// `existing` serves only to reach the display; its own visual plays no part.
std::string WindowGlContext::WindowVisual(SDL_Window* existing, int depthBits) {
#ifdef BRASSVOLT_GLX
    const X11Handles x11 = X11HandlesOf(existing);
    if (const GLXFBConfig config = ChooseConfig(x11.display, depthBits)) {
        char text[32];
        // Visual 33, for example, becomes "0x21".
        std::snprintf(text, sizeof text, "0x%x", Attribute(x11.display, config, GLX_VISUAL_ID));
        return text;
    }
#else
    (void)existing;
    (void)depthBits;
#endif
    return {};
}

std::unique_ptr<WindowGlContext> WindowGlContext::Create(SDL_Window* window, int depthBits,
                                                         std::string* error) {
#ifdef BRASSVOLT_GLX
    if (auto context = MakeGlxContext(window, depthBits)) return context;
#else
    (void)depthBits;
#endif
    return MakeSdlContext(window, error);
}

}  // namespace Platform::Display
