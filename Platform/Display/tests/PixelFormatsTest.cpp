/*
 * Checks the pixel format lists and the conversion between 32-bit ARGB colours and packed texels.
 * Colours go through PackTexel, whose result is compared with values built from the format's masks
 * or by hand, and the texel then goes back through UnpackTexel. The lists are also checked for
 * order, since their first entries are fixed.
 */
#include <gtest/gtest.h>

#include "Platform/Display/PixelFormats.h"

namespace {

using namespace Platform::Display;

TEST(PixelFormats, MagentaIsRedMaskPlusBlueMaskInEveryFormat) {
    for (const PixelFormat& f : TextureFormats()) {
        // Alpha is stripped because formats that store it also set those bits. In 565 the sum is
        // 0xF800 + 0x001F = 0xF81F.
        EXPECT_EQ(PackTexel(0xFFFF00FF, f) & ~f.alphaMask, f.redMask + f.blueMask) << f.rgbBitCount;
    }
}

TEST(PixelFormats, SixteenBitFormatsIncludeOneWithOneBitAlphaAndComeFirst) {
    const auto formats = TextureFormats();
    ASSERT_GE(formats.size(), 4u);
    EXPECT_EQ(formats.front().rgbBitCount, 16);
    EXPECT_EQ(formats.front(), Rgb565());
    bool oneBitAlpha = false;
    for (const auto& f : formats) oneBitAlpha |= f.rgbBitCount == 16 && f.alphaMask == 0x8000;
    EXPECT_TRUE(oneBitAlpha);
}

// In the first case blue 0x56 >> 3 is 01010; repeating its top bits gives 01010010, or 0x52.
// Formats without alpha come back opaque, whatever alpha went in.
TEST(PixelFormats, PackTruncatesAndUnpackWidensByRepeatingBits) {
    struct Case {
        std::uint32_t argb;
        PixelFormat format;
        std::uint32_t texel;
        std::uint32_t back;
    };
    const Case cases[] = {
        {0xFF123456, Rgb565(), (0x12 >> 3) << 11 | (0x34 >> 2) << 5 | (0x56 >> 3), 0xFF103452},
        {0xFFFFFFFF, Rgb565(), 0xFFFF, 0xFFFFFFFF},
        {0xFF808080, Argb1555(), 0x8000 | 0x10 << 10 | 0x10 << 5 | 0x10, 0xFF848484},
        {0x00123456, Xrgb8888(), 0x00123456, 0xFF123456},
        {0x7F123456, Argb8888(), 0x7F123456, 0x7F123456},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PackTexel(c.argb, c.format), c.texel) << std::hex << c.argb;
        EXPECT_EQ(UnpackTexel(c.texel, c.format), c.back) << std::hex << c.argb;
    }
}

TEST(PixelFormats, ZBufferFormatsStartWithPlainSixteenBit) {
    const auto formats = ZBufferFormats(kRgbDevice);
    ASSERT_FALSE(formats.empty());
    EXPECT_EQ(formats.front().flags, static_cast<std::uint32_t>(DDPF_ZBUFFER));
    EXPECT_EQ(formats.front().zBufferBitDepth, 16);
    EXPECT_EQ(formats.back().flags, static_cast<std::uint32_t>(DDPF_ZBUFFER | DDPF_STENCILBUFFER));
}

}  // namespace
