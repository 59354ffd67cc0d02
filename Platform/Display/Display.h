#pragma once
// The DirectDraw 7 stand-in: the game's display mode, its flip chain, z-buffer, textures
// made from bitmap files and text on the back buffer. When the window is exactly W x H at
// 32 bits and its own depth buffer is the z-buffer asked for, the picture is drawn straight
// into the window's back buffer and Flip only swaps. Otherwise it is drawn into an
// off-screen target of exactly W x H at the chosen depth (16 = RGB565, 32 = 8-bit channels
// with alpha kept at 1) with its depth buffer, and Flip presents it scaled into the window,
// keeping the aspect ratio.
// Both give the same pixels. The way is chosen again after each flip, as the window changes
// (resized by the player, or switched between full screen and a window by Alt+Enter or F11).
//
// Calls return true on success; on false LastError() says what failed. Order of use, as
// DirectDraw has it: SetCooperativeLevel, SetDisplayMode, CreateFlipChain, CreateZBuffer,
// CreateDevice; then textures, frames, Flip; RestoreDisplayMode at the end.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Display/Device.h"
#include "Platform/DisplayTypes/DisplayTypes.h"
#include "Platform/Display/GameWindow.h"
#include "Platform/Display/Texture.h"

namespace Platform::Display {
class WindowGlContext;
}

namespace Platform::Display {

class GlContextLife;
class TextRenderer;
class X11ScaledPresent;

// Chooses Mesa's software rasteriser (true) or the default driver (false). It takes effect
// for GL contexts made afterwards, so the game calls it before opening its display.
void SelectRenderer(bool software);

// --windowed: the display opens as a W x H window instead of full screen on the desktop.
void SetWindowedDisplay(bool windowed);
bool WindowedDisplay();

// A read-back frame: width x height pixels 0x00RRGGBB, rows from the top.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

class Display {
public:
    Display();
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE (| DDSCL_ALLOWREBOOT) for the game, or DDSCL_NORMAL.
    bool SetCooperativeLevel(GameWindow* window, std::uint32_t flags);
    std::uint32_t CooperativeLevel() const { return cooperativeLevel_; }
    // Opens the GL window and context for a width x height picture at 16 or 32 bits.
    bool SetDisplayMode(int width, int height, int rgbBitCount);
    // The primary surface with 1 or 2 back buffers; creates the render target.
    bool CreateFlipChain(int backBufferCount);
    int BackBufferCount() const { return backBufferCount_; }
    PixelFormat BackBufferFormat() const;
    int Width() const { return width_; }
    int Height() const { return height_; }

    bool CreateZBuffer(const PixelFormat& format, bool systemMemory);
    bool HasZBuffer() const { return depthBuffer_ != 0; }
    PixelFormat ZBufferFormat() const { return zFormat_; }
    bool ZBufferInSystemMemory() const { return zSystemMemory_; }
    // Depth bits GL actually gave the z-buffer.
    int ZBufferGlBits() const;

    // The device of `guid` rendering into the back buffer; nullptr on failure.
    std::unique_ptr<Device> CreateDevice(const std::string& guid);

    // A texture from a bitmap file, stretched to the description's size when it gives one
    // and converted to its pixel format (the back buffer's when it names none). nullptr on
    // failure (unreadable file, unsupported format).
    std::shared_ptr<Texture> CreateSurfaceFromFile(const std::filesystem::path& file,
                                                   const TextureDescription& description);
    // An empty (black) texture of the description's size.
    std::shared_ptr<Texture> CreateSurface(const TextureDescription& description);

    // Text on the back buffer.
    void SetFont(const FontDescription& font) { font_ = font; }
    const FontDescription& Font() const { return font_; }
    void SetForeColor(std::int32_t packedRgb) { foreColor_ = packedRgb; }
    std::int32_t ForeColor() const { return foreColor_; }
    bool DrawText(int x, int y, const std::string& text);

    // Presents the back buffer; DDFLIP_WAIT waits for the vertical retrace, DDFLIP_NOVSYNC
    // does not. On the software rasteriser, when no wait is asked for (the wait is GL's), a
    // picture scaled to its window or of 16 bits is shown by the X server, else by a GL copy.
    bool Flip(std::uint32_t flags);
    int SwapInterval() const { return swapInterval_; }
    // The back buffer as it is now.
    Frame ReadBackBuffer();
    // True while the picture is drawn straight into the window (see above).
    bool DrawsIntoWindow() const { return intoWindow_; }

    bool RestoreDisplayMode();
    // Whether the last flip had the X server scale the picture (see X11ScaledPresent).
    bool ScaledByServer() const { return scaledByServer_; }

    const std::string& LastError() const { return lastError_; }

private:
    bool Failed(std::string text);
    void ReleaseGl();
    // Whether the window's own buffers can hold the picture with a z-buffer of
    // depthBits and stencilBits, pixel for pixel as the off-screen target would.
    bool WindowMatchesTarget(int depthBits, int stencilBits);
    void DrawIntoWindow();
    // After a flip: carries out a full-screen switch the player asked for, and draws straight
    // into the window or into the target as the window now allows.
    void FollowWindow();
    // The framebuffer the picture is drawn into: the window's (0) or the off-screen target.
    unsigned DrawFramebuffer() const { return intoWindow_ ? 0 : framebuffer_; }

    SdlVideo video_;
    GameWindow* window_ = nullptr;
    std::uint32_t cooperativeLevel_ = DDSCL_NORMAL;
    int width_ = 0;
    int height_ = 0;
    int depth_ = 0;
    int backBufferCount_ = 0;
    std::unique_ptr<WindowGlContext> context_;
    std::uint32_t glWindowId_ = 0;  // the SDL window the context was made for
    std::shared_ptr<GlContextLife> life_;
    unsigned framebuffer_ = 0;
    unsigned colorBuffer_ = 0;
    unsigned depthBuffer_ = 0;
    bool intoWindow_ = false;
    // The bits of the target's z-buffer, which the window's must match to be drawn into.
    int targetDepthBits_ = 0;
    int targetStencilBits_ = 0;
    PixelFormat zFormat_;
    bool zSystemMemory_ = false;
    int swapInterval_ = -1;
    FontDescription font_;
    std::int32_t foreColor_ = 0;
    std::unique_ptr<TextRenderer> text_;
    // On the software rasteriser a scaled picture is scaled by the X server where it can be
    // (see X11ScaledPresent); tried once per display mode.
    bool softwareRasteriser_ = false;
    bool serverScalingTried_ = false;
    bool scaledByServer_ = false;
    std::unique_ptr<X11ScaledPresent> serverScaling_;
    std::string lastError_;
};

}  // namespace Platform::Display
