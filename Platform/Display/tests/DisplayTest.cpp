/*
 * Checks the display layer from outside: listing devices and modes, opening a display step by
 * step, flipping, loading bitmaps into textures, drawing text, fitting a window and catching the
 * full-screen keys. Tests that need a picture get window, display and device together from
 * Testing::Open, then look at pixels, texels or reported settings. The step-order test builds
 * window and display by hand, because the refusals between the steps are its subject. Environment
 * variables and a pending full-screen request outlive a single call, so the tests that touch them
 * restore or drain them.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "Platform/Display/Enumeration.h"
#include "Platform/Display/PixelFormats.h"
#include "Platform/Display/SdlVideo.h"
#include "testing/BitmapFiles.h"
#include "testing/DisplayTestSupport.h"
#include "testing/TempDir.h"

namespace {

using namespace Platform::Display;

TEST(Enumeration, SoftwareDeviceAlwaysAndModesUpToTheDesktop) {
    const auto devices = EnumerateDevices();
    ASSERT_FALSE(devices.empty());
    EXPECT_EQ(devices.front().name, "RGB Emulation");
    EXPECT_EQ(devices.front().guid, kRgbDevice);
    // Tests run on llvmpipe: no hardware devices.
    EXPECT_EQ(devices.size(), 1u);
    EXPECT_TRUE(IsSoftwareRenderer(AdapterDescription())) << AdapterDescription();
    const auto modes = EnumerateDisplayModes();
    for (int depth : {16, 32}) {
        EXPECT_NE(std::find(modes.begin(), modes.end(), DisplayMode{640, 480, depth}), modes.end());
    }
}

TEST(SdlVideo, ADisplayIsNamedByADriverOrADisplayVariable) {
    const char* const names[] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
    // An optional keeps "was not set" apart from a set value, so the loop at the end can unset
    // again what was missing. The value is copied into a string because setenv may invalidate the
    // pointer that getenv returned.
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i) {
        if (const char* value = std::getenv(names[i])) saved[i] = value;
    }
    const struct {
        const char* driver;
        const char* display;
        const char* wayland;
        bool named;
    } cases[] = {
        {"offscreen", nullptr, nullptr, true},
        {nullptr, ":7", nullptr, true},
        {nullptr, nullptr, "wayland-0", true},
        {nullptr, nullptr, nullptr, false},
        {"", "", "", false},
    };
    for (const auto& c : cases) {
        const char* values[] = {c.driver, c.display, c.wayland};
        for (int i = 0; i < 3; ++i) {
            // A null entry removes the variable, since an inherited DISPLAY would otherwise name a
            // display in the unnamed case. The last argument, 1, makes setenv overwrite what the
            // previous case left.
            if (values[i] == nullptr) {
                unsetenv(names[i]);
            } else {
                setenv(names[i], values[i], 1);
            }
        }
        const Base::Status named = DisplayNamed();
        EXPECT_EQ(named.ok(), c.named) << named.text;
        if (!c.named) {
            EXPECT_EQ(named.code, Base::StatusCode::CannotOpen);
            EXPECT_EQ(named.text, "neither DISPLAY nor WAYLAND_DISPLAY is set");
        }
    }
    // Put back before SdlVideo is built, because SDL picks its driver from SDL_VIDEODRIVER. The
    // loop above has only EXPECT checks, which do not leave the function, so the restore is
    // reached even when a case fails.
    for (int i = 0; i < 3; ++i) {
        if (saved[i]) {
            setenv(names[i], saved[i]->c_str(), 1);
        } else {
            unsetenv(names[i]);
        }
    }
    // The tests ask for SDL's off-screen driver, so being on it is what was wanted.
    SdlVideo video;
    const Base::Status on = OnADisplay(video);
    EXPECT_TRUE(on.ok()) << on.text;
}

TEST(Display, ZBufferFormatDecidesTheDepthBitsAndMemoryIsRecorded) {
    for (int bits : {16, 24}) {
        bool ok = false;
        auto open = Testing::Open(32, 32, 32, &ok, bits);
        ASSERT_TRUE(ok);
        EXPECT_EQ(open.display->ZBufferGlBits(), bits);
        EXPECT_TRUE(open.display->ZBufferInSystemMemory());
        EXPECT_EQ(open.display->ZBufferFormat().zBufferBitDepth, bits);
    }
}

TEST(Display, StepsOutOfOrderOrBadArgumentsFailWithAReason) {
    GameWindow window("Brassvolt");
    ASSERT_TRUE(window.Ok()) << window.Opened().text;
    EXPECT_TRUE(window.Opened().ok());
    EXPECT_TRUE(window.Opened().text.empty());
    Display display;
    // No window has been given yet, so the mode is refused with a reason.
    EXPECT_FALSE(display.SetDisplayMode(640, 480, 16));
    EXPECT_FALSE(display.LastError().empty());
    ASSERT_TRUE(display.SetCooperativeLevel(&window, 19));
    // A depth of 24 is refused although the window is now set. No mode is in force after that, so
    // the flip chain on the next line has to fail too.
    EXPECT_FALSE(display.SetDisplayMode(640, 480, 24));
    EXPECT_FALSE(display.CreateFlipChain(1));
    ASSERT_TRUE(display.SetDisplayMode(64, 48, 16));
    // Three back buffers are refused and two accepted; the refused call must not stop the second
    // try from succeeding.
    EXPECT_FALSE(display.CreateFlipChain(3));
    ASSERT_TRUE(display.CreateFlipChain(2));
    EXPECT_EQ(display.BackBufferCount(), 2);
    EXPECT_EQ(display.CreateDevice(""), nullptr);
    EXPECT_NE(display.LastError().find("no Direct3D device"), std::string::npos);
    EXPECT_NE(display.CreateDevice(kRgbDevice), nullptr);
}

TEST(Display, FlipWaitsForRetraceOnlyWhenAsked) {
    bool ok = false;
    auto open = Testing::Open(32, 32, 32, &ok);
    ASSERT_TRUE(ok);
    // The flag given to the flip sets the swap interval: DDFLIP_WAIT gives 1, DDFLIP_NOVSYNC gives
    // 0. The second flip shows that the earlier setting does not stick.
    ASSERT_TRUE(open.display->Flip(DDFLIP_WAIT));
    EXPECT_EQ(open.display->SwapInterval(), 1);
    ASSERT_TRUE(open.display->Flip(DDFLIP_NOVSYNC));
    EXPECT_EQ(open.display->SwapInterval(), 0);
    ASSERT_TRUE(open.display->RestoreDisplayMode());
}

TEST(Display, TextureFromBitmapTakesItsOwnSizeOrIsStretched) {
    Testing::TempDir dir;
    ASSERT_TRUE(Testing::WriteBitmap(dir / "two.bmp", 2, 1, {0xFF0000, 0x0000FF}));
    bool ok = false;
    auto open = Testing::Open(32, 32, 32, &ok);
    ASSERT_TRUE(ok);
    TextureDescription description;
    description.format = Rgb565();
    auto own = open.display->CreateSurfaceFromFile(dir / "two.bmp", description);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Width(), 2);
    EXPECT_EQ(own->Height(), 1);
    EXPECT_EQ(own->Texels()[0], 0xF800u);
    description.width = 4;
    description.height = 2;
    auto stretched = open.display->CreateSurfaceFromFile(dir / "two.bmp", description);
    ASSERT_NE(stretched, nullptr);
    EXPECT_EQ(stretched->Width(), 4);
    // The 2 x 1 picture doubles both ways: a source texel fills a 2 x 2 block, red on the left and
    // blue (0x001F) on the right. The exact comparison rules out blended texels at the border.
    const std::vector<std::uint32_t> expected = {0xF800, 0xF800, 0x001F, 0x001F,
                                                 0xF800, 0xF800, 0x001F, 0x001F};
    EXPECT_EQ(stretched->Texels(), expected);

    EXPECT_EQ(open.display->CreateSurfaceFromFile(dir / "missing.bmp", description), nullptr);
    EXPECT_NE(open.display->LastError().find("missing.bmp"), std::string::npos);
    Testing::WriteBytes(dir / "bad.bmp", "BM not a bitmap");
    EXPECT_EQ(open.display->CreateSurfaceFromFile(dir / "bad.bmp", description), nullptr);
}

TEST(Display, TextIsDrawnInTheForeColourAtItsPosition) {
    bool ok = false;
    auto open = Testing::Open(160, 60, 32, &ok);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(open.device->Clear({{0, 0, 160, 60}}, D3DCLEAR_TARGET, 0, 1, 0));
    open.display->SetFont(FontDescription{"Verdana", 14, false, false});
    // Red sits in the lowest byte here, whereas frames hold red in the highest: this colour reads
    // back as 0x8080FF.
    open.display->SetForeColor(128 + 256 * 128 + 65536 * 255);  // packed RGB (128, 128, 255)
    ASSERT_TRUE(open.display->DrawText(20, 10, "FPS: 60")) << open.display->LastError();
    const Frame frame = open.display->ReadBackBuffer();
    int lit = 0;
    bool outside = false;
    std::uint32_t brightest = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const std::uint32_t p = frame.At(x, y);
            if (p == 0) continue;
            ++lit;
            if (x < 20 || y < 10) outside = true;
            // Partly covered edge pixels mix with the black ground and come out darker. The pixel
            // with the most blue stands for full coverage and must carry the fore colour
            // unchanged.
            if ((p & 0xFF) > (brightest & 0xFF)) brightest = p;
        }
    }
    EXPECT_GT(lit, 30);
    EXPECT_FALSE(outside);
    EXPECT_EQ(brightest, 0x8080FFu);
}

TEST(GameWindow, AWindowTooLargeForTheScreenKeepsItsShapeInsideIt) {
    const struct {
        int width, height, areaWidth, areaHeight;
        WindowSize fitted;
    } cases[] = {
        {640, 480, 800, 600, {640, 480}},       // fits: its own size
        {800, 600, 800, 600, {800, 600}},       // just fits
        {1024, 768, 800, 600, {800, 600}},      // same shape, smaller
        {1024, 768, 960, 540, {720, 540}},      // the height limits
        {1024, 768, 700, 1000, {700, 525}},     // the width limits
        {1024, 768, 1023, 10000, {1023, 767}},  // rounded down, never past the edge
        {800, 600, 0, 0, {800, 600}},           // no area known: left as it is
    };
    // The smaller of the two ratios scales both sides. For 1024 x 768 in 960 x 540 they are 0.94
    // and 0.70, so the height decides: 540 high and 1024 * 540 / 768 = 720 wide. In an area 1023
    // wide the height comes to 767.25 and is cut to 767.
    for (const auto& c : cases) {
        EXPECT_EQ(FittedWindowSize(c.width, c.height, c.areaWidth, c.areaHeight), c.fitted)
            << c.width << "x" << c.height << " in " << c.areaWidth << "x" << c.areaHeight;
    }
}

// Alt+Enter (either Enter) and F11 ask for the switch once per press; Enter alone, the
// system's repeat and other keys do not.
TEST(SdlVideo, AltEnterAndF11AskForTheFullScreenSwitch) {
    SdlVideo video;
    ASSERT_TRUE(video.Ok()) << video.Error();
    const struct {
        SDL_Scancode key;
        Uint16 mod;
        bool repeat;
        bool toggles;
    } cases[] = {
        {SDL_SCANCODE_RETURN, KMOD_LALT, false, true},
        {SDL_SCANCODE_KP_ENTER, KMOD_RALT, false, true},
        {SDL_SCANCODE_F11, KMOD_NONE, false, true},
        {SDL_SCANCODE_RETURN, KMOD_NONE, false, false},
        {SDL_SCANCODE_RETURN, KMOD_LALT, true, false},
        {SDL_SCANCODE_F10, KMOD_NONE, false, false},
        {SDL_SCANCODE_RETURN, KMOD_LCTRL, false, false},
    };
    // Drains a request left by earlier events, which would otherwise be counted for the first
    // case.
    TakeFullScreenToggle();
    for (const auto& c : cases) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.repeat = c.repeat ? 1 : 0;
        event.key.keysym.scancode = c.key;
        event.key.keysym.mod = c.mod;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        PumpMessages();
        EXPECT_EQ(TakeFullScreenToggle(), c.toggles) << c.key << " mod " << c.mod;
        // Taking the request clears it, so a second call finds none even after a key that toggles.
        EXPECT_FALSE(TakeFullScreenToggle()) << "asked once";
    }
}

}  // namespace
