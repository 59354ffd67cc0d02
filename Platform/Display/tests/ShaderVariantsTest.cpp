// The device's programs by render state: the ones the game's menu, loading screen and levels
// draw with exist once the device is made; any other is compiled at its first draw and kept.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Platform/Display/GlDevice.h"
#include "Platform/Display/Matrices.h"
#include "Platform/Display/PixelFormats.h"
#include "testing/BitmapFiles.h"
#include "testing/DisplayTestSupport.h"
#include "testing/TempDir.h"

namespace {

using namespace Platform::Display;

constexpr int kW = 32;
constexpr int kH = 32;

// Two clockwise triangles forming an 8 by 8 square with its top left at (x, y). Positions are
// already in pixels, and dividing the offsets by 8 runs the texture once across the square.
std::vector<TLVertex> Quad(float x, float y, Color c) {
    const auto v = [&](float dx, float dy) {
        return TLVertex{x + dx, y + dy, 0.5f, 1.0f, c, 0, dx / 8, dy / 8};
    };
    return {v(0, 0), v(8, 0), v(0, 8), v(8, 0), v(8, 8), v(0, 8)};
}

// Public: the frames' draws below are written as functions of the fixture.
class DeviceVariants : public ::testing::Test {
public:
    void SetUp() override {
        bool ok = false;
        open_ = Testing::Open(kW, kH, 32, &ok);
        ASSERT_TRUE(ok);
        device_ = dynamic_cast<GlDevice*>(open_.device.get());
        ASSERT_NE(device_, nullptr);
        std::vector<std::uint32_t> pixels(64);
        for (std::size_t p = 0; p < pixels.size(); ++p)
            pixels[p] = p % 3 == 0 ? 0xFF00FF : 0x80C040;
        ASSERT_TRUE(Testing::WriteBitmap(dir_ / "tile.bmp", 8, 8, pixels));
        TextureDescription description;
        description.format = Xrgb8888();
        plain_ = open_.display->CreateSurfaceFromFile(dir_ / "tile.bmp", description);
        keyed_ = open_.display->CreateSurfaceFromFile(dir_ / "tile.bmp", description);
        ASSERT_TRUE(plain_ && keyed_);
        ASSERT_TRUE(keyed_->SetColorKey(DDCKEY_SRCBLT, 0xFF00FF));
        // The game keys every draw whose texture has a key.
        ASSERT_TRUE(device_->SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, 1));
    }
    // Draws a frame and returns how many programs it compiled.
    std::size_t CompiledBy(const std::function<void()>& draws) {
        const std::size_t before = device_->CompiledVariants();
        EXPECT_TRUE(device_->Clear({{0, 0, kW, kH}}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1, 0));
        EXPECT_TRUE(device_->BeginScene());
        draws();
        EXPECT_TRUE(device_->EndScene()) << device_->LastError();
        return device_->CompiledVariants() - before;
    }
    void Tl(const std::vector<TLVertex>& v, PrimitiveType type = D3DPT_TRIANGLELIST) {
        EXPECT_TRUE(
            device_->DrawPrimitive(type, kFvfTLVertex, v.data(), static_cast<int>(v.size()), 0))
            << device_->LastError();
    }
    void Strip(const std::shared_ptr<Texture>& texture) {
        EXPECT_TRUE(device_->SetTexture(0, texture));
        const std::vector<TLVertex> q = Quad(4, 4, 0xFFFFFFFF);
        Tl({q[0], q[1], q[2], q[4]}, D3DPT_TRIANGLESTRIP);
    }
    void Tiles(const std::vector<std::shared_ptr<Texture>>& textures) {
        float x = 0;
        for (const auto& texture : textures) {
            EXPECT_TRUE(device_->SetTexture(0, texture));
            Tl(Quad(x, 16, 0xFFC0C0C0));
            x += 8;
        }
    }
    void FoggedWall() {
        const float pi = 3.14159265f;
        EXPECT_TRUE(device_->SetTransform(D3DTRANSFORMSTATE_PROJECTION,
                                          ProjectionMatrix(0.1f, 300.0f, pi / 2)));
        EXPECT_TRUE(device_->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE));
        EXPECT_TRUE(device_->SetRenderState(D3DRENDERSTATE_FOGVERTEXMODE, D3DFOG_LINEAR));
        EXPECT_TRUE(device_->SetRenderStateFloat(D3DRENDERSTATE_FOGEND, 15.0f));
        EXPECT_TRUE(device_->SetRenderState(D3DRENDERSTATE_FOGENABLE, 1));
        EXPECT_TRUE(device_->SetTexture(0, plain_));
        const LVertex v[4] = {{-6, 6, 3, 0, 0xFFFFFFFF, 0, 0, 0},
                              {6, 6, 3, 0, 0xFFFFFFFF, 0, 1, 0},
                              {-6, -6, 3, 0, 0xFFFFFFFF, 0, 0, 1},
                              {6, -6, 3, 0, 0xFFFFFFFF, 0, 1, 1}};
        EXPECT_TRUE(device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, kFvfLVertex, v, 4, 0))
            << device_->LastError();
    }

    Testing::TempDir dir_;
    Testing::OpenDisplay open_;
    GlDevice* device_ = nullptr;
    std::shared_ptr<Texture> plain_;
    std::shared_ptr<Texture> keyed_;
};

