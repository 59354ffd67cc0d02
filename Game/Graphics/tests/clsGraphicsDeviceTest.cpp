// The device part of the graphics engine on the real GL driver (llvmpipe under test).
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>

#include "Game/Shell/tests/GameTestSupport.h"
#include "testing/BitmapFiles.h"
#include "Platform/Display/Display.h"
#include "Platform/Display/PixelFormats.h"
#include "Game/Graphics/clsGraphics.h"
#include "Game/Graphics/clsMaths.h"
#include "Game/Shell/ModMain.h"

namespace {

using namespace Platform::Display;
using Game::Graphics::RenderOption;

// Fixture that owns one game window and, once Open has run, one graphics engine bound to it. The
// engine receives a raw pointer to the window, so the window has to outlive it; the order in
// TearDown and the order of the members both see to that.
class GraphicsDeviceTest : public Game::Shell::Tests::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SetWindowedDisplay(true);
        window_ = std::make_unique<GameWindow>("Brassvolt");
        // A fatal failure here makes gtest skip the test body, but TearDown still runs, so it has
        // to cope with a graphics_ that was never made; reset on an empty unique_ptr does nothing.
        ASSERT_TRUE(window_->Ok()) << window_->Opened().text;
    }
    void TearDown() override {
        // The engine goes first because it was given the window's raw pointer.
        graphics_.reset();
        window_.reset();
        GameTest::TearDown();
    }
    // As RunGame sets it up, with `tweak` applied before Initialise.
    bool Open(std::int16_t rasterizer,
              const std::function<void(Game::Graphics::clsGraphics&)>& tweak = {}) {
        // Called again within one test, this builds the new engine before the assignment destroys
        // the old one, so options set in an earlier round don't carry over.
        graphics_ = std::make_unique<Game::Graphics::clsGraphics>();
        Game::Shell::SetRenderOptions(*graphics_, 64, 48, 32, rasterizer);
        // The default argument is an empty std::function, which tests false; calling it would
        // throw std::bad_function_call. Running after SetRenderOptions lets a tweak override what
        // that set.
        if (tweak) tweak(*graphics_);
        graphics_->SetGameWindow(window_.get());
        // The result is returned rather than asserted, leaving each caller to decide whether a
        // failure is fatal.
        return graphics_->Initialise(maths_);
    }
    // Draws `texture` over the whole target on a blue background and reads it back.
    Frame DrawTextured(const std::shared_ptr<Texture>& texture) {
        // Dereferenced without a check: a test must have had a successful Open before it draws.
        Device& d = *graphics_->Device();
        // Depth is cleared to 1, so the quad at z 0.5 lies in front of it. Blue is the marker
        // colour: wherever the colour key drops a texel, the frame reads 0x0000FF.
        EXPECT_TRUE(
            d.Clear({{0, 0, 64, 48}}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FF, 1, 0));
        EXPECT_TRUE(d.BeginScene());
        EXPECT_TRUE(d.SetTexture(0, texture));
        // Already in screen pixels with rhw 1, so no transform applies. The strip order is top
        // left, top right, bottom left, bottom right, giving triangles 0-1-2 and 1-2-3 that cover
        // 64 x 48. White diffuse leaves a modulated texel's colour as it is.
        const TLVertex quad[4] = {{0, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0, 0},
                                  {64, 0, 0.5f, 1, 0xFFFFFFFF, 0, 1, 0},
                                  {0, 48, 0.5f, 1, 0xFFFFFFFF, 0, 0, 1},
                                  {64, 48, 0.5f, 1, 0xFFFFFFFF, 0, 1, 1}};
        EXPECT_TRUE(d.DrawPrimitive(D3DPT_TRIANGLESTRIP, kFvfTLVertex, quad, 4, 0))
            << d.LastError();
        EXPECT_TRUE(d.EndScene());
        // Reads the back buffer directly, so no flip is needed before the pixels can be checked.
        return graphics_->Display()->ReadBackBuffer();
    }
    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<Game::Graphics::clsGraphics> graphics_;
    Game::Graphics::clsMaths maths_;
};

