// The picture drawn straight into a window of its own size and the one drawn into the
// off-screen target (scaled full screen, 16 bits, or a z-buffer the window lacks) are the same
// bytes, read back before the flip as a screenshot reads them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "Platform/Display/Matrices.h"
#include "Platform/Display/SdlVideo.h"
#include "Platform/Display/PixelFormats.h"
#include "testing/BitmapFiles.h"
#include "testing/DisplayTestSupport.h"
#include "testing/TempDir.h"

namespace {

using namespace Platform::Display;

constexpr int kW = 96;
constexpr int kH = 64;

// Builds a vertex already in screen space. The 1.0f is the reciprocal of w: being equal at all
// corners, it makes colour and texture coordinates run linearly across the triangle. The 0 leaves
// the specular colour black.
TLVertex Tl(float x, float y, float z, Color c, float u = 0, float v = 0) {
    return TLVertex{x, y, z, 1.0f, c, 0, u, v};
}

// Two triangles split from the top right to the bottom left corner, both clockwise on screen, so
// they survive the default culling. Texture coordinates run from 0 to 1 over the rectangle, which
// stretches the whole bitmap across it.
std::vector<TLVertex> Quad(float x1, float y1, float x2, float y2, float z, Color c) {
    return {Tl(x1, y1, z, c, 0, 0), Tl(x2, y1, z, c, 1, 0), Tl(x1, y2, z, c, 0, 1),
            Tl(x2, y1, z, c, 1, 0), Tl(x2, y2, z, c, 1, 1), Tl(x1, y2, z, c, 0, 1)};
}

// One way of opening the display. `intoWindow` is the answer expected from DrawsIntoWindow, not a
// setting; OpenThe hands the other values to Testing::Open, apart from the name, which is for
// failure messages.
struct Way {
    const char* name;
    int depth;
    int zBits;
    bool windowed;
    bool intoWindow;
};

const Way kWindow{"window of the picture's size", 32, 16, true, true};
// Both depart from kWindow in one respect that rules out drawing straight into the window: full
// screen, or 24 depth bits instead of 16. The colour depth stays at 32, since a 16-bit target
// would round the colours and spoil a comparison byte for byte.
const Way kTargets[] = {{"full screen, scaled", 32, 16, false, false},
                        {"z-buffer deeper than the window's", 32, 24, true, false}};

Testing::OpenDisplay OpenThe(const Way& way, bool* ok) {
    Testing::OpenDisplay open = Testing::Open(kW, kH, way.depth, ok, way.zBits, way.windowed);
    // The setting is not tied to `open`, so it is put to windowed after an opening; a full-screen
    // way then does not decide how the next display starts.
    SetWindowedDisplay(true);
    return open;
}

// The bitmaps the scenes draw with: stripes keyed in magenta, and a smooth ramp.
class Bitmaps {
public:
    Bitmaps() {
        std::vector<std::uint32_t> keyed, ramp;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Texels where x + y is a multiple of 5 are magenta, the key colour; the others
                // are a base colour times 1 to 4. At (1, 2) the factor is (1 ^ 2) % 4 + 1 = 4,
                // giving 0x40C168. No multiple equals magenta, so the stripes alone can be keyed
                // out.
                keyed.push_back((x + y) % 5 == 0 ? 0xFF00FFu : 0x10305Au * ((x ^ y) % 4 + 1));
                ramp.push_back(static_cast<std::uint32_t>(x * 16) << 16 |
                               static_cast<std::uint32_t>(y * 16) << 8 | 0x40u);
            }
        }
        // Fatal assertions cannot be used in a constructor, so the result is kept for the test to
        // assert through Ok().
        ok_ = Testing::WriteBitmap(dir_ / "keyed.bmp", 16, 16, keyed) &&
              Testing::WriteBitmap(dir_ / "ramp.bmp", 16, 16, ramp);
    }
    bool Ok() const { return ok_; }
    std::shared_ptr<Texture> Load(Display& display, const char* name, bool keyed) const {
        TextureDescription description;
        description.format = Xrgb8888();
        auto texture = display.CreateSurfaceFromFile(dir_ / name, description);
        // In Xrgb8888 the key is the plain RGB value; a 5-6-5 texture would need 0xF81F. A file
        // that could not be loaded skips this and is passed on as null for the scene to assert.
        if (texture && keyed) texture->SetColorKey(DDCKEY_SRCBLT, 0xFF00FF);
        return texture;
    }

private:
    Testing::TempDir dir_;
    bool ok_ = false;
};

using Scene = std::function<void(Testing::OpenDisplay&, const Bitmaps&)>;

void DrawTl(Device& device, const std::vector<TLVertex>& v) {
    // A failed ASSERT returns from this helper and not from the scene that called it; the failure
    // is recorded and the scene goes on.
    ASSERT_TRUE(device.DrawPrimitive(D3DPT_TRIANGLELIST, kFvfTLVertex, v.data(),
                                     static_cast<int>(v.size()), 0))
        << device.LastError();
}

