// Text drawn frame after frame on one display, as the frame counter is: the same string
// again, a shorter and a longer one, another colour and place, another font. Each frame,
// with device draws before and after the text, is compared pixel for pixel with a fresh
// display that draws the same frame once, the text last.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testing/BitmapFiles.h"
#include "testing/DisplayTestSupport.h"
#include "testing/TempDir.h"

namespace {

using namespace Platform::Display;

constexpr int kW = 128, kH = 64;
constexpr Color kBackground = 0xFF102030;

struct TextFrame {
    const char* text;
    int x;
    int y;
    std::int32_t packedRgb;
    int size;
    bool bold;
};

constexpr std::int32_t kWhite = 255 + 256 * 255 + 65536 * 255;
constexpr std::int32_t kOrange = 255 + 256 * 160;

// In drawing order; the text stays above y = 28, the device draws below it.
const TextFrame kFrames[] = {
    {"FPS: 60", 0, 0, kWhite, 8, false},      {"FPS: 60", 0, 0, kWhite, 8, false},
    {"FPS: 7", 0, 0, kWhite, 8, false},       {"FPS: 1234567", 0, 0, kWhite, 8, false},
    {"FPS: 60", 0, 0, kWhite, 8, false},      {"FPS: 60", 0, 0, kOrange, 8, false},
    {"FPS: 60", 9, 3, kOrange, 8, false},     {"FPS: 60", 0, 0, kWhite, 12, true},
    {"Load Level", 30, 2, kWhite, 12, false}, {"FPS: 60", 0, 0, kWhite, 8, false},
};

TLVertex At(float x, float y, float z, Color c, float u, float v) {
    return {x, y, z, 1, c, 0, u, v};
}

// Draws that lean on state the text changes: a textured, additively blended square in
// front, then (`after`) a square behind it the depth test hides in part, a back-facing
// triangle culling removes and a textured strip that samples the device's texture.
void DeviceDraws(Device& d, bool after) {
    const Color grey = 0xFF808080;
    if (!after) {
        const TLVertex front[6] = {At(4, 32, 0.3f, grey, 0, 0),  At(36, 32, 0.3f, grey, 1, 0),
                                   At(4, 60, 0.3f, grey, 0, 1),  At(36, 32, 0.3f, grey, 1, 0),
                                   At(36, 60, 0.3f, grey, 1, 1), At(4, 60, 0.3f, grey, 0, 1)};
        EXPECT_TRUE(d.DrawPrimitive(D3DPT_TRIANGLELIST, kFvfTLVertex, front, 6, 0))
            << d.LastError();
        return;
    }
    const TLVertex behind[6] = {At(20, 36, 0.6f, grey, 0, 0), At(56, 36, 0.6f, grey, 1, 0),
                                At(20, 62, 0.6f, grey, 0, 1), At(56, 36, 0.6f, grey, 1, 0),
                                At(56, 62, 0.6f, grey, 1, 1), At(20, 62, 0.6f, grey, 0, 1)};
    EXPECT_TRUE(d.DrawPrimitive(D3DPT_TRIANGLELIST, kFvfTLVertex, behind, 6, 0)) << d.LastError();
    const TLVertex backFacing[3] = {At(64, 32, 0.5f, grey, 0, 0), At(64, 60, 0.5f, grey, 0, 1),
                                    At(90, 32, 0.5f, grey, 1, 0)};
    EXPECT_TRUE(d.DrawPrimitive(D3DPT_TRIANGLELIST, kFvfTLVertex, backFacing, 3, 0));
    const TLVertex strip[4] = {At(96, 32, 0.5f, grey, 0, 0), At(124, 32, 0.5f, grey, 1, 0),
                               At(96, 60, 0.5f, grey, 0, 1), At(124, 60, 0.5f, grey, 1, 1)};
    EXPECT_TRUE(d.DrawPrimitive(D3DPT_TRIANGLESTRIP, kFvfTLVertex, strip, 4, 0)) << d.LastError();
}

class TextFrames : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::uint32_t> pixels(64);
        for (std::size_t p = 0; p < pixels.size(); ++p) {
            pixels[p] = static_cast<std::uint32_t>(p * 0x030507 + 0x402000);
        }
        ASSERT_TRUE(Testing::WriteBitmap(dir_ / "tiles.bmp", 8, 8, pixels));
    }
    // Clear, the device's state for the draws, the draws before the text.
    static void BeginFrame(Testing::OpenDisplay& open, const std::shared_ptr<Texture>& texture) {
        Device& d = *open.device;
        EXPECT_TRUE(
            d.Clear({{0, 0, kW, kH}}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBackground, 1, 0));
        EXPECT_TRUE(d.SetRenderState(D3DRENDERSTATE_ZENABLE, D3DZB_TRUE));
        EXPECT_TRUE(d.SetRenderState(D3DRENDERSTATE_ZFUNC, D3DCMP_LESS));
        EXPECT_TRUE(d.SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_CCW));
        EXPECT_TRUE(d.SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1));
        EXPECT_TRUE(d.SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE));
        EXPECT_TRUE(d.SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE));
        EXPECT_TRUE(d.SetTexture(0, texture));
        EXPECT_TRUE(d.BeginScene());
        DeviceDraws(d, false);
    }
    static void Text(Testing::OpenDisplay& open, const TextFrame& frame) {
        open.display->SetFont(FontDescription{"Verdana", frame.size, frame.bold, false});
        open.display->SetForeColor(frame.packedRgb);
        EXPECT_TRUE(open.display->DrawText(frame.x, frame.y, frame.text))
            << open.display->LastError();
    }
    std::shared_ptr<Texture> Tiles(Display& display) {
        auto texture = display.CreateSurfaceFromFile(dir_ / "tiles.bmp", TextureDescription{});
        EXPECT_NE(texture, nullptr) << display.LastError();
        return texture;
    }
    Testing::TempDir dir_;
};