TEST_F(DeviceVariants, TheGamesMenuLoadingScreenAndLevelCompileNothingMore) {
    const struct {
        const char* frame;
        // Takes the fixture as an argument because the table is built before any frame runs; C++
        // would refuse protected members reached through this base reference.
        std::function<void(DeviceVariants&)> draws;
    } frames[] = {
        {"menu window strips, keyed and plain",
         [](DeviceVariants& t) {
             t.Strip(t.keyed_);
             t.Strip(t.plain_);
         }},
        {"loading bar without a texture", [](DeviceVariants& t) { t.Strip(nullptr); }},
        {"level tiles in merged runs, keyed and plain",
         [](DeviceVariants& t) {
             t.Tiles({t.keyed_, t.plain_, t.keyed_});
             // A strip between the two groups of tiles breaks the run, so the frame covers
             // switching from tiles to a strip and back.
             t.Strip(t.plain_);
             t.Tiles({t.plain_, t.plain_});
         }},
        {"the menu's fogged tunnel", [](DeviceVariants& t) { t.FoggedWall(); }},
    };
    // At least one program must already exist; otherwise a counter stuck at zero would pass the
    // checks below.
    const std::size_t atCreation = device_->CompiledVariants();
    EXPECT_GE(atCreation, 1u);
    for (const auto& f : frames) {
        EXPECT_EQ(CompiledBy([&] { f.draws(*this); }), 0u) << f.frame;
    }
}

// The software rasteriser builds machine code per program and state at a program's first
// draw, and a player's first start pays for each: draws that look the same with the keyed
// program take it. An opaque texture and, without blending, no texture at all (one white
// texel) do; a texture with transparent texels and a blended untextured draw do not, and
// each draws what it did.
TEST_F(DeviceVariants, DrawsThatLookTheSameKeyedShareTheKeyedProgram) {
    const auto programOf = [this](const std::shared_ptr<Texture>& texture, bool keying, bool blend,
                                  Color diffuse) {
        EXPECT_TRUE(
            device_->Clear({{0, 0, kW, kH}}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF2040A0, 1, 0));
        EXPECT_TRUE(device_->SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, keying ? 1 : 0));
        EXPECT_TRUE(device_->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, blend ? 1 : 0));
        EXPECT_TRUE(device_->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA));
        EXPECT_TRUE(device_->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA));
        EXPECT_TRUE(device_->BeginScene());
        EXPECT_TRUE(device_->SetTexture(0, texture));
        const std::vector<TLVertex> q = Quad(4, 4, diffuse);
        Tl({q[0], q[1], q[2], q[4]}, D3DPT_TRIANGLESTRIP);
        GLint program = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        EXPECT_TRUE(device_->EndScene()) << device_->LastError();
        return program;
    };
    const GLint keyed = programOf(keyed_, true, false, 0xFFFFFFFF);
    // The keyed texture's key texels carry alpha 0 in its GL copy: with keying off they are
    // drawn, in the colour of their nearest neighbour.
    // clang-format off
    const struct {
        const char* draw;
        std::shared_ptr<Texture> texture;
        bool keying;
        bool blend;
        Color diffuse;
        bool sharesKeyed;
        std::uint32_t pixel;  // at (6, 6), over a key texel of the keyed texture
    } draws[] = {
        {"opaque texture",               plain_,  true,  false, 0xFFFFFFFF, true,  0xFF00FF},
        {"no texture, no blending",      nullptr, true,  false, 0x80C06030, true,  0xC06030},
        {"keyed texture, keying off",    keyed_,  false, false, 0xFFFFFFFF, false, 0x80C040},
        {"no texture, blended half-way", nullptr, true,  true,  0x80C06030, false, 0x705068},
    };
    // clang-format on
    for (const auto& d : draws) {
        const GLint program = programOf(d.texture, d.keying, d.blend, d.diffuse);
        EXPECT_EQ(program == keyed, d.sharesKeyed) << d.draw;
        const std::uint32_t p = open_.display->ReadBackBuffer().At(6, 6);
        for (int shift : {16, 8, 0}) {
            EXPECT_NEAR(static_cast<int>((p >> shift) & 0xFF),
                        static_cast<int>((d.pixel >> shift) & 0xFF), 1)
                << d.draw << std::hex << ": 0x" << p;
        }
    }
}

TEST_F(DeviceVariants, OtherStatesCompileAtTheirFirstDrawOnce) {
    const struct {
        const char* state;
        RenderState name;
        std::uint32_t value;
    } cases[] = {{"specular", D3DRENDERSTATE_SPECULARENABLE, 1},
                 {"flat shading", D3DRENDERSTATE_SHADEMODE, D3DSHADE_FLAT}};
    for (const auto& c : cases) {
        // The states add up: specular is still on when flat shading is set, so the second case
        // tests the two together, a combination not drawn before.
        EXPECT_TRUE(device_->SetRenderState(c.name, c.value));
        EXPECT_EQ(CompiledBy([&] { Strip(plain_); }), 1u) << c.state;
        // The same draw under unchanged states must find the program kept from the frame before.
        EXPECT_EQ(CompiledBy([&] { Strip(plain_); }), 0u) << c.state << ", again";
    }
    // A merged run with an untextured tile asks vertex by vertex, in a program of its own.
    EXPECT_TRUE(device_->SetRenderState(D3DRENDERSTATE_SPECULARENABLE, 0));
    // With both states back to their starting values, the one compile expected next can come only
    // from the untextured tile in the run.
    EXPECT_TRUE(device_->SetRenderState(D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD));
    EXPECT_EQ(CompiledBy([&] { Tiles({plain_, nullptr, keyed_}); }), 1u);
    // Another order and number of tiles still uses the program just made: it depends on the mix of
    // textured and untextured tiles, not on their arrangement.
    EXPECT_EQ(CompiledBy([&] { Tiles({nullptr, keyed_}); }), 0u);
}

}  // namespace
