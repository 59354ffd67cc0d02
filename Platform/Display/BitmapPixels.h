#pragma once
// Bitmap files as plain pixels, before they become a texture: the decoding step of
// Display::CreateSurfaceFromFile, kept apart so it needs no window or GL context.

#include "Base/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Platform::Display {

struct BitmapPixels {
    int width = 0;
    int height = 0;
    // 0xAARRGGBB (alpha always 255), row by row from the top.
    std::vector<std::uint32_t> pixels;
};

// The bitmap's pixels, stretched (nearest texel, as a plain StretchBlt does) to wantWidth x
// wantHeight when both are above 0. Fails, with a text naming the file and the reason, when
// the file is a folder or cannot be opened (CannotOpen), is no regular file (CannotRead), or
// is no bitmap, one larger than any texture, or one SDL cannot decode (BadValue).
Base::Result<BitmapPixels> LoadBitmapPixels(const std::filesystem::path& file, int wantWidth,
                                            int wantHeight);

}  // namespace Platform::Display
