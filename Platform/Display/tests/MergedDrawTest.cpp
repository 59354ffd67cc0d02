// Merged draws give the picture the separate draws would: a grid of tiles under ten
// textures (more than one run holds), one of them colour keyed, some tiles untextured,
// compared pixel for pixel with the same tiles drawn one GL call each. A table of scenes
// then makes each reason a run ends happen in the middle of the tiles, another lays
// overlapping tiles over the target's edges (a run drawn in several GL calls), and frames shaped
// like the game's (terrain under seven textures, a quad in the middle) count the copies
// into the layers; frames drawn until the vertex buffer starts again mid-frame keep their picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "testing/BitmapFiles.h"
#include "Platform/Display/GlDevice.h"
#include "Platform/Display/PixelFormats.h"
#include "testing/DisplayTestSupport.h"
#include "testing/TempDir.h"

namespace {

using namespace Platform::Display;

constexpr int kW = 96, kH = 64;

// A size x size texture whose texels depend on t; texel 9 is magenta when `magenta`.
std::shared_ptr<Texture> MakeTexture(Display& display, const std::filesystem::path& dir, int t,
                                     int size, bool magenta) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size * size));
    for (int p = 0; p < size * size; ++p) {
        pixels[static_cast<std::size_t>(p)] =
            static_cast<std::uint32_t>((t * 25 % 256) << 16 | ((p * 4) & 255) << 8 | (p % 8) * 30);
    }
    if (magenta) pixels[9] = 0xFF00FF;
    const auto file = dir / ("t" + std::to_string(t) + ".bmp");
    EXPECT_TRUE(Testing::WriteBitmap(file, size, size, pixels));
    TextureDescription description;
    description.caps = DDSCAPS_TEXTURE;
    auto texture = display.CreateSurfaceFromFile(file, description);
    EXPECT_NE(texture, nullptr) << display.LastError();
    return texture;
}

// Keys out the texture's magenta texels (which uploads it again).
bool KeyMagenta(Texture& texture) {
    const PixelFormat& f = texture.Format();
    return texture.SetColorKey(DDCKEY_SRCBLT, f.redMask + f.blueMask);
}

// Tile n of a 12 x 8 grid of 8 x 8 pixels, as one pre-transformed triangle list.
void DrawTile(Device& d, int n, const std::shared_ptr<Texture>& texture) {
    const float x = 8.0f * static_cast<float>(n / 8), y = 8.0f * static_cast<float>(n % 8);
    const Color c = 0xFF000000u | static_cast<Color>(0x808080 + n * 0x010203);
    const TLVertex v[6] = {{x, y, 0.5f, 1, c, 0, 0, 0},         {x + 8, y, 0.5f, 1, c, 0, 1, 0},
                           {x, y + 8, 0.5f, 1, c, 0, 0, 1},     {x + 8, y, 0.5f, 1, c, 0, 1, 0},
                           {x + 8, y + 8, 0.5f, 1, c, 0, 1, 1}, {x, y + 8, 0.5f, 1, c, 0, 0, 1}};
    EXPECT_TRUE(d.SetTexture(0, texture));
    EXPECT_TRUE(d.DrawPrimitive(D3DPT_TRIANGLELIST, kFvfTLVertex, v, 6, 0)) << d.LastError();
}

// `separate` ends each run after one tile by setting a render state to the value it
// already has.
void EndRunWhenSeparate(Device& d, bool separate) {
    if (separate) {
        EXPECT_TRUE(d.SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, 1));
    }
}

void ExpectSamePicture(const Frame& merged, const Frame& separate) {
    ASSERT_EQ(merged.pixels.size(), separate.pixels.size());
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) ASSERT_EQ(merged.At(x, y), separate.At(x, y)) << x << "," << y;
    }
}

