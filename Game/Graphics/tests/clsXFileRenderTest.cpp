// Drawing mesh objects: what Render sends to the device, the spins and the world transform,
// and the picture on the real GL device.
#include "Game/Graphics/clsXFile.h"

#include "Platform/Display/Matrices.h"
#include "Platform/Display/RecordingDevice.h"
#include "testing/BitmapFiles.h"
#include "testing/DisplayTestSupport.h"
#include "testing/TempDir.h"
#include "Game/Graphics/tests/XFileFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace Platform::Display;
using namespace Game::Graphics;

void ExpectNearMatrix(const Matrix& actual, const Matrix& expected) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(actual.m[r][c], expected.m[r][c], 1e-5) << r << "," << c;
        }
    }
}

class XFileRender : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = dir_ / "box.x";
        Testing::WriteBytes(file_, Game::Graphics::Tests::BoxXFile("crate.bmp"));
        // 2 x 2: red, green / blue, white.
        ASSERT_TRUE(Testing::WriteBitmap(dir_ / "crate.bmp", 2, 2,
                                         {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}));
    }
    Testing::TempDir dir_;
    std::filesystem::path file_;
    Game::Graphics::Tests::MessageCapture messages_;
};

TEST_F(XFileRender, RenderSetsWorldModesThenEachGroupsTextureMaterialAndList) {
    Display directDraw;
    RecordingDevice device;
    clsXFile mesh;
    mesh.Render(device);
    EXPECT_TRUE(device.Calls().empty());  // nothing before a successful Load

    ASSERT_TRUE(mesh.Load(directDraw, device, file_.string()));
    mesh.FillMode = D3DFILL_WIREFRAME;
    mesh.ShadeMode = D3DSHADE_FLAT;
    mesh.Render(device);
    // Vertex count: the highest index of the vertex list + 1, so the spare vertex too;
    // index count: the highest index of the index list.
    const std::vector<std::string> expected = {
        "SetTransform 1",       "SetRenderState 8 2", "SetRenderState 9 1",
        "SetTexture 0 texture", "SetMaterial",        "DrawIndexedPrimitive 4 274 9 12",
        "SetTexture 0 none",    "SetMaterial",        "DrawIndexedPrimitive 4 274 17 24",
    };
    EXPECT_EQ(device.Calls(), expected);
    ASSERT_EQ(device.DrawnVertices().size(), 2u);
    EXPECT_EQ(device.DrawnVertices()[0].size(), 9u * 32u);
}

TEST_F(XFileRender, SpinsTurnTheOrientationEveryRenderAndWorldIsScaleOrientationPosition) {
    Display directDraw;
    RecordingDevice device;
    clsXFile mesh;
    ASSERT_TRUE(mesh.Load(directDraw, device, file_.string()));
    mesh.YawSpin = 0.01f;
    for (int i = 1; i <= 3; ++i) {
        mesh.Render(device);
        ExpectNearMatrix(mesh.Orientation(), RotateYMatrix(0.01f * static_cast<float>(i)));
    }

    clsXFile other;
    ASSERT_TRUE(other.Load(directDraw, device, file_.string()));
    other.PitchSpin = 0.2f;
    other.YawSpin = 0.3f;
    other.Rotate(0.1f, 0.5f);
    other.AdjustScale(2, 3, 4);
    other.SetPosition(1, 2, 3);
    other.Render(device);
    // Pitch before yaw, each applied to what the orientation already was.
    Matrix orientation = MatrixMultiply(RotateYMatrix(0.5f), RotateXMatrix(0.1f));
    orientation =
        MatrixMultiply(RotateYMatrix(0.3f), MatrixMultiply(RotateXMatrix(0.2f), orientation));
    ExpectNearMatrix(other.Orientation(), orientation);
    Matrix scale = IdentityMatrix();
    scale.m[0][0] = 2;
    scale.m[1][1] = 3;
    scale.m[2][2] = 4;
    const Matrix world =
        MatrixMultiply(scale, MatrixMultiply(orientation, TranslationMatrix(1, 2, 3)));
    ExpectNearMatrix(other.World(), world);
    ExpectNearMatrix(device.GetTransform(D3DTRANSFORMSTATE_WORLD), world);

    Matrix m = RotateXMatrix(1);
    other.TranslateMatrix(m, Vector3{4, 5, 6});
    EXPECT_EQ(m, TranslationMatrix(4, 5, 6));
    other.IdentityMatrix(m);
    EXPECT_EQ(m, IdentityMatrix());
}

