#include "Platform/Display/Display.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>

#include "Platform/Display/BitmapPixels.h"
#include "Platform/Display/DriverPin.h"
#include "Platform/Display/GlCheck.h"
#include "Platform/Display/GlContextLife.h"
#include "Platform/Display/GlDevice.h"
#include "Platform/Display/PixelFormats.h"
#include "Platform/Display/TextRenderer.h"
#include "Platform/Display/WindowGlContext.h"
#include "Platform/Display/X11ScaledPresent.h"

namespace Platform::Display {
namespace {

// Read by SetDisplayMode when it opens the window, so a change shows at the next mode set and not
// on a window already open.
bool gWindowed = false;
bool gWeSetSoftware = false;

}  // namespace

void SelectRenderer(bool software) {
    // A value the user (or a test) set stays as it is; we only undo our own.
    if (software) {
        // Any existing value counts as set, even an empty one or "0". A second call with true
        // finds our own value here and leaves gWeSetSoftware as it is.
        if (std::getenv("LIBGL_ALWAYS_SOFTWARE") == nullptr) {
            setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
            gWeSetSoftware = true;
        }
    } else if (gWeSetSoftware) {
        unsetenv("LIBGL_ALWAYS_SOFTWARE");
        gWeSetSoftware = false;
    }
}

void SetWindowedDisplay(bool windowed) { gWindowed = windowed; }
bool WindowedDisplay() { return gWindowed; }

Display::Display() {
    // A failed video start is only recorded here; SetDisplayMode tests it again and refuses to go
    // on.
    if (!video_.Ok()) lastError_ = video_.Error();
}

// Defined in this file because the unique_ptr members need WindowGlContext and TextRenderer to be
// complete types when they are destroyed.
Display::~Display() { ReleaseGl(); }

void Display::ReleaseGl() {
    if (context_ == nullptr) return;
    // GL calls need the context current. At the program's end (a fatal error, say) it may not
    // be, or its window may be gone already: then the objects are simply forgotten, since
    // deleting the context frees them all.
    const bool current = SDL_GetWindowFromID(glWindowId_) != nullptr &&
                         (context_->IsCurrent() || context_->MakeCurrent());
    if (current) {
        text_.reset();
        if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
        if (colorBuffer_ != 0) glDeleteRenderbuffers(1, &colorBuffer_);
        if (depthBuffer_ != 0) glDeleteRenderbuffers(1, &depthBuffer_);
    } else if (text_) {
        text_->ForgetGlObjects();
        text_.reset();
    }
    framebuffer_ = colorBuffer_ = depthBuffer_ = 0;
    intoWindow_ = false;
    serverScaling_.reset();
    serverScalingTried_ = false;
    scaledByServer_ = false;
    life_->End();
    context_.reset();
}

// The constant false lets bool methods fail in a single return; the methods that return pointers
// ignore it and return nullptr.
bool Display::Failed(std::string text) {
    lastError_ = std::move(text);
    return false;
}

bool Display::SetCooperativeLevel(GameWindow* window, std::uint32_t flags) {
    if (window == nullptr || !window->Ok()) return Failed("cooperative level: no game window");
    // Both bits are needed: DDSCL_FULLSCREEN alone is refused unless DDSCL_NORMAL comes with it.
    // Further bits do not affect the test but are stored with the rest.
    const bool game =
        (flags & (DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE)) == (DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE);
    if (!game && (flags & DDSCL_NORMAL) == 0) {
        return Failed("cooperative level " + std::to_string(flags) + " is not supported");
    }
    // Not owned: the window has to outlive its use by mode changes, flips and RestoreDisplayMode.
    window_ = window;
    cooperativeLevel_ = flags;
    return true;
}

bool Display::SetDisplayMode(int width, int height, int rgbBitCount) {
    if (!video_.Ok()) return Failed(video_.Error());
    if (window_ == nullptr) return Failed("display mode: set the cooperative level first");
    if (width <= 0 || height <= 0 || (rgbBitCount != 16 && rgbBitCount != 32)) {
        return Failed("display mode " + std::to_string(width) + "x" + std::to_string(height) + " " +
                      std::to_string(rgbBitCount) + " bit is not offered");
    }
    ReleaseGl();
    const bool fullScreen = (cooperativeLevel_ & DDSCL_FULLSCREEN) != 0 && !gWindowed;
    std::string error;
    if (!window_->BecomeOpenGlWindow(width, height, fullScreen, &error)) return Failed(error);
    context_ = WindowGlContext::Create(window_->Handle(), GameWindow::kDepthBits, &error);
    if (!context_) return Failed(error);
    glWindowId_ = SDL_GetWindowID(window_->Handle());
    PinLoadedGlDriver();
    life_ = std::make_shared<GlContextLife>();
    width_ = width;
    height_ = height;
    depth_ = rgbBitCount;
    backBufferCount_ = 0;
    swapInterval_ = -1;
    glDisable(GL_DITHER);
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string rendererName = renderer != nullptr ? renderer : "";
    softwareRasteriser_ = rendererName.find("llvmpipe") != std::string::npos ||
                          rendererName.find("softpipe") != std::string::npos;
    return true;
}

PixelFormat Display::BackBufferFormat() const { return depth_ == 16 ? Rgb565() : Xrgb8888(); }

bool Display::CreateFlipChain(int backBufferCount) {
    if (context_ == nullptr) return Failed("flip chain: no display mode set");
    if (backBufferCount < 1 || backBufferCount > 2) {
        return Failed("flip chain with " + std::to_string(backBufferCount) + " back buffers");
    }
    if (framebuffer_ == 0) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colorBuffer_);
    }
    // Drawn into the target until a z-buffer shows the window can take the picture.
    intoWindow_ = false;
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    // The 32-bit target holds an alpha channel kept at 1, which reads to blending as none
    // would, as the window's does: the software rasteriser reads such pixels back as they are
    // stored, where pixels without alpha are converted one by one.
    glRenderbufferStorage(GL_RENDERBUFFER, depth_ == 16 ? GL_RGB565 : GL_RGBA8, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        return Failed("the " + std::to_string(depth_) + "-bit render target is not complete");
    }
    glViewport(0, 0, width_, height_);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Nothing writes alpha after this (as in the window).
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    const std::string glError = GlErrorText("flip chain");
    if (!glError.empty()) return Failed(glError);
    backBufferCount_ = backBufferCount;
    return true;
}

