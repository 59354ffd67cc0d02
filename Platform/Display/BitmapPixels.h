#pragma once
// Bitmap files as plain pixels, before they become a texture: the decoding step of
// Display::CreateSurfaceFromFile, kept apart so it needs no window or GL context.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Platform::Display {

// The bitmap's pixels as 0xAARRGGBB (alpha always 255), row by row from the top, stretched
// (nearest texel, as a plain StretchBlt does) to wantWidth x wantHeight when both are above 0.
// Returns false with error naming the file when it cannot be read as a bitmap.
bool LoadBitmapPixels(const std::filesystem::path& file, int wantWidth, int wantHeight, int* width,
                      int* height, std::vector<std::uint32_t>* pixels, std::string* error);

}  // namespace Platform::Display
