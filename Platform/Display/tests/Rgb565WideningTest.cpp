// 16-bit pixels widened to 8-bit channels as GL's own read-back widens them: both ways of
// widening agree on every pixel value, and what GL is asked for gives a 16-bit frame's bytes
// exactly as the frame read back.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "Platform/Display/Rgb565Widening.h"
#include "testing/DisplayTestSupport.h"

namespace {

using namespace Platform::Display;

TEST(Rgb565Widening, RepeatedBitsAndTheirTablesAgreeOnEveryPixelAndTurnTheRowsOver) {
    // 256 x 256 pixels: every 16-bit value once, row y holding y * 256 + x.
    constexpr int kSide = 256;
    std::vector<std::uint16_t> raw(kSide * kSide);
    for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<std::uint16_t>(i);
    std::vector<std::uint32_t> repeated(raw.size()), tabled(raw.size());
    Rgb565Widening widening = RepeatedBitsWidening();
    ASSERT_TRUE(widening.repeatsBits);
    WidenRgb565(raw.data(), kSide, kSide, widening, repeated.data());
    widening.repeatsBits = false;
    WidenRgb565(raw.data(), kSide, kSide, widening, tabled.data());
    EXPECT_EQ(repeated, tabled);
    // GL's last row is the first from the top: white (0xFFFF) ends it, black (0) starts GL's first.
    EXPECT_EQ(repeated[kSide - 1], 0xFFFFFFu);
    EXPECT_EQ(repeated[static_cast<std::size_t>(kSide - 1) * kSide], 0u);
    // 0xF81F: full red and blue; 0x07E0: full green; one step of each: 8, 4 and 8.
    const struct {
        std::uint16_t pixel;
        std::uint32_t widened;
    } cases[] = {{0xF81F, 0xFF00FF}, {0x07E0, 0x00FF00}, {0x0821, 0x080408}};
    for (const auto& c : cases) {
        const int y = c.pixel / kSide, x = c.pixel % kSide;
        EXPECT_EQ(repeated[static_cast<std::size_t>(kSide - 1 - y) * kSide + x], c.widened)
            << std::hex << c.pixel;
    }
}

TEST(Rgb565Widening, WhatGlSaysGivesTheFrameReadBackByteForByte) {
    bool ok = false;
    Testing::OpenDisplay open = Testing::Open(96, 64, 16, &ok);
    ASSERT_TRUE(ok);
    // Colours running across the picture: most 5- and 6-bit values of every channel.
    std::vector<TLVertex> v;
    for (auto [x, y, c] : {std::tuple{0.0f, 0.0f, 0xFFFF0000u},
                           {96.0f, 0.0f, 0xFF00FF00u},
                           {0.0f, 64.0f, 0xFF0000FFu},
                           {96.0f, 0.0f, 0xFF00FF00u},
                           {96.0f, 64.0f, 0xFFFFFFFFu},
                           {0.0f, 64.0f, 0xFF0000FFu}}) {
        v.push_back(TLVertex{x, y, 0.5f, 1.0f, c, 0, 0, 0});
    }
    ASSERT_TRUE(open.device->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE));
    ASSERT_TRUE(open.device->BeginScene());
    ASSERT_TRUE(open.device->DrawPrimitive(D3DPT_TRIANGLELIST, kFvfTLVertex, v.data(),
                                           static_cast<int>(v.size()), 0));
    ASSERT_TRUE(open.device->EndScene());
    const Frame frame = open.display->ReadBackBuffer();
    // The read-back leaves the target bound: its raw pixels, widened as learnt.
    std::vector<std::uint16_t> raw(96 * 64);
    glPixelStorei(GL_PACK_ALIGNMENT, 2);
    glReadPixels(0, 0, 96, 64, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, raw.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    Rgb565Widening widening;
    ASSERT_TRUE(LearnRgb565Widening(&widening));
    for (const bool repeated : {true, false}) {
        SCOPED_TRACE(repeated ? "as learnt" : "by the tables");
        if (!repeated) widening.repeatsBits = false;
        std::vector<std::uint32_t> widened(raw.size());
        WidenRgb565(raw.data(), 96, 64, widening, widened.data());
        EXPECT_EQ(widened, frame.pixels);
    }
    // GL's state as it was: the frame reads back the same.
    EXPECT_EQ(open.display->ReadBackBuffer().pixels, frame.pixels);
}

}  // namespace