// A display's GL context is current from its opening on, so the fresh displays come after
// the kept one is closed.
TEST_F(TextFrames, EachFrameIsWhatAFreshDisplayDrawsWithTheTextLast) {
    std::vector<Frame> drawn;
    {
        bool ok = false;
        auto kept = Testing::Open(kW, kH, 32, &ok);
        ASSERT_TRUE(ok);
        const auto tiles = Tiles(*kept.display);
        for (const TextFrame& frame : kFrames) {
            BeginFrame(kept, tiles);
            Text(kept, frame);
            DeviceDraws(*kept.device, true);
            EXPECT_TRUE(kept.device->EndScene());
            drawn.push_back(kept.display->ReadBackBuffer());
        }
    }
    for (std::size_t f = 0; f < std::size(kFrames); ++f) {
        const TextFrame& frame = kFrames[f];
        SCOPED_TRACE("frame " + std::to_string(f) + ": " + frame.text);
        bool ok = false;
        auto fresh = Testing::Open(kW, kH, 32, &ok);
        ASSERT_TRUE(ok);
        BeginFrame(fresh, Tiles(*fresh.display));
        DeviceDraws(*fresh.device, true);
        EXPECT_TRUE(fresh.device->EndScene());
        Text(fresh, frame);
        const Frame expected = fresh.display->ReadBackBuffer();

        ASSERT_EQ(drawn[f].pixels.size(), expected.pixels.size());
        int lit = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                ASSERT_EQ(drawn[f].At(x, y), expected.At(x, y)) << x << "," << y;
                if (y < 28 && expected.At(x, y) != (kBackground & 0xFFFFFF)) ++lit;
            }
        }
        EXPECT_GT(lit, 20);
        EXPECT_EQ(expected.At(70, 40), kBackground & 0xFFFFFFu);   // culled
        EXPECT_NE(expected.At(110, 46), kBackground & 0xFFFFFFu);  // the strip
    }
}

// More places than the renderer keeps: each text of the second pass takes over the texture
// of another, of another size, and must still come out as the first pass drew it.
TEST_F(TextFrames, TextsAtMorePlacesThanAreKeptDrawTheSameEveryPass) {
    bool ok = false;
    auto open = Testing::Open(kW, kH, 32, &ok);
    ASSERT_TRUE(ok);
    open.display->SetFont(FontDescription{"Verdana", 7, false, false});
    open.display->SetForeColor(kWhite);
    std::vector<Frame> passes;
    for (int pass = 0; pass < 3; ++pass) {
        ASSERT_TRUE(open.device->Clear({{0, 0, kW, kH}}, D3DCLEAR_TARGET, kBackground, 1, 0));
        for (int i = 0; i < 48; ++i) {
            const std::string text = i % 3 == 0 ? std::to_string(i * 1111) : std::to_string(i);
            ASSERT_TRUE(open.display->DrawText(i % 6 * 21, i / 6 * 8, text))
                << open.display->LastError();
        }
        passes.push_back(open.display->ReadBackBuffer());
    }
    EXPECT_GT(std::count_if(passes[0].pixels.begin(), passes[0].pixels.end(),
                            [](std::uint32_t p) { return p != (kBackground & 0xFFFFFF); }),
              400);
    EXPECT_EQ(passes[1].pixels, passes[0].pixels);
    EXPECT_EQ(passes[2].pixels, passes[0].pixels);
}

}  // namespace
