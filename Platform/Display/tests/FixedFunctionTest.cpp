// The fixed-function details that decide the picture, proven on frames read back from the GL
// driver (llvmpipe under test).
#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Display/Colours.h"
#include "Platform/Display/Matrices.h"
#include "Platform/Display/PixelFormats.h"
#include "testing/BitmapFiles.h"
#include "testing/DisplayTestSupport.h"
#include "testing/TempDir.h"

namespace {

using namespace Platform::Display;

constexpr int kW = 64;
constexpr int kH = 48;
constexpr Color kWhite = 0xFFFFFFFF;

TLVertex Tl(float x, float y, float z, Color c, float u = 0, float v = 0) {
    return TLVertex{x, y, z, 1.0f, c, 0, u, v};
}

// Two clockwise triangles covering (x1, y1)-(x2, y2) on screen.
std::vector<TLVertex> Quad(float x1, float y1, float x2, float y2, float z, Color c) {
    return {Tl(x1, y1, z, c, 0, 0), Tl(x2, y1, z, c, 1, 0), Tl(x1, y2, z, c, 0, 1),
            Tl(x2, y1, z, c, 1, 0), Tl(x2, y2, z, c, 1, 1), Tl(x1, y2, z, c, 0, 1)};
}

// A test starts with a fresh display, so it sees the default render states, and with a scene
// already open on a black picture cleared to depth 1. Draw adds triangles to that scene and Read
// closes it before fetching the pixels. A test that wants to draw after Read has to call
// BeginScene again.
class FixedFunction : public ::testing::Test {
protected:
    void SetUp() override {
        bool ok = false;
        open_ = Testing::Open(kW, kH, 32, &ok);
        ASSERT_TRUE(ok);
        ASSERT_TRUE(
            Device().Clear({{0, 0, kW, kH}}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0));
        ASSERT_TRUE(Device().BeginScene());
    }
    Platform::Display::Device& Device() { return *open_.device; }
    Frame Read() {
        EXPECT_TRUE(Device().EndScene());
        return open_.display->ReadBackBuffer();
    }
    void Draw(const std::vector<TLVertex>& v) {
        ASSERT_TRUE(Device().DrawPrimitive(D3DPT_TRIANGLELIST, kFvfTLVertex, v.data(),
                                           static_cast<int>(v.size()), 0))
            << Device().LastError();
    }
    Testing::OpenDisplay open_;
};

TEST_F(FixedFunction, PreTransformedQuadCoversExactlyThePixelsItsCornersName) {
    Draw(Quad(10, 5, 20, 12, 0.5f, kWhite));
    const Frame frame = Read();
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // Left and top edges belong to the quad, right and bottom do not: columns 10 to 19 and
            // rows 5 to 11, 70 pixels in all. Two quads sharing an edge therefore neither overlap
            // nor leave a gap.
            const bool inside = x >= 10 && x < 20 && y >= 5 && y < 12;
            ASSERT_EQ(frame.At(x, y), inside ? 0xFFFFFFu : 0u) << x << "," << y;
        }
    }
}

TEST_F(FixedFunction, VertexOnAPixelCentreColoursThatPixel) {
    // A thin triangle whose corners sit on the centres of pixels (30,20), (31,20), (30,21)
    // has only pixel (30,20) inside it by the top-left rule.
    Draw({Tl(30, 20, 0.5f, kWhite), Tl(31, 20, 0.5f, kWhite), Tl(30, 21, 0.5f, kWhite)});
    const Frame frame = Read();
    int lit = 0;
    for (auto p : frame.pixels) lit += p != 0;
    EXPECT_EQ(lit, 1);
    EXPECT_EQ(frame.At(30, 20), 0xFFFFFFu);
}

