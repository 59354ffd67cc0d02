// Merged draws give the picture the separate draws would: a grid of tiles under ten
// textures (more than one run holds), one of them colour keyed, some tiles untextured,
// compared pixel for pixel with the same tiles drawn one GL call each.
#include <gtest/gtest.h>

#include <cstdio>

#include "BitmapFiles.h"
#include "Display/PixelFormats.h"
#include "DisplayTestSupport.h"
#include "TempDir.h"

namespace {

using namespace display;

constexpr int kW = 96, kH = 64;

class MergedDraw : public ::testing::Test {
protected:
    void SetUp() override {
        bool ok = false;
        open_ = display_test::Open(kW, kH, 32, &ok);
        ASSERT_TRUE(ok);
        ASSERT_TRUE(open_.device->SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, 1));
        for (int t = 0; t < 10; ++t) {
            std::vector<std::uint32_t> pixels(8 * 8);
            for (int p = 0; p < 64; ++p) {
                pixels[static_cast<std::size_t>(p)] =
                    static_cast<std::uint32_t>((t * 25) << 16 | ((p * 4) & 255) << 8 | (p % 8) * 30);
            }
            if (t == 3) pixels[9] = 0xFF00FF;  // keyed out
            char name[16];
            std::snprintf(name, sizeof name, "t%d.bmp", t);
            const auto file = dir_ / name;
            ASSERT_TRUE(testing_support::WriteBitmap(file, 8, 8, pixels));
            TextureDescription description;
            description.caps = DDSCAPS_TEXTURE;
            auto texture = open_.display->CreateSurfaceFromFile(file, description);
            ASSERT_NE(texture, nullptr) << open_.display->LastError();
            if (t == 3) {
                const PixelFormat& f = texture->Format();
                texture->SetColorKey(DDCKEY_SRCBLT, f.redMask + f.blueMask);
            }
            textures_.push_back(texture);
        }
    }
    // 12 x 8 tiles of 8 x 8 pixels; every fifth tile untextured. `separate` ends each run
    // after one tile by setting a render state to the value it already has.
    Frame DrawTiles(bool separate) {
        Device& d = *open_.device;
        EXPECT_TRUE(d.Clear({{0, 0, kW, kH}}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF203040, 1, 0));
        EXPECT_TRUE(d.BeginScene());
        int n = 0;
        for (int i = 0; i < 12; ++i) {
            for (int j = 0; j < 8; ++j, ++n) {
                const float x = 8.0f * i, y = 8.0f * j;
                const Color c = 0xFF000000u | static_cast<Color>(0x808080 + n * 0x010203);
                const TLVertex v[6] = {{x, y, 0.5f, 1, c, 0, 0, 0},         {x + 8, y, 0.5f, 1, c, 0, 1, 0},
                                       {x, y + 8, 0.5f, 1, c, 0, 0, 1},     {x + 8, y, 0.5f, 1, c, 0, 1, 0},
                                       {x + 8, y + 8, 0.5f, 1, c, 0, 1, 1}, {x, y + 8, 0.5f, 1, c, 0, 0, 1}};
                EXPECT_TRUE(d.SetTexture(0, n % 5 == 4 ? nullptr : textures_[static_cast<std::size_t>(n * 7 % 10)]));
                EXPECT_TRUE(d.DrawPrimitive(D3DPT_TRIANGLELIST, kFvfTLVertex, v, 6, 0)) << d.LastError();
                if (separate) {
                    EXPECT_TRUE(d.SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, 1));
                }
            }
        }
        // A strip ends the run; a read-back inside the scene sees every draw before it.
        const TLVertex strip[4] = {{0, 0, 0.4f, 1, 0xFFFFFFFF, 0, 0, 0}, {8, 0, 0.4f, 1, 0xFFFFFFFF, 0, 1, 0},
                                   {0, 4, 0.4f, 1, 0xFFFFFFFF, 0, 0, 1}, {8, 4, 0.4f, 1, 0xFFFFFFFF, 0, 1, 1}};
        EXPECT_TRUE(d.SetTexture(0, nullptr));
        EXPECT_TRUE(d.DrawPrimitive(D3DPT_TRIANGLESTRIP, kFvfTLVertex, strip, 4, 0));
        const TLVertex last[3] = {{88, 56, 0.3f, 1, 0xFF00FF00, 0, 0, 0}, {96, 56, 0.3f, 1, 0xFF00FF00, 0, 1, 0},
                                  {88, 64, 0.3f, 1, 0xFF00FF00, 0, 0, 1}};
        EXPECT_TRUE(d.DrawPrimitive(D3DPT_TRIANGLELIST, kFvfTLVertex, last, 3, 0));
        const Frame inside = open_.display->ReadBackBuffer();
        EXPECT_TRUE(d.EndScene());
        EXPECT_EQ(inside.pixels, open_.display->ReadBackBuffer().pixels);
        return inside;
    }
    testing_support::TempDir dir_;
    display_test::OpenDisplay open_;
    std::vector<std::shared_ptr<Texture>> textures_;
};

TEST_F(MergedDraw, PictureIsTheSameAsOneCallPerDraw) {
    const Frame merged = DrawTiles(false);
    const Frame separate = DrawTiles(true);
    ASSERT_EQ(merged.pixels.size(), separate.pixels.size());
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) ASSERT_EQ(merged.At(x, y), separate.At(x, y)) << x << "," << y;
    }
    EXPECT_EQ(merged.At(2, 2), 0xFFFFFFu);       // the strip after the run
    EXPECT_EQ(merged.At(89, 57), 0x00FF00u);     // the last triangle
    EXPECT_NE(merged.At(20, 20), 0x203040u);     // a tile, not the background
}

}  // namespace