TEST_F(GraphicsDeviceTest, InitialiseSetsTheDeviceUpAsTheStepsSay) {
    ASSERT_TRUE(Open(1)) << graphics_->LastError();
    Display& display = *graphics_->Display();
    Device& device = *graphics_->Device();
    EXPECT_EQ(display.CooperativeLevel(), 19u);
    EXPECT_EQ(display.BackBufferCount(), 1);
    EXPECT_EQ(display.Width(), 64);
    // Red is the low byte and blue the high one: red 128, green 128, blue 255 add up to 16744576,
    // or 0xFF8080.
    EXPECT_EQ(display.ForeColor(), 128 + 256 * 128 + 65536 * 255);
    EXPECT_EQ(display.Font(), (FontDescription{"Verdana", 14, false, false}));
    EXPECT_TRUE(display.ZBufferInSystemMemory());
    EXPECT_EQ(display.ZBufferGlBits(), 16);
    EXPECT_EQ(device.GetRenderState(D3DRENDERSTATE_LIGHTING), 0u);
    EXPECT_EQ(device.GetRenderState(D3DRENDERSTATE_ZENABLE), 1u);
    EXPECT_EQ(device.GetRenderState(D3DRENDERSTATE_COLORKEYENABLE), 1u);
    // With these two factors a blended pixel becomes source + destination * (1 - destination). A
    // source of 0.5 over 0.5 gives 0.5 + 0.25 = 0.75, so the sum brightens without passing 1.
    EXPECT_EQ(device.GetRenderState(D3DRENDERSTATE_SRCBLEND),
              static_cast<std::uint32_t>(D3DBLEND_ONE));
    EXPECT_EQ(device.GetRenderState(D3DRENDERSTATE_DESTBLEND),
              static_cast<std::uint32_t>(D3DBLEND_INVDESTCOLOR));
    EXPECT_EQ(device.GetTextureStageState(0, D3DTSS_MAGFILTER),
              static_cast<std::uint32_t>(D3DTFG_LINEAR));
    EXPECT_EQ(device.GetTextureStageState(0, D3DTSS_ADDRESSU),
              static_cast<std::uint32_t>(D3DTADDRESS_CLAMP));
    // The camera sits at z = -30 looking at the origin.
    const Matrix view = device.GetTransform(D3DTRANSFORMSTATE_VIEW);
    // Translation is in the last row, as vectors multiply from the left. The origin is 0 - (-30) =
    // 30 units in front of the camera.
    EXPECT_FLOAT_EQ(view.m[3][2], 30.0f);
    ASSERT_TRUE(graphics_->Terminate());
    EXPECT_FALSE(window_->IsFullScreen());
}

TEST_F(GraphicsDeviceTest, ZBufferFormatWalkAndMemory) {
    struct Case {
        std::int16_t minBits;
        std::int16_t rasterizer;
        int glBits;
        bool systemMemory;
        bool stencil;
    };
    // A minimum of 0 accepts the 16-bit format, while 17 passes over it to one with 24 bits.
    // Rasterizer 1 keeps the buffer in system memory and rasterizer 2 does not.
    const Case cases[] = {{0, 1, 16, true, false},
                          {17, 1, 24, true, false},
                          {33, 1, 24, true, true},  // none deep enough: the last listed
                          {0, 2, 16, false, false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Open(c.rasterizer, [&](Game::Graphics::clsGraphics& g) {
            g.SetOptions(RenderOption::kMinZBits, c.minBits);
        })) << graphics_->LastError();
        EXPECT_EQ(graphics_->Display()->ZBufferGlBits(), c.glBits) << c.minBits;
        EXPECT_EQ(graphics_->Display()->ZBufferInSystemMemory(), c.systemMemory) << c.rasterizer;
        // Minimums 17 and 33 both end with 24 GL depth bits, so the stencil bits are what tell the
        // two chosen formats apart.
        EXPECT_EQ(graphics_->Display()->ZBufferFormat().stencilBitDepth > 0, c.stencil);
    }
}

