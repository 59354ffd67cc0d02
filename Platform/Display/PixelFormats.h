#pragma once
// The pixel formats the device offers, and conversion of 8-bit-per-channel pictures into
// them the way DirectDraw's blits do it (each channel truncated to the format's bits).

#include <cstdint>
#include <string_view>
#include <vector>

#include "Platform/DisplayTypes/DisplayTypes.h"

namespace Platform::Display {

PixelFormat Rgb565();
PixelFormat Argb1555();
PixelFormat Argb4444();
PixelFormat Xrgb8888();
PixelFormat Argb8888();

// Texture formats in the order the device lists them: the 16-bit ones first.
std::vector<PixelFormat> TextureFormats();
// Z-buffer formats for a device identifier, in list order.
std::vector<PixelFormat> ZBufferFormats(std::string_view deviceGuid);

// 0xAARRGGBB with 8 bits a channel into a texel of `format`; formats without an alpha mask
// ignore alpha, formats with one store the alpha given.
std::uint32_t PackTexel(std::uint32_t argb, const PixelFormat& format);
// A texel back to 0xAARRGGBB, each channel widened by repeating its top bits (as the GPU
// widens them); alpha 255 when the format has none.
std::uint32_t UnpackTexel(std::uint32_t texel, const PixelFormat& format);

}  // namespace Platform::Display