const struct {
    const char* name;
    Scene draw;
} kScenes[] = {
    {"gouraud triangles crossing in depth",
     [](Testing::OpenDisplay& open, const Bitmaps&) {
         // Depth rises from left to right over the first triangle and falls over the second, so
         // they cut through each other and the depth test has to decide pixel by pixel.
         DrawTl(*open.device, {Tl(2, 2, 0.1f, 0xFFFF0000), Tl(90, 10, 0.9f, 0xFF00FF00),
                               Tl(10, 60, 0.5f, 0xFF0000FF)});
         DrawTl(*open.device, {Tl(5, 40, 0.9f, 0xFFFFFF00), Tl(80, 5, 0.2f, 0xFF00FFFF),
                               Tl(94, 62, 0.3f, 0xFFFF00FF)});
     }},
    {"tiles in one merged run: keyed, plain and untextured",
     [](Testing::OpenDisplay& open, const Bitmaps& bitmaps) {
         ASSERT_TRUE(open.device->SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, 1));
         const auto keyed = bitmaps.Load(*open.display, "keyed.bmp", true);
         const auto ramp = bitmaps.Load(*open.display, "ramp.bmp", false);
         ASSERT_TRUE(keyed && ramp);
         for (int i = 0; i < 12; ++i) {
             // Four columns and three rows, stepped by 23.5 and 20.25 while the tiles are 25 x 22,
             // so neighbours overlap and edges fall between pixels. All have depth 0.5; where they
             // overlap the later tile wins, as equal depths pass. The last tile ends at 95.5 x
             // 62.5, inside the picture.
             const float x = static_cast<float>(i % 4) * 23.5f,
                         y = static_cast<float>(i / 4) * 20.25f;
             ASSERT_TRUE(open.device->SetTexture(0, i % 3 == 0   ? keyed
                                                    : i % 3 == 1 ? ramp
                                                                 : nullptr));
             DrawTl(*open.device, Quad(x, y, x + 25.0f, y + 22.0f, 0.5f, 0xFFC08040 + i * 0x0800));
         }
     }},
    {"blends by the destination's colour and alpha",
     [](Testing::OpenDisplay& open, const Bitmaps& bitmaps) {
         const auto ramp = bitmaps.Load(*open.display, "ramp.bmp", false);
         ASSERT_TRUE(ramp);
         ASSERT_TRUE(open.device->SetTexture(0, ramp));
         DrawTl(*open.device, Quad(0, 0, 96, 64, 0.5f, 0xFFFFFFFF));
         ASSERT_TRUE(open.device->SetTexture(0, nullptr));
         ASSERT_TRUE(open.device->SetRenderState(D3DRENDERSTATE_ZENABLE, D3DZB_FALSE));
         ASSERT_TRUE(open.device->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1));
         // These pairs read what is already drawn, including its alpha. A window and a target that
         // kept destination alpha differently would give different bytes here.
         const std::uint32_t blends[][2] = {{D3DBLEND_ONE, D3DBLEND_INVDESTCOLOR},
                                            {D3DBLEND_DESTALPHA, D3DBLEND_INVDESTALPHA},
                                            {D3DBLEND_INVDESTALPHA, D3DBLEND_DESTALPHA},
                                            {D3DBLEND_SRCALPHASAT, D3DBLEND_ONE}};
         // Strips 18 wide start at 4, 26, 48 and 70, so none blends over another.
         float x = 4;
         for (const auto& blend : blends) {
             ASSERT_TRUE(open.device->SetRenderState(D3DRENDERSTATE_SRCBLEND, blend[0]));
             ASSERT_TRUE(open.device->SetRenderState(D3DRENDERSTATE_DESTBLEND, blend[1]));
             DrawTl(*open.device, Quad(x, 8, x + 18, 56, 0.5f, 0x80306090));
             x += 22;
         }
     }},
    {"fogged, flat, specular walls through the transforms",
     [](Testing::OpenDisplay& open, const Bitmaps& bitmaps) {
         Device& device = *open.device;
         const float pi = static_cast<float>(4.0 * std::atan(1.0));
         ASSERT_TRUE(device.SetTransform(D3DTRANSFORMSTATE_PROJECTION,
                                         ProjectionMatrix(0.1f, 300.0f, pi / 2)));
         ASSERT_TRUE(device.SetRenderState(D3DRENDERSTATE_LIGHTING, 0));
         // The two walls mirror each other in x, which reverses their winding, so culling has to
         // be off for both to show.
         ASSERT_TRUE(device.SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE));
         ASSERT_TRUE(device.SetRenderState(D3DRENDERSTATE_FOGCOLOR, 0x204060));
         ASSERT_TRUE(device.SetRenderState(D3DRENDERSTATE_FOGVERTEXMODE, D3DFOG_LINEAR));
         // Fog takes over linearly between 1 and 12: the near edge at z = 2 keeps (12 - 2) / 11 =
         // 0.91 of its own colour, the far edge at z = 11 keeps 0.09.
         ASSERT_TRUE(device.SetRenderStateFloat(D3DRENDERSTATE_FOGSTART, 1.0f));
         ASSERT_TRUE(device.SetRenderStateFloat(D3DRENDERSTATE_FOGEND, 12.0f));
         ASSERT_TRUE(device.SetRenderState(D3DRENDERSTATE_FOGENABLE, 1));
         ASSERT_TRUE(device.SetRenderState(D3DRENDERSTATE_SPECULARENABLE, 1));
         const auto ramp = bitmaps.Load(*open.display, "ramp.bmp", false);
         ASSERT_TRUE(ramp);
         ASSERT_TRUE(device.SetTexture(0, ramp));
         for (std::uint32_t shade : {D3DSHADE_GOURAUD, D3DSHADE_FLAT}) {
             ASSERT_TRUE(device.SetRenderState(D3DRENDERSTATE_SHADEMODE, shade));
             const float side = shade == D3DSHADE_FLAT ? 1.0f : -1.0f;
             const LVertex v[4] = {{side * 0.2f, 3, 2, 0, 0xFFFF8040, 0xFF101010, 0, 0},
                                   {side * 6, 3, 11, 0, 0xFF40FF80, 0xFF300000, 1, 0},
                                   {side * 0.2f, -3, 2, 0, 0xFF8040FF, 0xFF003000, 0, 1},
                                   {side * 6, -3, 11, 0, 0xFFFFFFFF, 0xFF000030, 1, 1}};
             ASSERT_TRUE(device.DrawPrimitive(D3DPT_TRIANGLESTRIP, kFvfLVertex, v, 4, 0))
                 << device.LastError();
         }
     }},
    {"text over a textured quad",
     [](Testing::OpenDisplay& open, const Bitmaps& bitmaps) {
         const auto keyed = bitmaps.Load(*open.display, "keyed.bmp", true);
         ASSERT_TRUE(keyed);
         ASSERT_TRUE(open.device->SetTexture(0, keyed));
         DrawTl(*open.device, Quad(10, 10, 86, 54, 0.5f, 0xFFFFFFFF));
         open.display->SetFont(FontDescription{"Verdana", 14, false, false});
         open.display->SetForeColor(255 + 256 * 200);
         ASSERT_TRUE(open.display->DrawText(6, 20, "Brassvolt 42")) << open.display->LastError();
         // Nearer than the quad at 0.5 and drawn after the text with no texture set again, so it
         // shows the state the text leaves behind for later draws.
         DrawTl(*open.device, Quad(60, 40, 90, 60, 0.4f, 0xFF2080FF));
     }},
};