bool Display::CreateZBuffer(const PixelFormat& format, bool systemMemory) {
    if (framebuffer_ == 0) return Failed("z-buffer: no back buffer");
    if ((format.flags & DDPF_ZBUFFER) == 0) return Failed("z-buffer: not a z-buffer format");
    GLenum internal = 0;
    GLenum attachment = GL_DEPTH_ATTACHMENT;
    if (format.stencilBitDepth > 0) {
        internal = GL_DEPTH24_STENCIL8;
        attachment = GL_DEPTH_STENCIL_ATTACHMENT;
    } else if (format.zBufferBitDepth <= 16) {
        internal = GL_DEPTH_COMPONENT16;
    } else if (format.zBufferBitDepth <= 24) {
        internal = GL_DEPTH_COMPONENT24;
    } else {
        internal = GL_DEPTH_COMPONENT32;
    }
    if (depthBuffer_ == 0) glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, internal, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, depthBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        return Failed("the render target with its z-buffer is not complete");
    }
    GLint depthBits = 0, stencilBits = 0;
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_DEPTH_SIZE, &depthBits);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_STENCIL_SIZE, &stencilBits);
    intoWindow_ = false;
    targetDepthBits_ = depthBits;
    targetStencilBits_ = stencilBits;
    if (WindowMatchesTarget(depthBits, stencilBits)) {
        DrawIntoWindow();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    }
    const std::string glError = GlErrorText("z-buffer");
    if (!glError.empty()) return Failed(glError);
    zFormat_ = format;
    zSystemMemory_ = systemMemory;
    return true;
}

// Scaling needs the target, and so does a 16-bit picture, whose colours the window's 8-bit
// channels would keep more finely. The depth buffer must have the target's bits, or depth
// tests of near surfaces would come out otherwise.
bool Display::WindowMatchesTarget(int depthBits, int stencilBits) {
    if (depth_ != 32) return false;
    int windowWidth = 0, windowHeight = 0;
    SDL_GL_GetDrawableSize(window_->Handle(), &windowWidth, &windowHeight);
    if (windowWidth != width_ || windowHeight != height_) return false;
    // Attachment queries answer for the bound framebuffer, and 0 is the window's own. It stays
    // bound on return.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const auto query = [](GLenum attachment, GLenum what) {
        GLint value = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, what, &value);
        return value;
    };
    // Asking an absent attachment for its size is a GL error, which would linger until the error
    // check in CreateZBuffer, so its type is tested first.
    const auto present = [&](GLenum attachment) {
        return query(attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE) != GL_NONE;
    };
    if (!present(GL_BACK_LEFT) || query(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE) != 8 ||
        query(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE) != 8 ||
        query(GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE) != 8) {
        return false;
    }
    // The depth must be equal, not merely sufficient: a 16-bit z-buffer against a 24-bit window
    // keeps the picture in the off-screen target.
    if (!present(GL_DEPTH) || query(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE) != depthBits) {
        return false;
    }
    // A z-buffer without stencil accepts the window whatever stencil bits it has.
    return stencilBits == 0 ||
           (present(GL_STENCIL) &&
            query(GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE) == stencilBits);
}

