// Drawing of the plain vertex format with a normal (274) as mesh objects use it: indexed
// lists, the material, fill and shade modes, proven on frames read back from the GL driver.
#include "Display/Matrices.h"
#include "Display/PixelFormats.h"
#include "DisplayTestSupport.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace display;

// At this size a clip coordinate of -0.5 lands exactly on a pixel boundary, (-0.5 + 1) / 2 * 64 =
// 16, so the covered pixel counts are exact. Another size needs new sample points below.
constexpr int kW = 64;
constexpr int kH = 48;

// With every transform the identity, positions are clip coordinates: the square below
// covers pixels 16..47 across and 12..35 down, its corners clockwise on screen.
const Vertex kSquare[4] = {
    {-0.5f, 0.5f, 0.5f, 0, 0, -1, 0, 0},
    {0.5f, 0.5f, 0.5f, 0, 0, -1, 1, 0},
    {0.5f, -0.5f, 0.5f, 0, 0, -1, 1, 1},
    {-0.5f, -0.5f, 0.5f, 0, 0, -1, 0, 1},
};
// Both triangles keep the square's clockwise order, so neither is culled under Direct3D's default
// of removing counter-clockwise faces. They share corners 0 and 2, which puts the diagonal from
// top left to bottom right.
const std::uint16_t kFan[6] = {0, 1, 2, 0, 2, 3};

// Diffuse, ambient and specular each sit in a channel of their own, red, blue and green, so a
// pixel read back shows which terms contributed.
Material RedMaterial() {
    Material m;
    m.diffuse = {1, 0, 0, 1};
    m.ambient = {0, 0, 1, 1};
    m.specular = {0, 1, 0, 1};
    m.emissive = {0.25f, 0.5f, 0, 1};
    m.power = 8;
    return m;
}

class MeshDrawing : public ::testing::Test {
protected:
    // Test bodies start inside an open scene on a black frame with depth 1. A failed assertion
    // here keeps the body from running, so Device() is not reached without a device.
    void SetUp() override {
        bool ok = false;
        open_ = display_test::Open(kW, kH, 32, &ok);
        ASSERT_TRUE(ok);
        ASSERT_TRUE(Device().Clear({{0, 0, kW, kH}}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0));
        ASSERT_TRUE(Device().BeginScene());
    }
    display::Device& Device() { return *open_.device; }
    // A failed assertion leaves only this helper, not the calling test. Render states, material
    // and texture must be set before the call.
    void DrawSquare() {
        ASSERT_TRUE(Device().DrawIndexedPrimitive(D3DPT_TRIANGLELIST, kFvfVertex, kSquare, 4,
                                                  kFan, 6, 0))
            << Device().LastError();
    }
    // Ends the scene before reading the pixels, so a test that draws again must call BeginScene
    // first. The frame is not cleared: later draws land on top of what is there.
    Frame Read() {
        EXPECT_TRUE(Device().EndScene());
        return open_.display->ReadBackBuffer();
    }
    display_test::OpenDisplay open_;
};

// Counts coverage only on a frame cleared to 0, and a pixel drawn in pure black would not count.
int LitPixels(const Frame& frame) {
    int lit = 0;
    for (auto p : frame.pixels) lit += p != 0;
    return lit;
}

TEST_F(MeshDrawing, WithLightingOffTheMaterialDoesNotColourThePlainVertices) {
    testing_support::TempDir dir;
    // A single texel gives the same grey at every texture coordinate, so filtering and addressing
    // cannot affect the result.
    display_test::WriteBitmap(dir / "grey.bmp", 1, 1, {0x808080});
    TextureDescription description;  // no pixel format: the back buffer's
    auto texture = open_.display->CreateSurfaceFromFile(dir / "grey.bmp", description);
    ASSERT_NE(texture, nullptr) << open_.display->LastError();
    EXPECT_EQ(texture->Format(), Xrgb8888());

    ASSERT_TRUE(Device().SetRenderState(D3DRENDERSTATE_LIGHTING, 0));
    ASSERT_TRUE(Device().SetMaterial(RedMaterial()));
    DrawSquare();
    Frame frame = Read();
    EXPECT_EQ(frame.At(20, 15), 0xFFFFFFu);  // no colour in the layout: white
    EXPECT_EQ(frame.At(5, 5), 0u);
    EXPECT_EQ(LitPixels(frame), 32 * 24);

    ASSERT_TRUE(Device().BeginScene());
    // There is no clear in between, so this square meets its own depth of 0.5 in the buffer. It
    // replaces the white one because the default depth comparison, less or equal, lets equal
    // depths pass.
    ASSERT_TRUE(Device().SetTexture(0, texture));
    DrawSquare();
    EXPECT_EQ(Read().At(40, 30), 0x808080u);  // the texture alone
}

