/*
 * Keeps the render options, turns them into a full-screen display with a Direct3D-style device,
 * and serves textures, page flips and hardware queries from there. SetOptions and SetRenderDevice
 * only store their values, so they belong before Initialise; the vsync option alone is read again
 * at each Flip. CreateTexture and Flip need the display that Initialise makes and Terminate drops.
 * Initialise and Terminate report failure by returning false with the text in lastError_, while
 * CreateTexture and Flip throw GameError.
 */
#include "Game/Graphics/clsGraphics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/Display/Enumeration.h"
#include "Platform/Display/Matrices.h"
#include "Platform/Display/PixelFormats.h"
#include "Platform/Display/SdlVideo.h"
#include "Game/Graphics/clsMaths.h"
#include "Game/Graphics/clsXFile.h"
#include "Game/Core/ProgramDirectory.h"
#include "Game/Core/clsDX7Err.h"

namespace Game::Graphics {
namespace {

// Nearest integer, halves to even, kept inside the storage type as the runtime's
// conversions would (an out-of-range value saturates instead of wrapping).
template <typename Int>
Int RoundTo(double value) {
    // NaN would pass through clamp unchanged, and converting it to an integer is undefined. For
    // other values, 2.5 gives 2, 3.5 gives 4, and 300 stored as a std::uint8_t gives 255.
    if (std::isnan(value)) return 0;
    const double rounded = std::nearbyint(value);
    const double lo = static_cast<double>(std::numeric_limits<Int>::min());
    const double hi = static_cast<double>(std::numeric_limits<Int>::max());
    return static_cast<Int>(std::clamp(rounded, lo, hi));
}

// True is -1, as in Visual Basic. SetOptions takes anything but 0 as true, so a flag read with
// GetOptions can be handed straight back.
double Bool(bool value) { return value ? -1.0 : 0.0; }

// Relies on kWidth and kKeepCursor being the lowest and highest options; one added outside them
// would be ignored by the overloads that take a number.
bool IsRenderOption(std::int32_t number) {
    return number >= static_cast<std::int32_t>(RenderOption::kWidth) &&
           number <= static_cast<std::int32_t>(RenderOption::kKeepCursor);
}

}  // namespace

clsGraphics::clsGraphics() = default;

clsGraphics::~clsGraphics() {
    // The device goes before the display that owns its context.
    device_.reset();
    display_.reset();
}

void clsGraphics::SetOptions(RenderOption option, double value) {
    const bool flag = value != 0.0;
    switch (option) {
        case RenderOption::kWidth:
            width_ = RoundTo<std::int32_t>(value);
            break;
        case RenderOption::kHeight:
            height_ = RoundTo<std::int32_t>(value);
            break;
        case RenderOption::kDepth:
            depth_ = RoundTo<std::uint8_t>(value);
            break;
        case RenderOption::kZBuffer:
            zBuffer_ = flag;
            break;
        case RenderOption::kMinZBits:
            minZBits_ = RoundTo<std::int16_t>(value);
            break;
        case RenderOption::kTripleBuffering:
            tripleBuffering_ = flag;
            break;
        case RenderOption::kBilinear:
            bilinear_ = flag;
            break;
        case RenderOption::kAnisotropic:
            anisotropic_ = flag;
            break;
        case RenderOption::kPoint:
            point_ = flag;
            break;
        case RenderOption::kTextureDepth:
            textureDepth_ = RoundTo<std::uint8_t>(value);
            break;
        case RenderOption::kVSync:
            vsync_ = flag;
            break;
        case RenderOption::kShowFps:
            showFps_ = flag;
            break;
        case RenderOption::kKeepCursor:
            keepCursor_ = flag;
            break;
    }
}

double clsGraphics::GetOptions(RenderOption option) const {
    switch (option) {
        case RenderOption::kWidth:
            return width_;
        case RenderOption::kHeight:
            return height_;
        case RenderOption::kDepth:
            return depth_;
        case RenderOption::kZBuffer:
            return Bool(zBuffer_);
        case RenderOption::kMinZBits:
            return minZBits_;
        case RenderOption::kTripleBuffering:
            return Bool(tripleBuffering_);
        case RenderOption::kBilinear:
            return Bool(bilinear_);
        case RenderOption::kAnisotropic:
            return Bool(anisotropic_);
        case RenderOption::kPoint:
            return Bool(point_);
        case RenderOption::kTextureDepth:
            return textureDepth_;
        case RenderOption::kVSync:
            return Bool(vsync_);
        case RenderOption::kShowFps:
            return Bool(showFps_);
        case RenderOption::kKeepCursor:
            return Bool(keepCursor_);
    }
    // Reached only by a value that is none of the named options.
    return 0.0;
}

void clsGraphics::SetOptions(std::int32_t option, double value) {
    // An unknown number changes nothing.
    if (IsRenderOption(option)) SetOptions(static_cast<RenderOption>(option), value);
}

double clsGraphics::GetOptions(std::int32_t option) const {
    // An unknown number reads as 0, just like an option that is off.
    return IsRenderOption(option) ? GetOptions(static_cast<RenderOption>(option)) : 0.0;
}

// Stores the choice for Initialise to act on; an unknown code leaves the earlier choice in place.
void clsGraphics::SetRenderDevice(std::int32_t code) {
    switch (code) {
        case 0:
            renderDevice_ = Platform::Display::kRefDevice;
            break;
        case 1:
            renderDevice_ = Platform::Display::kRgbDevice;
            break;
        case 2:
            renderDevice_ = Platform::Display::kHalDevice;
            break;
        case 3:
            renderDevice_ = Platform::Display::kTnLHalDevice;
            break;
        default:
            break;
    }
}

// Returns false so that a caller can record the reason and leave in one statement.
bool clsGraphics::Fail(const std::string& text) {
    lastError_ = text;
    return false;
}

bool clsGraphics::Initialise(clsMaths& maths) {
    using namespace Platform::Display;
    // The mesh object lives as long as the graphics object; nothing draws it yet.
    xFile_ = std::make_unique<clsXFile>();
    // The cursor's display counter goes below 0, however many shows came before.
    if (!keepCursor_) {
        // Each call lowers the counter and returns its new value. Starting from 2 the results are
        // 1, 0 and -1, so the third call ends the loop.
        while (ShowCursor(false) >= 0) {
        }
        cursorHidden_ = true;
    }
    // The software renderer must be chosen before any GL context exists.
    SelectRenderer(renderDevice_ == kRgbDevice || renderDevice_ == kRefDevice);
    // The display in the chosen mode, with a second back buffer for triple buffering.
    display_ = std::make_unique<Platform::Display::Display>();
    // A constructor has no result to return, so its failure shows only as an error text.
    if (!display_->LastError().empty()) return Fail(display_->LastError());
    // The steps run in this order and stop at the first that fails, so LastError speaks of that
    // step.
    if (!display_->SetCooperativeLevel(window_,
                                       DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE | DDSCL_ALLOWREBOOT) ||
        !display_->SetDisplayMode(width_, height_, depth_) ||
        !display_->CreateFlipChain(tripleBuffering_ ? 2 : 1)) {
        return Fail(display_->LastError());
    }
    // What text is drawn in until a caller picks its own: light blue (128, 128, 255) Verdana.
    display_->SetForeColor(128 + 256 * 128 + 65536 * 255);
    display_->SetFont(FontDescription{"Verdana", 14, false, false});
    // The T&L choice takes the last device listed: the T&L HAL where there is one.
    if (renderDevice_ == kTnLHalDevice) renderDevice_ = EnumerateDevices().back().guid;
    // The first plain z-buffer format deep enough, else the last one listed.
    const auto formats = ZBufferFormats(renderDevice_);
    // Must come before back(), which is undefined on an empty list.
    if (formats.empty()) return Fail("no z-buffer formats");
    PixelFormat zFormat = formats.back();
    for (const PixelFormat& f : formats) {
        // The flags must equal DDPF_ZBUFFER exactly, which passes over formats that also hold a
        // stencil. With minZBits_ at 24 and a list of plain 16, 24 with stencil and plain 32, the
        // 32-bit format is taken.
        if (f.flags == DDPF_ZBUFFER && f.zBufferBitDepth >= minZBits_) {
            zFormat = f;
            break;
        }
    }
    // The software device's z-buffer lives in system memory, where a software rasteriser needs it.
    if (!display_->CreateZBuffer(zFormat, renderDevice_ == kRgbDevice)) {
        return Fail(display_->LastError());
    }
    // The z-buffer comes first because Direct3D 7 wants it attached to the render target before
    // the device is made.
    device_ = display_->CreateDevice(renderDevice_);
    if (!device_) return Fail(display_->LastError());
    // The whole picture as viewport; the camera 30 units back, looking at the origin.
    bool ok = device_->SetViewport(Viewport{0, 0, width_, height_, 0.0f, 1.0f});
    // From here on `ok` skips every call after the first failure, so the device's error text at
    // the end belongs to the call that failed.
    ok = ok && device_->SetTransform(D3DTRANSFORMSTATE_WORLD, IdentityMatrix());
    // Near plane 0.1, far plane 300 and a view angle of 90 degrees. At that angle the view reaches
    // as far to each side as it is deep, so the camera 30 units back sees 30 units either way at
    // the origin.
    ok = ok && device_->SetTransform(
                   D3DTRANSFORMSTATE_PROJECTION,
                   ProjectionMatrix(0.1f, 300.0f, static_cast<float>(maths.CalculatePI() / 2)));
    ok = ok &&
         device_->SetTransform(D3DTRANSFORMSTATE_VIEW,
                               ViewMatrix(maths.VectorMake(0, 0, -30), maths.VectorMake(0, 0, 0),
                                          maths.VectorMake(0, 1, 0), 0));
    // Vertices bring their own colours, keyed texels are cut out; blending uses these factors.
    ok = ok && device_->SetRenderState(D3DRENDERSTATE_LIGHTING, 0);
    // The option only switches depth testing; the z-buffer itself is created either way.
    ok = ok && device_->SetRenderState(D3DRENDERSTATE_ZENABLE, zBuffer_ ? D3DZB_TRUE : D3DZB_FALSE);
    ok = ok && device_->SetRenderState(D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD);
    ok = ok && device_->SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, 1);
    // With the source factor below, a blended pixel is source + target * (1 - target): 0.25 drawn
    // over 0.5 gives 0.25 + 0.25 = 0.5. Only the factors are set here; blending itself is not
    // switched on.
    ok = ok && device_->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVDESTCOLOR);
    ok = ok && device_->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE);
    // First match wins; with none the device keeps its own filters.
    if (point_) {
        ok = ok && device_->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_POINT);
        ok = ok && device_->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTFN_POINT);
    } else if (bilinear_) {
        ok = ok && device_->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_LINEAR);
        ok = ok && device_->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTFN_LINEAR);
    } else if (anisotropic_) {
        ok = ok && device_->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_ANISOTROPIC);
        ok = ok && device_->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTFN_ANISOTROPIC);
    }
    // Clamped, so a texture's edge never picks up texels wrapped round from the other side.
    ok = ok && device_->SetTextureStageState(0, D3DTSS_ADDRESS, D3DTADDRESS_CLAMP);
    if (!ok) return Fail(device_->LastError());
    return true;
}