TEST_F(FixedFunction, CounterClockwiseTrianglesAreCulledByDefault) {
    struct Case {
        std::uint32_t cull;  // 0: leave the default
        bool clockwiseDrawn;
        bool counterClockwiseDrawn;
    };
    // The default case has to come first, since a cull mode once set stays for the following
    // rounds. 0 can mark it because D3DCULL_NONE is 1.
    const Case cases[] = {{0, true, false},
                          {D3DCULL_NONE, true, true},
                          {D3DCULL_CW, false, true},
                          {D3DCULL_CCW, true, false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Device().Clear({{0, 0, kW, kH}}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1, 0));
        if (c.cull != 0) {
            ASSERT_TRUE(Device().SetRenderState(D3DRENDERSTATE_CULLMODE, c.cull));
        }
        // Going right and then down is clockwise with y growing downwards; the next triangle goes
        // down first and is counter-clockwise. They lie apart, so (5, 5) and (33, 5) tell about
        // one triangle each.
        Draw({Tl(2, 2, 0.5f, kWhite), Tl(20, 2, 0.5f, kWhite), Tl(2, 20, 0.5f, kWhite)});
        Draw({Tl(30, 2, 0.5f, kWhite), Tl(30, 20, 0.5f, kWhite), Tl(48, 2, 0.5f, kWhite)});
        const Frame frame = Read();
        EXPECT_EQ(frame.At(5, 5) != 0, c.clockwiseDrawn) << c.cull;
        EXPECT_EQ(frame.At(33, 5) != 0, c.counterClockwiseDrawn) << c.cull;
        ASSERT_TRUE(Device().BeginScene());
    }
}

TEST_F(FixedFunction, DepthTestIsLessOrEqualSoEqualDepthsDrawInOrder) {
    Draw(Quad(0, 0, 32, 48, 0.2f, 0xFFFF0000));   // near, red
    Draw(Quad(0, 0, 32, 48, 0.8f, 0xFF00FF00));   // farther, green: hidden
    // The buffer was cleared to 1.0, so a strict less-than test would show neither this quad nor
    // the next.
    Draw(Quad(32, 0, 64, 48, 1.0f, 0xFF0000FF));  // at the cleared depth: drawn
    Draw(Quad(32, 0, 64, 48, 1.0f, 0xFFFFFF00));  // same depth again: drawn over it
    const Frame frame = Read();
    EXPECT_EQ(frame.At(10, 10), 0xFF0000u);
    EXPECT_EQ(frame.At(40, 10), 0xFFFF00u);
}

TEST_F(FixedFunction, ZDisabledDrawsRegardlessOfDepth) {
    ASSERT_TRUE(Device().SetRenderState(D3DRENDERSTATE_ZENABLE, D3DZB_FALSE));
    // The farther green quad comes second and wins by order alone. With the depth test on, red at
    // 0.2 would stay.
    Draw(Quad(0, 0, 64, 48, 0.2f, 0xFFFF0000));
    Draw(Quad(0, 0, 64, 48, 0.8f, 0xFF00FF00));
    EXPECT_EQ(Read().At(10, 10), 0x00FF00u);
}