void Display::DrawIntoWindow() {
    intoWindow_ = true;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glClear obeys the scissor test and the write masks, so whatever earlier drawing left set is
    // undone first; otherwise parts of the window's buffers would keep old content.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The target has no alpha and reads as 1 to blending; the window's alpha is kept at 1 so
    // that blends by the destination's alpha come out the same. Nothing writes alpha after this.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
}

// Asks GL instead of repeating the requested format, so the context must be current. The depth
// buffer stays bound to GL_RENDERBUFFER.
int Display::ZBufferGlBits() const {
    if (depthBuffer_ == 0) return 0;
    GLint bits = 0;
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_DEPTH_SIZE, &bits);
    return bits;
}

std::unique_ptr<Device> Display::CreateDevice(const std::string& guid) {
    // All three identifiers lead to the same GlDevice class; the guid is passed on to it.
    if (guid != kRgbDevice && guid != kHalDevice && guid != kTnLHalDevice) {
        Failed("no Direct3D device \"" + guid + "\"");
        return nullptr;
    }
    if (framebuffer_ == 0) {
        Failed("device: no back buffer");
        return nullptr;
    }
    std::string error;
    // The framebuffer goes in as a plain number, chosen at this moment. CreateZBuffer can switch
    // between target and window, so it has to run before the device is made.
    auto device = GlDevice::Create(guid, life_, DrawFramebuffer(), width_, height_, &error);
    if (device == nullptr) Failed(error);
    return device;
}

std::shared_ptr<Texture> Display::CreateSurfaceFromFile(const std::filesystem::path& file,
                                                        const TextureDescription& asked) {
    // A description without a pixel format takes the back buffer's, as a DirectDraw surface
    // described without one takes the display's.
    TextureDescription description = asked;
    if (description.format.rgbBitCount == 0) description.format = BackBufferFormat();
    if (description.format.rgbBitCount != 16 && description.format.rgbBitCount != 32) {
        Failed("texture " + file.string() + ": no pixel format");
        return nullptr;
    }
    Base::Result<BitmapPixels> bitmap =
        LoadBitmapPixels(file, description.width, description.height);
    if (!bitmap) {
        Failed(bitmap.status().text);
        return nullptr;
    }
    for (auto& pixel : bitmap->pixels) pixel = PackTexel(pixel, description.format);
    std::string error;
    auto texture = Texture::Create(description, bitmap->width, bitmap->height,
                                   std::move(bitmap->pixels), life_, &error);
    if (texture == nullptr) Failed(file.string() + ": " + error);
    return texture;
}

std::shared_ptr<Texture> Display::CreateSurface(const TextureDescription& description) {
    // There is no bitmap to take a size from, so it must be given. Unlike CreateSurfaceFromFile, a
    // missing pixel format is not filled in either.
    if (description.width <= 0 || description.height <= 0) {
        Failed("empty texture without a size");
        return nullptr;
    }
    // The sides are widened before multiplying, so the product is formed in size_t and not in int.
    // Each texel is opaque black in the surface's own format.
    std::vector<std::uint32_t> texels(
        static_cast<std::size_t>(description.width) * static_cast<std::size_t>(description.height),
        PackTexel(0xFF000000u, description.format));
    std::string error;
    auto texture = Texture::Create(description, description.width, description.height,
                                   std::move(texels), life_, &error);
    if (texture == nullptr) Failed(error);
    return texture;
}

bool Display::DrawText(int x, int y, const std::string& text) {
    if (framebuffer_ == 0) return Failed("text: no back buffer");
    // Made at the first text in a context and dropped by ReleaseGl, so a new display mode starts
    // with a new renderer.
    if (!text_) text_ = std::make_unique<TextRenderer>();
    life_->TouchDrawingState();
    glBindFramebuffer(GL_FRAMEBUFFER, DrawFramebuffer());
    // Packed RGB is R + 256 G + 65536 B; the renderer wants 0xRRGGBB.
    const auto packed = static_cast<std::uint32_t>(foreColor_);
    // Swaps red and blue: 0x332211 holds R 0x11, G 0x22 and B 0x33, and becomes 0x112233.
    const Color color = ((packed & 0xFF) << 16) | (packed & 0xFF00) | ((packed >> 16) & 0xFF);
    std::string error;
    if (!text_->Draw(font_, color, x, y, text, width_, height_, &error)) return Failed(error);
    return true;
}