// Can be called without a display: then only the cursor is brought back and the result is true.
bool clsGraphics::Terminate() {
    using namespace Platform::Display;
    bool ok = true;
    if (display_) {
        // The window returns to the normal level only if the display mode was restored; with no
        // window that step is skipped.
        ok = display_->RestoreDisplayMode() &&
             (window_ == nullptr || display_->SetCooperativeLevel(window_, DDSCL_NORMAL));
        // The text has to be copied before the display holding it is destroyed.
        if (!ok) lastError_ = display_->LastError();
        // The display goes now, while its window still exists; the device and textures
        // that outlive it no longer touch GL.
        display_.reset();
    }
    // Runs until the counter is above 0, whatever keepCursor_ says. From -1 the calls return 0 and
    // then 1, so the second ends the loop.
    while (ShowCursor(true) <= 0) {
    }
    cursorHidden_ = false;
    return ok;
}

std::shared_ptr<Platform::Display::Texture> clsGraphics::CreateTexture(const std::string& fileName,
                                                                       std::int32_t width,
                                                                       std::int32_t height,
                                                                       std::uint8_t depth,
                                                                       std::int16_t keyMode) {
    using namespace Platform::Display;
    // Both are tested because Terminate drops display_ but leaves device_, so a call after
    // Terminate fails here too.
    if (!display_ || !device_) throw Game::Core::GameError(0, "CreateTexture before Initialise");
    TextureDescription description;
    description.caps = DDSCAPS_TEXTURE;
    // If either side is 0 neither is set, and the description keeps its default size.
    if (width != 0 && height != 0) {
        description.width = width;
        description.height = height;
    }
    const auto formats = device_->TextureFormats();
    if (formats.empty()) throw Game::Core::GameError(0, "the device offers no texture formats");
    // Only the bit count is compared, so where several 16-bit layouts are offered the first one
    // listed is taken.
    auto chosen = std::find_if(formats.begin(), formats.end(),
                               [depth](const PixelFormat& f) { return f.rgbBitCount == depth; });
    // A missing depth is logged and does not stop the load: the last format listed stands in. The
    // list is known not to be empty, so end() - 1 is valid.
    if (chosen == formats.end()) {
        Game::Core::clsDX7Err log;
        std::string path = Game::Core::ErrorLogBasePath().string();
        log.OutPutErrors(
            0, path, "CGraphics::CreateTexture {Cannot find support for Texture}",
            {0, "the device offers no " + std::to_string(depth) + "-bit texture format; " +
                    (fileName.empty() ? std::string("the texture") : fileName) +
                    " gets the device's last"});
        chosen = formats.end() - 1;
    }
    description.format = *chosen;
    // Asked for only on the plain HAL; the T&L HAL and the software devices go without.
    if (device_->Guid() == kHalDevice) description.caps2 |= DDSCAPS2_TEXTUREMANAGE;
    // An empty name makes a surface with no picture loaded into it.
    auto texture = fileName.empty() ? display_->CreateSurface(description)
                                    : display_->CreateSurfaceFromFile(fileName, description);
    if (!texture) throw Game::Core::GameError(0, display_->LastError());
    const PixelFormat& own = texture->Format();
    if (keyMode == 1) texture->SetColorKey(DDCKEY_SRCBLT, 0);
    // Full red plus full blue is magenta. The masks come from the finished texture, since the key
    // must be in its own pixel layout: for 5-6-5 it is 0xF800 + 0x001F = 0xF81F. Mode 1 keys out
    // black, and any mode but 1 and 2 sets no key.
    if (keyMode == 2) texture->SetColorKey(DDCKEY_SRCBLT, own.redMask + own.blueMask);
    return texture;
}