TEST_F(FixedFunction, ColourKeyedTexelsAreNotDrawn) {
    Testing::TempDir dir;
    // 2 x 2 bitmap: magenta, white / black, red.
    ASSERT_TRUE(
        Testing::WriteBitmap(dir / "key.bmp", 2, 2, {0xFF00FF, 0xFFFFFF, 0x000000, 0xFF0000}));
    struct Case {
        std::uint32_t keyMode;  // 0 none, 1 black, 2 magenta
        std::uint32_t expected[4];
    };
    const std::uint32_t bg = 0x2040A0;
    const Case cases[] = {
        {0, {0xFF00FF, 0xFFFFFF, 0x000000, 0xFF0000}},
        {1, {0xFF00FF, 0xFFFFFF, bg, 0xFF0000}},
        {2, {bg, 0xFFFFFF, 0x000000, 0xFF0000}},
    };
    for (const auto& c : cases) {
        TextureDescription description;
        description.format = Rgb565();
        auto texture = open_.display->CreateSurfaceFromFile(dir / "key.bmp", description);
        ASSERT_NE(texture, nullptr) << open_.display->LastError();
        EXPECT_EQ(texture->Width(), 2);
        if (c.keyMode == 1) {
            ASSERT_TRUE(texture->SetColorKey(DDCKEY_SRCBLT, 0));
        }
        if (c.keyMode == 2) {
            const auto& f = texture->Format();
            // The key is compared in the texture's own format: 0xF800 + 0x001F = 0xF81F is magenta
            // in 5-6-5. Black is 0 there as well as in RGB, which is why mode 1 needs no masks.
            ASSERT_TRUE(texture->SetColorKey(DDCKEY_SRCBLT, f.redMask + f.blueMask));
        }
        ASSERT_TRUE(Device().Clear({{0, 0, kW, kH}}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER,
                                   0xFF000000 | bg, 1, 0));
        // Stays on in all three rounds; in the first the texture has no key, and then no texel may
        // be left out.
        ASSERT_TRUE(Device().SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, 1));
        ASSERT_TRUE(Device().SetTexture(0, texture));
        // Two texels across 32 pixels give 16 pixels to a texel. The samples at 8 and 24 fall on
        // texel centres, where filtering would not mix in a neighbour. White diffuse leaves the
        // texel colours as they are.
        Draw(Quad(0, 0, 32, 32, 0.5f, kWhite));
        const Frame frame = Read();
        EXPECT_EQ(frame.At(8, 8), c.expected[0]) << c.keyMode;
        EXPECT_EQ(frame.At(24, 8), c.expected[1]) << c.keyMode;
        EXPECT_EQ(frame.At(8, 24), c.expected[2]) << c.keyMode;
        EXPECT_EQ(frame.At(24, 24), c.expected[3]) << c.keyMode;
        ASSERT_TRUE(Device().BeginScene());
    }
}

TEST_F(FixedFunction, DiffuseModulatesTheTextureAndNoTextureDrawsDiffuseAlone) {
    Testing::TempDir dir;
    ASSERT_TRUE(Testing::WriteBitmap(dir / "grey.bmp", 1, 1, {0x808080}));
    TextureDescription description;
    description.format = Xrgb8888();
    auto texture = open_.display->CreateSurfaceFromFile(dir / "grey.bmp", description);
    ASSERT_NE(texture, nullptr);
    ASSERT_TRUE(Device().SetTexture(0, texture));
    Draw(Quad(0, 0, 32, 48, 0.5f, 0xFFFF8000));
    ASSERT_TRUE(Device().SetTexture(0, nullptr));
    Draw(Quad(32, 0, 64, 48, 0.5f, 0xFF336699));
    const Frame frame = Read();
    // Channels multiply as fractions of 255: 255 * 128 / 255 = 128 (0x80), 128 * 128 / 255 = 64
    // (0x40), and 0 stays 0. Without a texture the diffuse colour arrives unchanged.
    EXPECT_EQ(frame.At(10, 10), 0x804000u);
    EXPECT_EQ(frame.At(40, 10), 0x336699u);
}

