/*
 * Exercises a device that logs its calls as text and keeps the bytes of drawn vertices, so drawing
 * code can be checked by comparing call lists. It also holds render and texture stage states that
 * can be read back, starting from the Direct3D defaults. Scenes must be opened and closed in
 * pairs, and a call out of order fails.
 */
#include <gtest/gtest.h>

#include "Platform/Display/RecordingDevice.h"

namespace {

using namespace Platform::Display;

TEST(RecordingDevice, KeepsCallsInOrderWithTheirArguments) {
    RecordingDevice device;
    TLVertex quad[4]{};
    ASSERT_TRUE(device.BeginScene());
    ASSERT_TRUE(device.SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1));
    ASSERT_TRUE(device.SetTexture(0, nullptr));
    ASSERT_TRUE(device.DrawPrimitive(D3DPT_TRIANGLESTRIP, kFvfTLVertex, quad, 4, 0));
    ASSERT_TRUE(device.EndScene());
    // States, primitive types and vertex formats are logged as numbers, a null texture as "none".
    // The draw entry reads type 5, format 452, 4 vertices.
    const std::vector<std::string> expected = {"BeginScene", "SetRenderState 27 1",
                                               "SetTexture 0 none", "DrawPrimitive 5 452 4",
                                               "EndScene"};
    EXPECT_EQ(device.Calls(), expected);
    ASSERT_EQ(device.DrawnVertices().size(), 1u);
    // One entry per draw call, in bytes: 4 vertices of 32 bytes make 128.
    EXPECT_EQ(device.DrawnVertices()[0].size(), 4u * 32u);
}

TEST(RecordingDevice, StartsFromDirect3DDefaults) {
    RecordingDevice device;
    EXPECT_EQ(device.GetRenderState(D3DRENDERSTATE_ZENABLE),
              static_cast<std::uint32_t>(D3DZB_TRUE));
    EXPECT_EQ(device.GetRenderState(D3DRENDERSTATE_ZFUNC),
              static_cast<std::uint32_t>(D3DCMP_LESSEQUAL));
    EXPECT_EQ(device.GetRenderState(D3DRENDERSTATE_CULLMODE),
              static_cast<std::uint32_t>(D3DCULL_CCW));
    EXPECT_EQ(device.GetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE), 0u);
    EXPECT_EQ(device.GetRenderState(D3DRENDERSTATE_SPECULARENABLE), 0u);
    EXPECT_EQ(device.GetTextureStageState(0, D3DTSS_MAGFILTER),
              static_cast<std::uint32_t>(D3DTFG_POINT));
    // D3DTSS_ADDRESS stands for both directions, so setting it must also change what the separate
    // V state returns.
    ASSERT_TRUE(device.SetTextureStageState(0, D3DTSS_ADDRESS, D3DTADDRESS_CLAMP));
    EXPECT_EQ(device.GetTextureStageState(0, D3DTSS_ADDRESSV),
              static_cast<std::uint32_t>(D3DTADDRESS_CLAMP));
}

TEST(RecordingDevice, SceneNestingErrorsAreReported) {
    RecordingDevice device;
    EXPECT_FALSE(device.EndScene());
    ASSERT_TRUE(device.BeginScene());
    // The first scene is still open, so a second begin is refused and leaves an error text.
    EXPECT_FALSE(device.BeginScene());
    EXPECT_FALSE(device.LastError().empty());
}

}  // namespace