// A display with colour keying on, for a plain or a parameterised test.
template <typename TestBase>
class KeyingDisplay : public TestBase {
protected:
    void SetUp() override {
        bool ok = false;
        open_ = Testing::Open(kW, kH, 32, &ok);
        ASSERT_TRUE(ok);
        ASSERT_TRUE(open_.device->SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, 1));
    }
    Testing::TempDir dir_;
    Testing::OpenDisplay open_;
};

class MergedDraw : public KeyingDisplay<::testing::Test> {
protected:
    void SetUp() override {
        KeyingDisplay::SetUp();
        if (HasFatalFailure()) return;
        for (int t = 0; t < 10; ++t) {
            auto texture = MakeTexture(*open_.display, dir_.Path(), t, 8, t == 3);
            ASSERT_NE(texture, nullptr);
            if (t == 3) KeyMagenta(*texture);  // keyed out
            textures_.push_back(texture);
        }
    }
    // 12 x 8 tiles; every fifth tile untextured.
    Frame DrawTiles(bool separate) {
        Device& d = *open_.device;
        EXPECT_TRUE(
            d.Clear({{0, 0, kW, kH}}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF203040, 1, 0));
        EXPECT_TRUE(d.BeginScene());
        for (int n = 0; n < 96; ++n) {
            DrawTile(d, n, n % 5 == 4 ? nullptr : textures_[static_cast<std::size_t>(n * 7 % 10)]);
            EndRunWhenSeparate(d, separate);
        }
        // A strip ends the run; a read-back inside the scene sees every draw before it.
        const TLVertex strip[4] = {{0, 0, 0.4f, 1, 0xFFFFFFFF, 0, 0, 0},
                                   {8, 0, 0.4f, 1, 0xFFFFFFFF, 0, 1, 0},
                                   {0, 4, 0.4f, 1, 0xFFFFFFFF, 0, 0, 1},
                                   {8, 4, 0.4f, 1, 0xFFFFFFFF, 0, 1, 1}};
        EXPECT_TRUE(d.SetTexture(0, nullptr));
        EXPECT_TRUE(d.DrawPrimitive(D3DPT_TRIANGLESTRIP, kFvfTLVertex, strip, 4, 0));
        const TLVertex last[3] = {{88, 56, 0.3f, 1, 0xFF00FF00, 0, 0, 0},
                                  {96, 56, 0.3f, 1, 0xFF00FF00, 0, 1, 0},
                                  {88, 64, 0.3f, 1, 0xFF00FF00, 0, 0, 1}};
        EXPECT_TRUE(d.DrawPrimitive(D3DPT_TRIANGLELIST, kFvfTLVertex, last, 3, 0));
        const Frame inside = open_.display->ReadBackBuffer();
        EXPECT_TRUE(d.EndScene());
        EXPECT_EQ(inside.pixels, open_.display->ReadBackBuffer().pixels);
        return inside;
    }
    std::vector<std::shared_ptr<Texture>> textures_;
};

TEST_F(MergedDraw, PictureIsTheSameAsOneCallPerDraw) {
    const Frame merged = DrawTiles(false);
    const Frame separate = DrawTiles(true);
    ExpectSamePicture(merged, separate);
    EXPECT_EQ(merged.At(2, 2), 0xFFFFFFu);    // the strip after the run
    EXPECT_EQ(merged.At(89, 57), 0x00FF00u);  // the last triangle
    EXPECT_NE(merged.At(20, 20), 0x203040u);  // a tile, not the background
}

// A scene whose tiles cycle through `textures` textures, every `otherSizeEvery`-th of them
// 16 x 16 instead of 8 x 8 (0: none), and whose texture 0 (with a magenta texel) gets its
// colour key at tile `keyAt` (-1: never), which uploads it again while a run may hold its
// old copy.
struct RunScene {
    const char* label;
    int textures;
    int otherSizeEvery;
    int keyAt;
};