TEST_F(FixedFunction, LinearVertexFogDarkensWithDistanceButNotPreTransformedVertices) {
    const float pi = static_cast<float>(4.0 * std::atan(1.0));
    ASSERT_TRUE(Device().SetTransform(D3DTRANSFORMSTATE_PROJECTION,
                                      ProjectionMatrix(0.1f, 300.0f, pi / 2)));
    ASSERT_TRUE(Device().SetRenderState(D3DRENDERSTATE_LIGHTING, 0));
    ASSERT_TRUE(Device().SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE));
    ASSERT_TRUE(Device().SetRenderState(D3DRENDERSTATE_FOGCOLOR, 0));
    ASSERT_TRUE(Device().SetRenderState(D3DRENDERSTATE_FOGVERTEXMODE, D3DFOG_LINEAR));
    ASSERT_TRUE(Device().SetRenderStateFloat(D3DRENDERSTATE_FOGSTART, 0.0f));
    ASSERT_TRUE(Device().SetRenderStateFloat(D3DRENDERSTATE_FOGEND, 15.0f));
    ASSERT_TRUE(Device().SetRenderState(D3DRENDERSTATE_FOGENABLE, 1));
    // A white wall filling the view at distance z, drawn as a strip of lit vertices.
    const auto wall = [&](float z) {
        // The corners lie at twice the distance to either side, wider than the 90 degree view, so
        // the centre pixel is covered at all four distances.
        const LVertex v[4] = {{-z * 2, z * 2, z, 0, kWhite, 0, 0, 0},
                              {z * 2, z * 2, z, 0, kWhite, 0, 1, 0},
                              {-z * 2, -z * 2, z, 0, kWhite, 0, 0, 1},
                              {z * 2, -z * 2, z, 0, kWhite, 0, 1, 1}};
        EXPECT_TRUE(Device().DrawPrimitive(D3DPT_TRIANGLESTRIP, kFvfLVertex, v, 4, 0))
            << Device().LastError();
    };
    std::vector<int> levels;
    for (float z : {3.0f, 7.5f, 12.0f, 20.0f}) {
        // The ground is pure blue, so a wall that failed to draw is not mistaken for one fogged to
        // black: green would be 0 in both, but blue would be 255.
        ASSERT_TRUE(
            Device().Clear({{0, 0, kW, kH}}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FF, 1, 0));
        wall(z);
        const Frame frame = Read();
        levels.push_back(static_cast<int>((frame.At(kW / 2, kH / 2) >> 8) & 0xFF));
        EXPECT_EQ(frame.At(kW / 2, kH / 2) & 0xFF, static_cast<std::uint32_t>(levels.back()))
            << "fog is grey on white";
        // Linear fog leaves (end - z) / (end - start) of the white: z = 3 gives 0.8 or level 204,
        // 7.5 gives 127.5, 12 gives 51, and 20 lies past the end and clamps to 0.
        const float expected = 255.0f * std::clamp((15.0f - z) / 15.0f, 0.0f, 1.0f);
        EXPECT_NEAR(levels.back(), expected, 2.0) << z;
        ASSERT_TRUE(Device().BeginScene());
    }
    EXPECT_GT(levels[0], levels[1]);
    EXPECT_GT(levels[1], levels[2]);
    EXPECT_EQ(levels[3], 0);

    // Fog is still enabled here; pre-transformed vertices must come out white all the same. Depth
    // 0 puts the quad in front of the last wall.
    Draw(Quad(0, 0, 64, 48, 0.0f, kWhite));
    EXPECT_EQ(Read().At(10, 10), 0xFFFFFFu);
}

TEST_F(FixedFunction, BlendOneInvDestColor) {
    // The grey has to be in the target before the blended draw, because the destination factor is
    // taken from it. Depth was cleared in SetUp and is still 1.
    ASSERT_TRUE(Device().Clear({{0, 0, kW, kH}}, D3DCLEAR_TARGET, 0xFF404040, 1, 0));
    ASSERT_TRUE(Device().SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE));
    ASSERT_TRUE(Device().SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVDESTCOLOR));
    ASSERT_TRUE(Device().SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1));
    Draw(Quad(0, 0, 64, 48, 0.5f, 0xFF202020));
    // 0x20 + 0x40 * (1 - 0x40 / 255) = 32 + 64 * 0.749 = 79.9
    const std::uint32_t p = Read().At(5, 5);
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 80, 1);
}

TEST_F(FixedFunction, IndexedListDrawsTheIndexedTriangles) {
    const TLVertex v[4] = {Tl(0, 0, 0.5f, kWhite), Tl(32, 0, 0.5f, kWhite), Tl(0, 32, 0.5f, kWhite),
                           Tl(32, 32, 0.5f, kWhite)};
    // Two clockwise triangles share the edge between vertices 1 and 2. Pixel (30, 30) lies in the
    // second, so it is lit only if the fourth vertex was used.
    const std::uint16_t indices[] = {0, 1, 2, 1, 3, 2};
    ASSERT_TRUE(
        Device().DrawIndexedPrimitive(D3DPT_TRIANGLELIST, kFvfTLVertex, v, 4, indices, 6, 0))
        << Device().LastError();
    // Index 9 points past the four vertices. The call has to be refused without spoiling the
    // frame, which is read afterwards.
    const std::uint16_t bad[] = {0, 1, 9};
    EXPECT_FALSE(Device().DrawIndexedPrimitive(D3DPT_TRIANGLELIST, kFvfTLVertex, v, 4, bad, 3, 0));
    const Frame frame = Read();
    EXPECT_EQ(frame.At(30, 30), 0xFFFFFFu);
    EXPECT_EQ(frame.At(40, 30), 0u);
}