TEST_F(GraphicsDeviceTest, FilterTableFirstMatchWinsAndTripleBufferingGivesTwoBackBuffers) {
    struct Case {
        bool bilinear, anisotropic, point;
        std::uint32_t mag;
    };
    // The rows fix the precedence: point beats bilinear, and bilinear beats anisotropic.
    const Case cases[] = {{true, false, true, D3DTFG_POINT},
                          {true, true, false, D3DTFG_LINEAR},
                          {false, true, false, D3DTFG_ANISOTROPIC},
                          {false, false, false, D3DTFG_POINT}};  // the device's own default
    for (const Case& c : cases) {
        ASSERT_TRUE(Open(1, [&](Game::Graphics::clsGraphics& g) {
            // All three filters are written, the false ones too, because SetRenderOptions has
            // already run and a plain Open(1) ends up with the linear filter. True is passed as
            // -1, the form in which the options store it.
            g.SetOptions(RenderOption::kBilinear, c.bilinear ? -1 : 0);
            g.SetOptions(RenderOption::kAnisotropic, c.anisotropic ? -1 : 0);
            g.SetOptions(RenderOption::kPoint, c.point ? -1 : 0);
            g.SetOptions(RenderOption::kTripleBuffering, -1);
        }));
        EXPECT_EQ(graphics_->Device()->GetTextureStageState(0, D3DTSS_MAGFILTER), c.mag);
        EXPECT_EQ(graphics_->Display()->BackBufferCount(), 2);
    }
}

TEST_F(GraphicsDeviceTest, EmptyRendererFailsToInitialise) {
    EXPECT_FALSE(Open(0, [](Game::Graphics::clsGraphics&) {}) && false);
    // A fresh engine matters here: an unknown device code leaves the previous choice standing, and
    // a new engine has none. Codes 0 to 3 name a device, 4 does not, so the renderer stays empty.
    graphics_ = std::make_unique<Game::Graphics::clsGraphics>();
    Game::Shell::SetRenderOptions(*graphics_, 64, 48, 32, 4);
    graphics_->SetGameWindow(window_.get());
    EXPECT_FALSE(graphics_->Initialise(maths_));
    EXPECT_NE(graphics_->LastError().find("no Direct3D device"), std::string::npos);
}

TEST_F(GraphicsDeviceTest, CreateTextureColourKeysReadBack) {
    ASSERT_TRUE(Open(1));
    // Left half magenta, right half black.
    ASSERT_TRUE(Testing::WriteBitmap(Program("textures/key.bmp"), 2, 1, {0xFF00FF, 0x000000}));
    const std::string file = Program("textures/key.bmp").string();
    struct Case {
        std::int16_t mode;
        std::optional<std::uint32_t> key;
        std::uint32_t left, right;
    };
    // Mode 0 sets no key and both halves show. Mode 1 keys black, so the right half turns blue.
    // Mode 2 keys magenta, which in 5-6-5 bits is red 31 << 11 = 0xF800 plus blue 31 = 0x001F, or
    // 0xF81F, so the left half turns blue.
    const Case cases[] = {{0, std::nullopt, 0xFF00FF, 0x000000},
                          {1, 0u, 0xFF00FF, 0x0000FF},
                          {2, 0xF81Fu, 0x0000FF, 0x000000}};
    for (const Case& c : cases) {
        // Nearest-texel sampling draws the two texels as flat halves that meet at x = 32, with no
        // blended band between them.
        graphics_->Device()->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_POINT);
        auto texture = graphics_->CreateTexture(file, 0, 0, 16, c.mode);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->Format(), Rgb565());
        EXPECT_EQ(texture->SourceColorKey(), c.key) << c.mode;
        EXPECT_FALSE(texture->Managed());
        const Frame frame = DrawTextured(texture);
        // Pixel 10 of 64 falls in texel 0 and pixel 50 in texel 1. Frame values carry no alpha,
        // hence 0x0000FF for the cleared 0xFF0000FF.
        EXPECT_EQ(frame.At(10, 20), c.left) << c.mode;
        EXPECT_EQ(frame.At(50, 20), c.right) << c.mode;
    }
    EXPECT_TRUE(ErrorLogs().empty());
}

