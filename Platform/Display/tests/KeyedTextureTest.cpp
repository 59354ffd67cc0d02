// Colour-keyed textures under every filter: the key never shows, not even blended into the
// picture's edge, and the picture away from the key is drawn as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Platform/Display/PixelFormats.h"
#include "Platform/Display/Texture.h"
#include "testing/BitmapFiles.h"
#include "testing/DisplayTestSupport.h"
#include "testing/MagentaFringe.h"
#include "testing/TempDir.h"

namespace {

using namespace Platform::Display;

constexpr std::uint32_t kKey = 0xFF00FF;

// 0xRRGGBB as the GL copy's bytes R, G, B, A hold it.
std::uint32_t Rgba(std::uint32_t rgb, std::uint32_t alpha) {
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16) | (alpha << 24);
}

TEST(KeyedTexture, KeyedTexelsTakeTheNearestPictureColourAndStayTransparent) {
    // A 4 x 3 picture of three texels in a magenta frame, in colours both formats hold.
    constexpr std::uint32_t r = 0xFF0000, g = 0x00FF00, b = 0x0000FF;
    const std::vector<std::uint32_t> picture = {kKey, kKey, kKey, kKey,  //
                                                kKey, r,    g,    kKey,  //
                                                kKey, kKey, b,    kKey};
    // Each keyed texel takes the colour of a picture texel nearest to it.
    const std::vector<std::uint32_t> filled = {r, r, g, g,  //
                                               r, r, g, g,  //
                                               r, r, b, b};
    for (const PixelFormat& format : {Rgb565(), Xrgb8888()}) {
        SCOPED_TRACE(format.rgbBitCount);
        std::vector<std::uint32_t> texels;
        for (const std::uint32_t rgb : picture)
            texels.push_back(PackTexel(0xFF000000 | rgb, format));
        TextureDescription description;
        description.format = format;
        std::string error;
        auto texture = Texture::Create(description, 4, 3, texels, nullptr, &error);
        ASSERT_NE(texture, nullptr) << error;
        ASSERT_TRUE(texture->SetColorKey(DDCKEY_SRCBLT, format.redMask + format.blueMask));
        const std::vector<std::uint32_t> rgba = texture->RgbaTexels();
        ASSERT_EQ(rgba.size(), picture.size());
        for (std::size_t i = 0; i < picture.size(); ++i) {
            const std::uint32_t alpha = picture[i] == kKey ? 0 : 255;
            EXPECT_EQ(rgba[i], Rgba(filled[i], alpha)) << "texel " << i;
        }
        // The texels themselves keep the key: it is compared against them.
        EXPECT_EQ(texture->Texels(), texels);
    }
}

// Frames of one picture in a magenta frame, magnified onto the whole target, with the key
// and without it.
class KeyedTextureFrames : public ::testing::TestWithParam<int> {};

TEST_P(KeyedTextureFrames, NoFilterBlendsTheKeyIntoThePicture) {
    constexpr int kW = 96, kH = 96, kSide = 12;
    Testing::TempDir dir;
    // A picture in greens and yellows; the key all round it and in a hole in its middle.
    std::vector<std::uint32_t> pixels(kSide * kSide, kKey);
    for (int y = 2; y < kSide - 2; ++y) {
        for (int x = 2; x < kSide - 2; ++x) {
            const bool hole = x >= 5 && x < 7 && y >= 5 && y < 7;
            if (!hole) {
                pixels[static_cast<std::size_t>(y * kSide + x)] =
                    (static_cast<std::uint32_t>(x * 20) << 16) | 0xC000 |
                    static_cast<std::uint32_t>(y * 8);
            }
        }
    }
    ASSERT_TRUE(Testing::WriteBitmap(dir / "framed.bmp", kSide, kSide, pixels));
    const int depth = GetParam();
    bool ok = false;
    Testing::OpenDisplay open = Testing::Open(kW, kH, depth, &ok);
    ASSERT_TRUE(ok);
    Device& device = *open.device;
    TextureDescription description;
    description.format = depth == 16 ? Rgb565() : Xrgb8888();
    auto keyed = open.display->CreateSurfaceFromFile(dir / "framed.bmp", description);
    auto unkeyed = open.display->CreateSurfaceFromFile(dir / "framed.bmp", description);
    ASSERT_TRUE(keyed && unkeyed) << open.display->LastError();
    ASSERT_TRUE(keyed->SetColorKey(DDCKEY_SRCBLT,
                                   description.format.redMask + description.format.blueMask));
    ASSERT_TRUE(device.SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, 1));
    const TLVertex quad[4] = {{0, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0, 0},
                              {kW, 0, 0.5f, 1, 0xFFFFFFFF, 0, 1, 0},
                              {0, kH, 0.5f, 1, 0xFFFFFFFF, 0, 0, 1},
                              {kW, kH, 0.5f, 1, 0xFFFFFFFF, 0, 1, 1}};
    const auto draw = [&](const std::shared_ptr<Texture>& texture) {
        EXPECT_TRUE(
            device.Clear({{0, 0, kW, kH}}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1, 0));
        EXPECT_TRUE(device.BeginScene());
        EXPECT_TRUE(device.SetTexture(0, texture));
        EXPECT_TRUE(device.DrawPrimitive(D3DPT_TRIANGLESTRIP, kFvfTLVertex, quad, 4, 0))
            << device.LastError();
        EXPECT_TRUE(device.EndScene());
        return open.display->ReadBackBuffer();
    };
    struct Filter {
        const char* name;
        std::uint32_t mag, min;
    };
    for (const Filter& filter : {Filter{"point", D3DTFG_POINT, D3DTFN_POINT},
                                 Filter{"bilinear", D3DTFG_LINEAR, D3DTFN_LINEAR},
                                 Filter{"anisotropic", D3DTFG_ANISOTROPIC, D3DTFN_ANISOTROPIC}}) {
        SCOPED_TRACE(std::string(filter.name) + " at " + std::to_string(depth) + " bits");
        ASSERT_TRUE(device.SetTextureStageState(0, D3DTSS_MAGFILTER, filter.mag));
        ASSERT_TRUE(device.SetTextureStageState(0, D3DTSS_MINFILTER, filter.min));
        const Frame withKey = draw(keyed);
        const Frame without = draw(unkeyed);
        int fringe = 0, background = 0, unchanged = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                fringe += Testing::IsMagentaIsh(withKey.At(x, y)) ? 1 : 0;
                background += withKey.At(x, y) == 0 ? 1 : 0;
                // Where no filter reaches a keyed texel (the texels around the pixel's
                // sample, one more to each side), the keyed picture is the unkeyed one.
                const int tx = (x * kSide) / kW, ty = (y * kSide) / kH;
                bool keyNear = false;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = std::clamp(tx + dx, 0, kSide - 1),
                                  ny = std::clamp(ty + dy, 0, kSide - 1);
                        keyNear =
                            keyNear || pixels[static_cast<std::size_t>(ny * kSide + nx)] == kKey;
                    }
                }
                if (!keyNear) {
                    EXPECT_EQ(withKey.At(x, y), without.At(x, y)) << x << ", " << y;
                    ++unchanged;
                }
            }
        }
        EXPECT_EQ(fringe, 0);
        // The frame and the hole show the background; most of the picture is far from both.
        EXPECT_GT(background, kW * kH / 4);
        EXPECT_GT(unchanged, kW * kH / 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, KeyedTextureFrames, ::testing::Values(16, 32),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "Bits";
                         });

}  // namespace