TEST_F(FixedFunction, PlainVerticesAreWhiteUnlitAndTakeTheMaterialWhenLit) {
    const float pi = static_cast<float>(4.0 * std::atan(1.0));
    ASSERT_TRUE(Device().SetTransform(D3DTRANSFORMSTATE_PROJECTION,
                                      ProjectionMatrix(0.1f, 300.0f, pi / 2)));
    ASSERT_TRUE(Device().SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE));
    // A square 2 units ahead, covering the middle of the view, as an indexed list.
    const Vertex v[4] = {{-1, 1, 2, 0, 0, -1, 0, 0},
                         {1, 1, 2, 0, 0, -1, 1, 0},
                         {-1, -1, 2, 0, 0, -1, 0, 1},
                         {1, -1, 2, 0, 0, -1, 1, 1}};
    const std::uint16_t indices[] = {0, 1, 2, 1, 3, 2};
    ASSERT_TRUE(Device().SetRenderState(D3DRENDERSTATE_LIGHTING, 0));
    ASSERT_TRUE(Device().DrawIndexedPrimitive(D3DPT_TRIANGLELIST, kFvfVertex, v, 4, indices, 6, 0));
    Frame frame = Read();
    // At distance 2 a 90 degree view reaches 2 units from the middle, so the square, 1 unit to
    // either side, covers the centre and leaves the corner pixel (1, 1) black.
    EXPECT_EQ(frame.At(kW / 2, kH / 2), 0xFFFFFFu);
    EXPECT_EQ(frame.At(1, 1), 0u);

    // There is no clear in between: the second draw has the same depth as the first and passes the
    // less-or-equal test, so it replaces the white.
    ASSERT_TRUE(Device().BeginScene());
    ASSERT_TRUE(Device().SetRenderState(D3DRENDERSTATE_LIGHTING, 1));
    Material material;
    // Without lights the emissive term is what shows: 0.5 * 255 = 127.5 in green, allowed to round
    // either way. Red and blue must be 0.
    material.emissive = {0.0f, 0.5f, 0.0f, 1.0f};
    material.diffuse.a = 1.0f;
    ASSERT_TRUE(Device().SetMaterial(material));
    ASSERT_TRUE(Device().DrawIndexedPrimitive(D3DPT_TRIANGLELIST, kFvfVertex, v, 4, indices, 6, 0));
    frame = Read();
    EXPECT_NEAR(static_cast<int>((frame.At(kW / 2, kH / 2) >> 8) & 0xFF), 128, 1);
    EXPECT_EQ(frame.At(kW / 2, kH / 2) & 0xFF00FF, 0u);
}

TEST_F(FixedFunction, FlatShadingTakesTheFirstVertexColour) {
    ASSERT_TRUE(Device().SetRenderState(D3DRENDERSTATE_SHADEMODE, D3DSHADE_FLAT));
    // OpenGL by default takes a flat colour from the last vertex, Direct3D from the first. The
    // three corners differ in colour, so a blue result would show the wrong choice.
    Draw({Tl(0, 0, 0.5f, 0xFFFF0000), Tl(64, 0, 0.5f, 0xFF00FF00), Tl(0, 48, 0.5f, 0xFF0000FF)});
    const Frame frame = Read();
    EXPECT_EQ(frame.At(5, 5), 0xFF0000u);
    EXPECT_EQ(frame.At(30, 10), 0xFF0000u);
}