std::int32_t clsGraphics::ReturnTickCount() const {
    return static_cast<std::int32_t>(Platform::Display::TickCount());
}

// The numbers match SetRenderDevice's codes 1 to 3. Code 0, the reference device, is not searched
// for and gives false like any unknown number.
bool clsGraphics::EnumerateD3DDrivers(std::int32_t SearchFor) {
    const char* wanted = nullptr;
    switch (SearchFor) {
        case 1:
            wanted = "RGB EMULATION";
            break;
        case 2:
            wanted = "DIRECT3D HAL";
            break;
        case 3:
            wanted = "DIRECT3D T&L HAL";
            break;
        default:
            return false;
    }
    for (const auto& device : Platform::Display::EnumerateDevices()) {
        std::string upper = device.name;
        // Passing the character as unsigned char matters, since toupper is undefined for negative
        // values.
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        // The whole name must match apart from case, so the plain HAL is not mistaken for the T&L
        // HAL.
        if (upper == wanted) return true;
    }
    return false;
}

std::string clsGraphics::GetHardwareAdapterName() {
    return Platform::Display::AdapterDescription();
}

bool clsGraphics::EnumerateDisplayModes(std::int32_t Width, std::int32_t Height,
                                        std::int32_t Depth) {
    const auto modes = Platform::Display::EnumerateDisplayModes();
    // Width, height and depth must all match one listed mode; a near or larger mode does not
    // count.
    return std::find(modes.begin(), modes.end(),
                     Platform::Display::DisplayMode{Width, Height, Depth}) != modes.end();
}

void clsGraphics::Flip() {
    // Needs the display, so it may only be called between a successful Initialise and Terminate.
    if (!display_->Flip(vsync_ ? Platform::Display::DDFLIP_WAIT
                               : Platform::Display::DDFLIP_NOVSYNC)) {
        throw Game::Core::GameError(0, display_->LastError());
    }
}

}  // namespace Game::Graphics