class MergedRuns : public KeyingDisplay<::testing::TestWithParam<RunScene>> {
protected:
    // Every texture is made anew, so both pictures start from unkeyed textures.
    Frame Draw(bool separate) {
        const RunScene& scene = GetParam();
        std::vector<std::shared_ptr<Texture>> textures;
        for (int t = 0; t < scene.textures; ++t) {
            const bool other = scene.otherSizeEvery > 0 && t % scene.otherSizeEvery == 1;
            textures.push_back(MakeTexture(*open_.display, dir_.Path(), t, other ? 16 : 8, t == 0));
        }
        Device& d = *open_.device;
        EXPECT_TRUE(
            d.Clear({{0, 0, kW, kH}}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF203040, 1, 0));
        EXPECT_TRUE(d.BeginScene());
        for (int n = 0; n < 96; ++n) {
            if (n == scene.keyAt) {
                EXPECT_TRUE(KeyMagenta(*textures[0]));
            }
            DrawTile(d, n, textures[static_cast<std::size_t>(n % scene.textures)]);
            EndRunWhenSeparate(d, separate);
        }
        EXPECT_TRUE(d.EndScene());
        return open_.display->ReadBackBuffer();
    }
};

TEST_P(MergedRuns, PictureIsTheSameAsOneCallPerDraw) {
    const Frame merged = Draw(false);
    const Frame separate = Draw(true);
    ExpectSamePicture(merged, separate);
    for (int n = 0; n < 96; ++n) {
        EXPECT_NE(merged.At(n / 8 * 8 + 4, n % 8 * 8 + 4), 0x203040u) << "tile " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(RunEnds, MergedRuns,
                         ::testing::Values(RunScene{"MoreTexturesThanLayers", 23, 0, -1},
                                           RunScene{"TexturesOfTwoSizes", 6, 3, -1},
                                           RunScene{"TextureUploadedAgainMidway", 5, 0, 41},
                                           RunScene{"AllAtOnce", 21, 4, 60}),
                         [](const ::testing::TestParamInfo<RunScene>& info) {
                             return std::string(info.param.label);
                         });

// Tiles of 11 x 11 pixels 8 apart, so that each overlaps the ones drawn before it, laid
// over the target's edges by (dx, dy): in one run, draws wholly inside the target and draws
// across or beyond its edges take turns (every seventh tile lies behind the far plane, which
// counts as outside too), and the picture is still that of one call per draw, in draw order.
// The textures come three tiles at a time, and texture 0 gets its colour key between two
// tiles of one of its turns.
struct EdgeScene {
    const char* label;
    float dx;
    float dy;
};

class MergedAcrossEdges : public KeyingDisplay<::testing::TestWithParam<EdgeScene>> {
protected:
    // Every texture is made anew, so both pictures start from unkeyed textures.
    Frame Draw(bool separate) {
        textures_.clear();
        for (int t = 0; t < 4; ++t) {
            textures_.push_back(MakeTexture(*open_.display, dir_.Path(), t, 8, t == 0));
        }
        Device& d = *open_.device;
        EXPECT_TRUE(
            d.Clear({{0, 0, kW, kH}}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF203040, 1, 0));
        EXPECT_TRUE(d.BeginScene());
        for (int n = 0; n < 96; ++n) {
            const float x = 8.0f * static_cast<float>(n / 8) + GetParam().dx;
            const float y = 8.0f * static_cast<float>(n % 8) + GetParam().dy;
            const float z = n % 7 == 6 ? 1.25f : 0.5f;
            const Color c = 0xFF000000u | static_cast<Color>(0x604020 + n * 0x010305);
            const TLVertex v[6] = {
                {x, y, z, 1, c, 0, 0, 0},           {x + 11, y, z, 1, c, 0, 1, 0},
                {x, y + 11, z, 1, c, 0, 0, 1},      {x + 11, y, z, 1, c, 0, 1, 0},
                {x + 11, y + 11, z, 1, c, 0, 1, 1}, {x, y + 11, z, 1, c, 0, 0, 1}};
            if (n == 37) {
                EXPECT_TRUE(KeyMagenta(*textures_[0]));
            }
            const std::size_t t = static_cast<std::size_t>(n / 3 % 4);
            EXPECT_TRUE(d.SetTexture(0, n % 9 == 8 ? nullptr : textures_[t]));
            EXPECT_TRUE(d.DrawPrimitive(D3DPT_TRIANGLELIST, kFvfTLVertex, v, 6, 0));
            EndRunWhenSeparate(d, separate);
        }
        EXPECT_TRUE(d.EndScene());
        return open_.display->ReadBackBuffer();
    }
    std::vector<std::shared_ptr<Texture>> textures_;
};

TEST_P(MergedAcrossEdges, PictureIsTheSameAsOneCallPerDraw) {
    const Frame merged = Draw(false);
    const Frame separate = Draw(true);
    ExpectSamePicture(merged, separate);
    // Drawn at all: the tiles cover more than half the target in every scene.
    const auto background = std::count(merged.pixels.begin(), merged.pixels.end(), 0x203040u);
    EXPECT_LT(background, kW * kH / 2);
}

INSTANTIATE_TEST_SUITE_P(TargetEdges, MergedAcrossEdges,
                         ::testing::Values(EdgeScene{"OverTheTopAndLeft", -5.5f, -5.5f},
                                           EdgeScene{"OverTheBottomAndRight", 5.25f, 4.75f},
                                           EdgeScene{"AThirdOffTheLeft", -32.0f, 0.0f},
                                           EdgeScene{"OnlyTheLastColumnAndRowOut", 0.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<EdgeScene>& info) {
                             return std::string(info.param.label);
                         });

// How the quad drawn in the middle of each frame reaches the device: as the player's quad
// does (an untextured strip, which ends the run), as a strip of its own texture, or as a
// triangle list of its own texture between two state changes (a merged run of its own).
enum class QuadDraw { UntexturedStrip, TexturedStrip, OwnRun };

struct UploadScene {
    const char* label;
    QuadDraw quad;
    // Distinct textures drawn through merged runs: each is copied into a layer once.
    std::size_t uploads;
};

constexpr int kTerrainTextures = 7;

class LayerUploads : public KeyingDisplay<::testing::TestWithParam<UploadScene>> {
protected:
    void SetUp() override {
        KeyingDisplay::SetUp();
        if (HasFatalFailure()) return;
        for (int t = 0; t <= kTerrainTextures; ++t) {
            textures_.push_back(MakeTexture(*open_.display, dir_.Path(), t, 8, false));
            ASSERT_NE(textures_.back(), nullptr);
        }
    }
    // Frame `frame`: the tiles in patches of the seven textures, moved one column every
    // other frame as the view follows the player, the quad after tile 44.
    void DrawFrame(int frame, std::set<Texture*>* drawn) {
        Device& d = *open_.device;
        EXPECT_TRUE(d.Clear({{0, 0, kW, kH}}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1, 0));
        EXPECT_TRUE(d.BeginScene());
        for (int n = 0; n < 96; ++n) {
            const int t = ((n / 8 + frame / 2) / 2 + n % 8 / 3) % kTerrainTextures;
            DrawTile(d, n, textures_[static_cast<std::size_t>(t)]);
            drawn->insert(textures_[static_cast<std::size_t>(t)].get());
            if (n == 44) DrawQuad(d);
        }
        EXPECT_TRUE(d.EndScene());
    }
    void DrawQuad(Device& d) {
        const std::shared_ptr<Texture>& own = textures_[kTerrainTextures];
        switch (GetParam().quad) {
            case QuadDraw::UntexturedStrip:
            case QuadDraw::TexturedStrip: {
                const TLVertex strip[4] = {{40, 8, 0.5f, 1, 0xFFFFFFFF, 0, 0, 0},
                                           {48, 8, 0.5f, 1, 0xFFFFFFFF, 0, 1, 0},
                                           {40, 24, 0.5f, 1, 0xFFFFFFFF, 0, 0, 1},
                                           {48, 24, 0.5f, 1, 0xFFFFFFFF, 0, 1, 1}};
                EXPECT_TRUE(
                    d.SetTexture(0, GetParam().quad == QuadDraw::TexturedStrip ? own : nullptr));
                EXPECT_TRUE(d.DrawPrimitive(D3DPT_TRIANGLESTRIP, kFvfTLVertex, strip, 4, 0));
                break;
            }
            case QuadDraw::OwnRun:
                EndRunWhenSeparate(d, true);
                DrawTile(d, 44, own);
                EndRunWhenSeparate(d, true);
                break;
        }
    }
    std::vector<std::shared_ptr<Texture>> textures_;
};

TEST_P(LayerUploads, EachTextureIsCopiedOnceHoweverManyFrames) {
    auto* device = dynamic_cast<GlDevice*>(open_.device.get());
    ASSERT_NE(device, nullptr);
    std::set<Texture*> drawn;
    DrawFrame(0, &drawn);
    ASSERT_EQ(drawn.size(), static_cast<std::size_t>(kTerrainTextures));
    const std::size_t afterOne = device->LayerUploadCount();
    for (int frame = 1; frame < 60; ++frame) DrawFrame(frame, &drawn);
    EXPECT_EQ(afterOne, GetParam().uploads);
    EXPECT_EQ(device->LayerUploadCount(), GetParam().uploads);
}

INSTANTIATE_TEST_SUITE_P(
    GameShapedFrames, LayerUploads,
    ::testing::Values(UploadScene{"QuadAsThePlayersStrip", QuadDraw::UntexturedStrip, 7},
                      UploadScene{"QuadAsAStripOfItsOwnTexture", QuadDraw::TexturedStrip, 7},
                      UploadScene{"QuadAsARunOfItsOwn", QuadDraw::OwnRun, 8}),
    [](const ::testing::TestParamInfo<UploadScene>& info) {
        return std::string(info.param.label);
    });

}  // namespace

// Frames of two merged runs around a strip, drawn until the device's vertex buffer has
// started again from its beginning in the middle of a frame: vertices (and their layers)
// written into the buffer's free range must never reach a draw still pending.
class StreamRestart : public MergedDraw, public ::testing::WithParamInterface<int> {
protected:
    Frame DrawFrame(int stripAfter) {
        Device& d = *open_.device;
        EXPECT_TRUE(
            d.Clear({{0, 0, kW, kH}}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF203040, 1, 0));
        EXPECT_TRUE(d.BeginScene());
        for (int n = 0; n < 96; ++n) {
            DrawTile(d, n, n % 5 == 4 ? nullptr : textures_[static_cast<std::size_t>(n * 7 % 10)]);
            if (n == stripAfter) {
                const TLVertex strip[4] = {{40, 8, 0.4f, 1, 0xFFFFFFFF, 0, 0, 0},
                                           {48, 8, 0.4f, 1, 0xFFFFFFFF, 0, 1, 0},
                                           {40, 24, 0.4f, 1, 0xFFFFFFFF, 0, 0, 1},
                                           {48, 24, 0.4f, 1, 0xFFFFFFFF, 0, 1, 1}};
                EXPECT_TRUE(d.SetTexture(0, nullptr));
                EXPECT_TRUE(d.DrawPrimitive(D3DPT_TRIANGLESTRIP, kFvfTLVertex, strip, 4, 0));
            }
        }
        EXPECT_TRUE(d.EndScene());
        return open_.display->ReadBackBuffer();
    }
};

TEST_P(StreamRestart, EveryFrameIsTheFirstOnesPicture) {
    const Frame first = DrawFrame(GetParam());
    EXPECT_EQ(first.At(44, 12), 0xFFFFFFu);
    // 96 tiles of 6 vertices of 32 bytes a frame: the 1 MiB buffer starts again within 60.
    for (int frame = 1; frame < 130; ++frame) {
        const Frame again = DrawFrame(GetParam());
        ExpectSamePicture(again, first);
        if (HasFatalFailure()) FAIL() << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(StripAfterTile, StreamRestart, ::testing::Values(0, 30, 47, 94));