TEST_F(FixedFunction, StateSetBetweenDrawsHoldsAcrossTextAndTextureChanges) {
    Testing::TempDir dir;
    ASSERT_TRUE(Testing::WriteBitmap(dir / "red.bmp", 1, 1, {0xFF0000}));
    ASSERT_TRUE(Testing::WriteBitmap(dir / "keyed.bmp", 1, 1, {0xFF00FF}));
    TextureDescription description;
    description.format = Rgb565();
    auto red = open_.display->CreateSurfaceFromFile(dir / "red.bmp", description);
    auto keyed = open_.display->CreateSurfaceFromFile(dir / "keyed.bmp", description);
    ASSERT_TRUE(red && keyed);
    // Magenta in 5-6-5. The single texel matches it, so the whole second quad is left out and (24,
    // 5) stays black.
    ASSERT_TRUE(keyed->SetColorKey(DDCKEY_SRCBLT, 0xF81F));
    ASSERT_TRUE(Device().SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, 1));
    // Texture, keyed texture, no texture, then text, then the first texture again.
    ASSERT_TRUE(Device().SetTexture(0, red));
    Draw(Quad(0, 0, 16, 48, 0.5f, kWhite));
    ASSERT_TRUE(Device().SetTexture(0, keyed));
    Draw(Quad(16, 0, 32, 48, 0.5f, kWhite));
    ASSERT_TRUE(Device().SetTexture(0, nullptr));
    Draw(Quad(32, 0, 48, 48, 0.5f, 0xFF00FF00));
    // The text is drawn between two scenes here, and from row 30 down, so it does not touch the
    // pixels sampled in row 5. The last quad shows whether textured drawing still works after it.
    ASSERT_TRUE(Device().EndScene());
    open_.display->SetForeColor(0xFFFFFF);
    ASSERT_TRUE(open_.display->DrawText(0, 30, "x"));
    ASSERT_TRUE(Device().BeginScene());
    ASSERT_TRUE(Device().SetTexture(0, red));
    Draw(Quad(48, 0, 64, 48, 0.5f, kWhite));
    const Frame frame = Read();
    EXPECT_EQ(frame.At(8, 5), 0xFF0000u);
    EXPECT_EQ(frame.At(24, 5), 0u);
    EXPECT_EQ(frame.At(40, 5), 0x00FF00u);
    EXPECT_EQ(frame.At(56, 5), 0xFF0000u);
}

TEST(FixedFunction16, SixteenBitTargetQuantisesColour) {
    bool ok = false;
    auto open = Testing::Open(kW, kH, 16, &ok);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(open.device->Clear({{0, 0, kW, kH}}, D3DCLEAR_TARGET, 0xFF123456, 1, 0));
    const std::uint32_t p = open.display->ReadBackBuffer().At(3, 3);
    const int r = static_cast<int>((p >> 16) & 0xFF), g = static_cast<int>((p >> 8) & 0xFF),
              b = static_cast<int>(p & 0xFF);
    // Every channel is one of the levels 5 (red, blue) or 6 (green) bits can hold.
    const auto representable = [](int v, int bits) {
        // Rounds the value to the nearest level and expands it back, accepting either rounding of
        // the expansion and 1 of slack. In 5 bits 0x56 (86) gives level 10, which expands to 82 or
        // 83, so a blue that was not rounded would be refused.
        const int levels = (1 << bits) - 1;
        const int q = static_cast<int>(std::lrint(v * levels / 255.0));
        return std::abs(q * 255 / levels - v) <= 1 ||
               std::abs((q * 255 + levels - 1) / levels - v) <= 1;
    };
    EXPECT_TRUE(representable(r, 5)) << r;
    EXPECT_TRUE(representable(g, 6)) << g;
    EXPECT_TRUE(representable(b, 5)) << b;
    EXPECT_NE(p, 0x123456u);
    // The tolerances are about one step between levels: 255 / 31 = 8.2 for red and blue, 255 / 63
    // = 4.05 for green.
    EXPECT_NEAR(r, 0x12, 8);
    EXPECT_NEAR(g, 0x34, 4);
    EXPECT_NEAR(b, 0x56, 8);
}

// ---- The plain vertex format with a normal (274), as mesh objects draw it: indexed lists,
// the material, fill and shade modes.