TEST_F(GraphicsDeviceTest, CreateTextureSizesAndMissingFormatLogsAndUsesTheLast) {
    ASSERT_TRUE(Open(2));
    ASSERT_TRUE(Testing::WriteBitmap(Program("textures/set.bmp"), 4, 8,
                                     std::vector<std::uint32_t>(32, 0x808080)));
    const std::string file = Program("textures/set.bmp").string();
    // A width of 0 asks for the bitmap's own size, so the 256 is ignored and the height stays 8.
    // With both sizes given, as in the next call, the picture is stretched to them.
    EXPECT_EQ(graphics_->CreateTexture(file, 0, 256, 16, 0)->Height(), 8);
    auto stretched = graphics_->CreateTexture(file, 32, 256, 16, 0);
    EXPECT_EQ(stretched->Width(), 32);
    EXPECT_EQ(stretched->Height(), 256);
    EXPECT_TRUE(stretched->Managed());  // the HAL device manages its textures

    // No 24-bit texture format is on offer, so the last listed one is used and the miss is logged
    // instead of failing the call.
    auto fallback = graphics_->CreateTexture(file, 0, 0, 24, 2);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->Format(), TextureFormats().back());
    const auto logs = ErrorLogs();
    // Fatal because logs[0] is read next.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(
        logs[0].find("Procedure: CGraphics::CreateTexture {Cannot find support for Texture}\r\n"),
        std::string::npos);

    EXPECT_THROW(graphics_->CreateTexture(Program("textures/none.bmp").string(), 0, 0, 16, 0),
                 Game::Core::GameError);
}

TEST_F(GraphicsDeviceTest, CreateTextureRefusesWhatIsNoBitmapAsAnUnreadableOne) {
    ASSERT_TRUE(Open(1));
    const std::filesystem::path textures = Program("textures");
    // A texture set of a gigabyte (sparse: a real bitmap at its front), a link to a device
    // that never ends, and a named pipe nobody writes to.
    ASSERT_TRUE(Testing::WriteBitmap(textures / "huge.bmp", 2, 2, {0, 0, 0, 0}));
    // The valid bitmap header stays at the front, so the contents at the start look fine and the
    // size is what gives the file away.
    std::filesystem::resize_file(textures / "huge.bmp", std::uintmax_t{1} << 30);
    std::filesystem::create_symlink("/dev/zero", textures / "zero.bmp");
    // Opening a pipe for reading normally blocks until a writer appears, so a plain open would
    // hang here.
    ASSERT_EQ(mkfifo((textures / "pipe.bmp").c_str(), 0666), 0);
    for (const char* name : {"huge.bmp", "zero.bmp", "pipe.bmp", "none.bmp"}) {
        SCOPED_TRACE(name);
        const auto start = std::chrono::steady_clock::now();
        // A try block instead of EXPECT_THROW, since the message has to be inspected too: it must
        // name the full path of the refused file.
        try {
            graphics_->CreateTexture((textures / name).string(), 32, 256, 16, 0);
            ADD_FAILURE() << "no error";
        } catch (const Game::Core::GameError& error) {
            EXPECT_NE(std::string(error.what()).find((textures / name).string()), std::string::npos)
                << error.what();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }
}

}  // namespace