TEST_F(MeshDrawing, WithLightingOnAndNoLightsTheMaterialGivesEmissivePlusAmbient) {
    // Lighting is not switched on here; the test relies on it being on by default. The ambient
    // light is blue only, and so is the material's ambient colour.
    ASSERT_TRUE(Device().SetRenderState(D3DRENDERSTATE_AMBIENT, 0xFF000080));
    ASSERT_TRUE(Device().SetMaterial(RedMaterial()));
    DrawSquare();
    // red 0.25, green 0.5, blue 1.0 x 128/255
    const std::uint32_t p = Read().At(30, 20);
    // 0.25 * 255 is 63.75 and 0.5 * 255 is 127.5, so the tolerance of 1 absorbs either rounding.
    // Any diffuse share would push red above this.
    EXPECT_NEAR(static_cast<int>(p >> 16), 64, 1);
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 128, 1);
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 128, 1);
}

TEST_F(MeshDrawing, FillModeDrawsTheWholeTriangleItsEdgesOrItsCorners) {
    struct Case {
        std::uint32_t fill;
        bool centreLit;
        // Bounds, as line and point rasterization may differ by a few pixels. For wireframe the
        // sides give 112 less 4 shared corners, 108 at least; the upper bound of 152 leaves room
        // for a diagonal of about 32.
        int minLit, maxLit;
    };
    // Wireframe: the four sides and the fan's diagonal, one pixel wide. Point: the four
    // corners, one pixel each.
    const Case cases[] = {{D3DFILL_SOLID, true, 32 * 24, 32 * 24},
                          {D3DFILL_WIREFRAME, false, 2 * (32 + 24) - 4, 2 * (32 + 24) + 40},
                          {D3DFILL_POINT, false, 1, 4}};
    ASSERT_TRUE(Device().SetRenderState(D3DRENDERSTATE_LIGHTING, 0));
    for (const auto& c : cases) {
        // Without this clear the 768 pixels of the solid pass would still be lit when the
        // wireframe is counted.
        ASSERT_TRUE(Device().Clear({{0, 0, kW, kH}}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1, 0));
        ASSERT_TRUE(Device().SetRenderState(D3DRENDERSTATE_FILLMODE, c.fill));
        DrawSquare();
        const Frame frame = Read();
        // At x = 24 the diagonal passes near y = 12 + 8 * 24 / 32 = 18, well away from y = 30.
        EXPECT_EQ(frame.At(24, 30) != 0, c.centreLit) << c.fill;  // inside, off the diagonal
        const int lit = LitPixels(frame);
        EXPECT_GE(lit, c.minLit) << c.fill;
        EXPECT_LE(lit, c.maxLit) << c.fill;
        // Nothing outside the square's own pixels, its edges included.
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                // One pixel of slack on each side, since a line or point lying on the boundary may
                // light the pixel just outside it.
                if (x < 15 || x > 48 || y < 11 || y > 36) {
                    ASSERT_EQ(frame.At(x, y), 0u) << c.fill;
                }
            }
        }
        // Read() closed the scene, and the next pass clears and draws again.
        ASSERT_TRUE(Device().BeginScene());
    }
}

TEST_F(MeshDrawing, FlatShadingTakesTheFirstVertexColourGouraudBlends) {
    // Clockwise on screen, covering the upper left half of the frame; all three sample points
    // below lie inside it.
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
            // At (2, 2) the red weight is about 1 - 2.5/64 - 2.5/48 = 0.91, or 232, above 0xE0
            // (224). At (2, 40) the blue weight is about 40.5/48 = 0.84, or 215, above 0xC0 (192).
            EXPECT_GT(nearFirst >> 16, 0xE0u);
            EXPECT_GT(nearThird & 0xFF, 0xC0u);
            EXPECT_NE(middle, 0xFF0000u);
        }
        ASSERT_TRUE(Device().BeginScene());
    }
}

}  // namespace