// With every transform the identity, positions are clip coordinates: the square below
// covers pixels 16..47 across and 12..35 down, its corners clockwise on screen.
const Vertex kSquare[4] = {
    {-0.5f, 0.5f, 0.5f, 0, 0, -1, 0, 0},
    {0.5f, 0.5f, 0.5f, 0, 0, -1, 1, 0},
    {0.5f, -0.5f, 0.5f, 0, 0, -1, 1, 1},
    {-0.5f, -0.5f, 0.5f, 0, 0, -1, 0, 1},
};
// Both triangles start at corner 0, which puts the shared diagonal between top left and bottom
// right. The fill mode test picks its inner pixel clear of that line: in column 24 the diagonal is
// near row 18, the sample in row 30.
const std::uint16_t kFan[6] = {0, 1, 2, 0, 2, 3};

// The terms have colours of their own, so the channels of a result tell which term reached the
// picture: diffuse is red, ambient blue, specular green, and emissive a quarter red with half
// green.
Material RedMaterial() {
    Material m;
    m.diffuse = {1, 0, 0, 1};
    m.ambient = {0, 0, 1, 1};
    m.specular = {0, 1, 0, 1};
    m.emissive = {0.25f, 0.5f, 0, 1};
    m.power = 8;
    return m;
}

void DrawSquare(Platform::Display::Device& device) {
    ASSERT_TRUE(device.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, kFvfVertex, kSquare, 4, kFan, 6, 0))
        << device.LastError();
}

int LitPixels(const Frame& frame) {
    int lit = 0;
    for (auto p : frame.pixels) lit += p != 0;
    return lit;
}

TEST_F(FixedFunction, WithLightingOffTheMaterialDoesNotColourThePlainVertices) {
    Testing::TempDir dir;
    ASSERT_TRUE(Testing::WriteBitmap(dir / "grey.bmp", 1, 1, {0x808080}));
    TextureDescription description;  // no pixel format: the back buffer's
    auto texture = open_.display->CreateSurfaceFromFile(dir / "grey.bmp", description);
    ASSERT_NE(texture, nullptr) << open_.display->LastError();
    EXPECT_EQ(texture->Format(), Xrgb8888());

    ASSERT_TRUE(Device().SetRenderState(D3DRENDERSTATE_LIGHTING, 0));
    ASSERT_TRUE(Device().SetMaterial(RedMaterial()));
    DrawSquare(Device());
    Frame frame = Read();
    EXPECT_EQ(frame.At(20, 15), 0xFFFFFFu);  // no colour in the layout: white
    EXPECT_EQ(frame.At(5, 5), 0u);
    EXPECT_EQ(LitPixels(frame), 32 * 24);

    // Drawn over the white square without a clear, which works because equal depths pass. Grey
    // times white is the texture's own 0x808080.
    ASSERT_TRUE(Device().BeginScene());
    ASSERT_TRUE(Device().SetTexture(0, texture));
    DrawSquare(Device());
    EXPECT_EQ(Read().At(40, 30), 0x808080u);  // the texture alone
}

TEST_F(FixedFunction, WithLightingOnAndNoLightsTheMaterialGivesEmissivePlusAmbient) {
    // D3DRENDERSTATE_LIGHTING is not set here, so it has to be on from the opening. With no
    // lights, the red diffuse and green specular terms must add nothing.
    ASSERT_TRUE(Device().SetRenderState(D3DRENDERSTATE_AMBIENT, 0xFF000080));
    ASSERT_TRUE(Device().SetMaterial(RedMaterial()));
    DrawSquare(Device());
    // red 0.25, green 0.5, blue 1.0 x 128/255
    const std::uint32_t p = Read().At(30, 20);
    EXPECT_NEAR(static_cast<int>(p >> 16), 64, 1);
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 128, 1);
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 128, 1);
}