bool Display::Flip(std::uint32_t flags) {
    if (framebuffer_ == 0) return Failed("flip: no flip chain");
    const int interval = (flags & DDFLIP_NOVSYNC) != 0 ? 0 : ((flags & DDFLIP_WAIT) != 0 ? 1 : 0);
    if (interval != swapInterval_) {
        // Some drivers refuse a swap interval;
        // the flip still works without the wait.
        context_->SetSwapInterval(interval);
        swapInterval_ = interval;
    }
    life_->Touch();
    if (intoWindow_) {
        context_->SwapBuffers();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        FollowWindow();
        const std::string glError = GlErrorText("flip");
        return glError.empty() ? true : Failed(glError);
    }
    int windowWidth = 0, windowHeight = 0;
    SDL_GL_GetDrawableSize(window_->Handle(), &windowWidth, &windowHeight);
    // Scale to the window keeping the picture's aspect ratio; the rest stays black.
    const double scale = std::min(static_cast<double>(windowWidth) / width_,
                                  static_cast<double>(windowHeight) / height_);
    const int shownWidth = static_cast<int>(width_ * scale);
    const int shownHeight = static_cast<int>(height_ * scale);
    const int left = (windowWidth - shownWidth) / 2;
    const int bottom = (windowHeight - shownHeight) / 2;
    // The software rasteriser's scaling copy is a draw of the whole window, dearer than the
    // frame itself, and its copy of a 16-bit picture converts every pixel on the way; the X
    // server scales (or copies) for the cost of a read-back.
    scaledByServer_ = false;
    if ((scale != 1.0 || depth_ == 16) && softwareRasteriser_ && interval == 0) {
        if (!serverScalingTried_) {
            serverScalingTried_ = true;
            serverScaling_ = X11ScaledPresent::Create(window_->Handle(), width_, height_, depth_);
        }
        if (serverScaling_ && serverScaling_->Present(framebuffer_, windowWidth, windowHeight)) {
            scaledByServer_ = true;
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
            FollowWindow();
            const std::string glError = GlErrorText("flip");
            return glError.empty() ? true : Failed(glError);
        }
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(0, 0, width_, height_, left, bottom, left + shownWidth, bottom + shownHeight,
                      GL_COLOR_BUFFER_BIT, scale == 1.0 ? GL_NEAREST : GL_LINEAR);
    context_->SwapBuffers();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    FollowWindow();
    const std::string glError = GlErrorText("flip");
    if (!glError.empty()) return Failed(glError);
    return true;
}

void Display::FollowWindow() {
    if (TakeFullScreenToggle()) window_->SetFullScreen(!window_->IsFullScreen());
    if (depthBuffer_ == 0) return;
    int windowWidth = 0, windowHeight = 0;
    SDL_GL_GetDrawableSize(window_->Handle(), &windowWidth, &windowHeight);
    const bool sameSize = windowWidth == width_ && windowHeight == height_;
    if (intoWindow_ == sameSize) return;
    // The next frame is drawn the other way; everything that binds the draw framebuffer asks
    // again (the device when the epoch moves on).
    if (!intoWindow_ && WindowMatchesTarget(targetDepthBits_, targetStencilBits_)) {
        DrawIntoWindow();
        life_->SetDrawFramebuffer(0);
    } else if (intoWindow_) {
        intoWindow_ = false;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        life_->SetDrawFramebuffer(framebuffer_);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    }
    life_->Touch();
}

Frame Display::ReadBackBuffer() {
    Frame frame;
    // Without a target the frame is 0 x 0 with no pixels, so callers must check its size before
    // using At.
    if (framebuffer_ == 0) return frame;
    frame.width = width_;
    frame.height = height_;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width_) * height_ * 4);
    life_->Touch();
    // Before a flip the window's back buffer holds the frame; the target holds it always.
    glBindFramebuffer(GL_FRAMEBUFFER, DrawFramebuffer());
    // At four bytes a pixel each row is already a multiple of 4, so GL adds no padding and the row
    // arithmetic below holds.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    frame.pixels.resize(static_cast<std::size_t>(width_) * height_);
    // GL rows run from the bottom; frames run from the top like the screen.
    for (int y = 0; y < height_; ++y) {
        // With a height of 480, frame row 0 comes from GL row 479 and frame row 479 from GL row 0.
        const std::uint8_t* row =
            rgba.data() + static_cast<std::size_t>(height_ - 1 - y) * width_ * 4;
        for (int x = 0; x < width_; ++x) {
            const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
            // The bytes arrive as R, G, B, A; alpha is dropped, so 11 22 33 FF in hex becomes
            // 0x00112233.
            frame.pixels[static_cast<std::size_t>(y) * width_ + x] =
                (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) |
                p[2];
        }
    }
    return frame;
}

// Only leaves full screen; the context and its buffers stay until the next SetDisplayMode or the
// destructor. It also succeeds when no window was ever set.
bool Display::RestoreDisplayMode() {
    if (window_ != nullptr) window_->LeaveFullScreen();
    return true;
}

}  // namespace Platform::Display