// The device as the game sets it up: camera at z -30 looking at the origin, a quarter-turn
// field of view, lighting off.
class XFileOnGl : public XFileRender {
protected:
    void SetUp() override {
        XFileRender::SetUp();
        bool ok = false;
        open_ = Testing::Open(kW, kH, 32, &ok);
        ASSERT_TRUE(ok);
        Device& d = *open_.device;
        ASSERT_TRUE(d.SetTransform(D3DTRANSFORMSTATE_VIEW,
                                   ViewMatrix({0, 0, -30}, {0, 0, 0}, {0, 1, 0}, 0)));
        ASSERT_TRUE(d.SetTransform(D3DTRANSFORMSTATE_PROJECTION,
                                   ProjectionMatrix(0.1f, 300, std::numbers::pi_v<float> / 2)));
        ASSERT_TRUE(d.SetRenderState(D3DRENDERSTATE_LIGHTING, 0));
        ASSERT_TRUE(d.SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, 1));
        ASSERT_TRUE(d.SetTextureStageState(0, D3DTSS_ADDRESS, D3DTADDRESS_CLAMP));
    }
    Frame Draw(clsXFile& mesh) {
        Device& d = *open_.device;
        EXPECT_TRUE(
            d.Clear({{0, 0, kW, kH}}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBackground, 1, 0));
        EXPECT_TRUE(d.BeginScene());
        mesh.Render(d);
        EXPECT_TRUE(d.EndScene());
        return open_.display->ReadBackBuffer();
    }
    static constexpr int kW = 64;
    static constexpr int kH = 48;
    static constexpr Color kBackground = 0xFF202020;
    Testing::OpenDisplay open_;
};

TEST_F(XFileOnGl, TexturedFrontFaceShowsTheTextureCornerByCorner) {
    clsXFile mesh;
    EXPECT_EQ(Draw(mesh).At(32, 24), 0x202020u);  // not loaded: nothing drawn
    ASSERT_TRUE(mesh.Load(*open_.display, *open_.device, file_.string()));
    ASSERT_NE(mesh.Groups()[0].texture, nullptr);
    // Ten times larger, the front face (z -5) spans x -0.8..0.8 and y -0.4..0.4 on screen:
    // pixels 6..57 across and 14..33 down.
    mesh.AdjustScale(10, 10, 10);
    const Frame frame = Draw(mesh);
    EXPECT_EQ(frame.At(12, 18), 0xFF0000u);
    EXPECT_EQ(frame.At(50, 18), 0x00FF00u);
    EXPECT_EQ(frame.At(12, 30), 0x0000FFu);
    EXPECT_EQ(frame.At(50, 30), 0xFFFFFFu);
    EXPECT_EQ(frame.At(3, 24), 0x202020u);
    EXPECT_EQ(frame.At(32, 10), 0x202020u);
    EXPECT_EQ(frame.At(32, 37), 0x202020u);

    // Half a turn about y brings the back face round, textured the same way up.
    mesh.YawSpin = std::numbers::pi_v<float>;
    const Frame turned = Draw(mesh);
    EXPECT_EQ(turned.At(12, 18), 0xFF0000u);
    EXPECT_EQ(turned.At(50, 30), 0xFFFFFFu);
    ExpectNearMatrix(mesh.Orientation(), RotateYMatrix(std::numbers::pi_v<float>));

    mesh.YawSpin = 0;
    mesh.FillMode = D3DFILL_WIREFRAME;
    const Frame wire = Draw(mesh);
    int lit = 0;
    for (auto p : wire.pixels) lit += p != 0x202020u;
    EXPECT_EQ(wire.At(20, 30), 0x202020u);  // inside the face, off its edges
    EXPECT_GT(lit, 2 * (52 + 20) - 8);
    EXPECT_LT(lit, 52 * 20 / 2);
}

}  // namespace