TEST_F(FixedFunction, FillModeDrawsTheWholeTriangleItsEdgesOrItsCorners) {
    struct Case {
        std::uint32_t fill;
        bool centreLit;
        int minLit, maxLit;
    };
    // Wireframe: the four sides and the fan's diagonal, one pixel wide. Point: the four
    // corners, one pixel each.
    const Case cases[] = {{D3DFILL_SOLID, true, 32 * 24, 32 * 24},
                          {D3DFILL_WIREFRAME, false, 2 * (32 + 24) - 4, 2 * (32 + 24) + 40},
                          {D3DFILL_POINT, false, 1, 4}};
    ASSERT_TRUE(Device().SetRenderState(D3DRENDERSTATE_LIGHTING, 0));
    for (const auto& c : cases) {
        ASSERT_TRUE(Device().Clear({{0, 0, kW, kH}}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1, 0));
        ASSERT_TRUE(Device().SetRenderState(D3DRENDERSTATE_FILLMODE, c.fill));
        DrawSquare(Device());
        const Frame frame = Read();
        EXPECT_EQ(frame.At(24, 30) != 0, c.centreLit) << c.fill;  // inside, off the diagonal
        // The outline of 32 x 24 pixels is 2 * (32 + 24) - 4 = 108 with the corners counted once.
        // The upper limit of 152 leaves room for the diagonal, about 32 pixels more, and for a few
        // that depend on how lines are rasterised.
        const int lit = LitPixels(frame);
        EXPECT_GE(lit, c.minLit) << c.fill;
        EXPECT_LE(lit, c.maxLit) << c.fill;
        // Nothing outside the square's own pixels, its edges included.
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                // The square covers columns 16 to 47 and rows 12 to 35; one pixel of margin is
                // allowed, as lines and points on its edge may land on either side.
                if (x < 15 || x > 48 || y < 11 || y > 36) {
                    ASSERT_EQ(frame.At(x, y), 0u) << c.fill;
                }
            }
        }
        ASSERT_TRUE(Device().BeginScene());
    }
}

TEST_F(FixedFunction, FlatShadingTakesTheFirstVertexColourGouraudBlends) {
    // With identity transforms these corners are the top left, top right and bottom left of the
    // picture, so the triangle covers its upper left half.
    const LVertex corners[3] = {{-1, 1, 0.5f, 0, 0xFFFF0000, 0, 0, 0},
                                {1, 1, 0.5f, 0, 0xFF00FF00, 0, 0, 0},
                                {-1, -1, 0.5f, 0, 0xFF0000FF, 0, 0, 0}};
    const std::uint16_t indices[3] = {0, 1, 2};
    struct Case {
        std::uint32_t shade;
        bool uniform;
    };
    ASSERT_TRUE(Device().SetRenderState(D3DRENDERSTATE_LIGHTING, 0));
    for (const Case c : {Case{D3DSHADE_FLAT, true}, Case{D3DSHADE_GOURAUD, false}}) {
        ASSERT_TRUE(Device().Clear({{0, 0, kW, kH}}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1, 0));
        ASSERT_TRUE(Device().SetRenderState(D3DRENDERSTATE_SHADEMODE, c.shade));
        ASSERT_TRUE(Device().DrawIndexedPrimitive(D3DPT_TRIANGLELIST, kFvfLVertex, corners, 3,
                                                  indices, 3, 0))
            << Device().LastError();
        const Frame frame = Read();
        const std::uint32_t nearFirst = frame.At(2, 2), middle = frame.At(20, 15),
                            nearThird = frame.At(2, 40);
        if (c.uniform) {
            EXPECT_EQ(nearFirst, 0xFF0000u);
            EXPECT_EQ(middle, 0xFF0000u);
            EXPECT_EQ(nearThird, 0xFF0000u);
        } else {
            // The colour weights change linearly over the triangle: at (2, 2) red is about 1 -
            // 2/64 - 2/48 = 0.93, or 236, above 0xE0 = 224. At (2, 40) blue is about 40/48 = 0.83,
            // or 212, above 0xC0 = 192.
            EXPECT_GT(nearFirst >> 16, 0xE0u);
            EXPECT_GT(nearThird & 0xFF, 0xC0u);
            EXPECT_NE(middle, 0xFF0000u);
        }
        ASSERT_TRUE(Device().BeginScene());
    }
}

}  // namespace
