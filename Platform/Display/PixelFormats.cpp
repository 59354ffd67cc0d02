/*
 * Describes pixel formats by their channel masks and converts single texels between them and
 * 0xAARRGGBB. Both directions work from the masks alone: each channel's position and width are
 * read off its mask, so a new format needs no conversion code of its own. Packing drops low bits
 * and unpacking fills them in again, so a round trip may change a value.
 */
#include "Platform/Display/PixelFormats.h"

#include <bit>

namespace Platform::Display {
namespace {

PixelFormat Rgb(int bits, std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    PixelFormat f;
    f.flags = DDPF_RGB | (a != 0 ? DDPF_ALPHAPIXELS : 0u);
    f.rgbBitCount = bits;
    f.alphaMask = a;
    f.redMask = r;
    f.greenMask = g;
    f.blueMask = b;
    return f;
}

PixelFormat Depth(std::uint32_t flags, int bits, int stencil) {
    PixelFormat f;
    f.flags = flags;
    f.zBufferBitDepth = bits;
    f.stencilBitDepth = stencil;
    return f;
}

// The mask must be one unbroken run of at most 8 bits, or the right shift goes negative. For value
// 0x80 and mask 0x07E0, shift is 5 and bits is 6: 128 >> 2 is 32, and 32 << 5 is 0x0400.
std::uint32_t PackChannel(std::uint32_t value8, std::uint32_t mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    return ((value8 >> (8 - bits)) << shift) & mask;
}

std::uint32_t UnpackChannel(std::uint32_t texel, std::uint32_t mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    std::uint32_t v = (texel & mask) >> shift;
    std::uint32_t wide = 0;
    int filled = 0;
    // Repeats the channel's bits until there are at least 8, then keeps the top 8. A 5-bit 22
    // becomes 726 in 10 bits, and 726 >> 2 is 181; a 1-bit channel becomes 0 or 255.
    while (filled < 8) {
        wide = (wide << bits) | v;
        filled += bits;
    }
    return wide >> (filled - 8);
}

}  // namespace

PixelFormat Rgb565() { return Rgb(16, 0, 0xF800, 0x07E0, 0x001F); }
PixelFormat Argb1555() { return Rgb(16, 0x8000, 0x7C00, 0x03E0, 0x001F); }
PixelFormat Argb4444() { return Rgb(16, 0xF000, 0x0F00, 0x00F0, 0x000F); }
PixelFormat Xrgb8888() { return Rgb(32, 0, 0x00FF0000, 0x0000FF00, 0x000000FF); }
PixelFormat Argb8888() { return Rgb(32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF); }

std::vector<PixelFormat> TextureFormats() {
    return {Rgb565(), Argb1555(), Argb4444(), Xrgb8888(), Argb8888()};
}

std::vector<PixelFormat> ZBufferFormats(std::string_view /*deviceGuid*/) {
    // Every device here renders through the same GL driver, so all offer the same depths.
    return {Depth(DDPF_ZBUFFER, 16, 0), Depth(DDPF_ZBUFFER, 24, 0),
            Depth(DDPF_ZBUFFER | DDPF_STENCILBUFFER, 32, 8)};
}

std::uint32_t PackTexel(std::uint32_t argb, const PixelFormat& format) {
    return PackChannel((argb >> 24) & 0xFF, format.alphaMask) |
           PackChannel((argb >> 16) & 0xFF, format.redMask) |
           PackChannel((argb >> 8) & 0xFF, format.greenMask) |
           PackChannel(argb & 0xFF, format.blueMask);
}

std::uint32_t UnpackTexel(std::uint32_t texel, const PixelFormat& format) {
    const std::uint32_t a = format.alphaMask != 0 ? UnpackChannel(texel, format.alphaMask) : 255;
    return (a << 24) | (UnpackChannel(texel, format.redMask) << 16) |
           (UnpackChannel(texel, format.greenMask) << 8) | UnpackChannel(texel, format.blueMask);
}

}  // namespace Platform::Display