// Every scene drawn on `open`, each frame read before the flip.
std::vector<Frame> DrawScenes(Testing::OpenDisplay& open, const Bitmaps& bitmaps) {
    std::vector<Frame> frames;
    for (const auto& scene : kScenes) {
        Device& device = *open.device;
        EXPECT_TRUE(device.Clear({{0, 0, kW, kH}}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF183050,
                                 1.0f, 0));
        EXPECT_TRUE(device.BeginScene());
        scene.draw(open, bitmaps);
        EXPECT_TRUE(device.EndScene()) << device.LastError();
        frames.push_back(open.display->ReadBackBuffer());
        EXPECT_TRUE(open.display->Flip(DDFLIP_NOVSYNC)) << open.display->LastError();
        // The next scene starts from the device's defaults again.
        for (auto [state, value] : std::initializer_list<std::pair<RenderState, std::uint32_t>>{
                 {D3DRENDERSTATE_ZENABLE, D3DZB_TRUE},
                 {D3DRENDERSTATE_ALPHABLENDENABLE, 0},
                 {D3DRENDERSTATE_FOGENABLE, 0},
                 {D3DRENDERSTATE_SPECULARENABLE, 0},
                 {D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD},
                 {D3DRENDERSTATE_COLORKEYENABLE, 0}}) {
            // Lighting, culling, the blend factors and the fog range are not in the list and keep
            // the values a scene gave them, also when the resize test runs the scenes twice on one
            // display. A new scene that depends on one of them must set it itself.
            EXPECT_TRUE(device.SetRenderState(state, value));
        }
        EXPECT_TRUE(device.SetTransform(D3DTRANSFORMSTATE_PROJECTION, IdentityMatrix()));
        EXPECT_TRUE(device.SetTexture(0, nullptr));
    }
    return frames;
}

// Every scene drawn on a fresh display opened `way`.
std::vector<Frame> Draw(const Way& way, const Bitmaps& bitmaps) {
    bool ok = false;
    Testing::OpenDisplay open = OpenThe(way, &ok);
    EXPECT_TRUE(ok);
    // ASSERT cannot be used in a function that returns a value, so a failed opening gives an empty
    // list, which the callers catch by asserting the number of frames.
    if (!ok) return {};
    EXPECT_EQ(open.display->DrawsIntoWindow(), way.intoWindow) << way.name;
    return DrawScenes(open, bitmaps);
}

// Resizes the window as a player would, and lets the display see it at a flip.
void ResizeAndFlip(Testing::OpenDisplay& open, int width, int height) {
    SDL_SetWindowSize(open.window->Handle(), width, height);
    // Window systems may apply a resize later than the call, so events are pumped for about 100 ms
    // before the flip that looks at the new size.
    for (int pass = 0; pass < 10; ++pass) {
        PumpMessages();
        SDL_Delay(10);
    }
    EXPECT_TRUE(open.display->Flip(DDFLIP_NOVSYNC)) << open.display->LastError();
}

TEST(DrawPaths, OnlyAWindowOfThePicturesSizeDepthAndZBufferIsDrawnIntoDirectly) {
    for (const Way& way :
         {kWindow, kTargets[0], kTargets[1], Way{"16 bits", 16, 16, true, false}}) {
        bool ok = false;
        Testing::OpenDisplay open = OpenThe(way, &ok);
        ASSERT_TRUE(ok) << way.name;
        EXPECT_EQ(open.display->DrawsIntoWindow(), way.intoWindow) << way.name;
        // Holds for drawing through the target too: the bits must be those asked for, not those
        // the window happens to have.
        EXPECT_EQ(open.display->ZBufferGlBits(), way.zBits) << way.name;
    }
}

TEST(DrawPaths, SameScenesGiveTheSameBytesInTheWindowAsInTheTarget) {
    const Bitmaps bitmaps;
    ASSERT_TRUE(bitmaps.Ok());
    const std::vector<Frame> direct = Draw(kWindow, bitmaps);
    ASSERT_EQ(direct.size(), std::size(kScenes));
    for (std::size_t s = 0; s < direct.size(); ++s) {
        ASSERT_EQ(direct[s].width, kW);
        std::size_t background = 0;
        // Two empty frames would also be equal, so at least a tenth of the 6144 pixels must differ
        // from the clear colour. Frame pixels carry no alpha, hence 0x183050 and not 0xFF183050.
        for (auto p : direct[s].pixels) background += p == 0x183050u;
        EXPECT_LT(background, direct[s].pixels.size() * 9 / 10)
            << kScenes[s].name << " drew little";
    }
    for (const Way& way : kTargets) {
        const std::vector<Frame> target = Draw(way, bitmaps);
        ASSERT_EQ(target.size(), direct.size()) << way.name;
        for (std::size_t s = 0; s < direct.size(); ++s) {
            EXPECT_EQ(target[s].pixels, direct[s].pixels) << kScenes[s].name << ", " << way.name;
        }
    }
}

}  // namespace

namespace {

// A window resized away from the picture's size is drawn through the target, scaled, with the
// same bytes; at the picture's size again it is drawn straight into once more.
TEST(DrawPaths, AResizedWindowGoesThroughTheTargetAndBackAtItsOwnSize) {
    const Bitmaps bitmaps;
    ASSERT_TRUE(bitmaps.Ok());
    const std::vector<Frame> direct = Draw(kWindow, bitmaps);
    ASSERT_EQ(direct.size(), std::size(kScenes));
    bool ok = false;
    Testing::OpenDisplay open = OpenThe(kWindow, &ok);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(open.display->DrawsIntoWindow());
    ResizeAndFlip(open, kW * 2 + 10, kH + 7);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(open.window->Handle(), &w, &h);
    // A window manager may ignore the request. Stopping here keeps that from being taken for a
    // failure of the display in the checks below.
    ASSERT_NE(w, kW) << "the window was not resized";
    EXPECT_FALSE(open.display->DrawsIntoWindow());
    const std::vector<Frame> resized = DrawScenes(open, bitmaps);
    ASSERT_EQ(resized.size(), direct.size());
    for (std::size_t s = 0; s < direct.size(); ++s) {
        EXPECT_EQ(resized[s].pixels, direct[s].pixels) << kScenes[s].name;
    }
    ResizeAndFlip(open, kW, kH);
    EXPECT_TRUE(open.display->DrawsIntoWindow());
    const std::vector<Frame> back = DrawScenes(open, bitmaps);
    ASSERT_EQ(back.size(), direct.size());
    for (std::size_t s = 0; s < direct.size(); ++s) {
        EXPECT_EQ(back[s].pixels, direct[s].pixels) << kScenes[s].name;
    }
}

}  // namespace
