// Bitmap texture loading on arbitrary bytes, without a window: the bitmap decoded at its own
// size and stretched to a texture size, packed into the 16- and 32-bit texture formats, and
// made into a CPU-side texture, as Display::CreateSurfaceFromFile does.
#include "Platform/Display/BitmapPixels.h"
#include "Platform/Display/PixelFormats.h"
#include "Platform/Display/Texture.h"

#include "testing/FuzzFile.h"

#include <cstdlib>

namespace {

void MakeTextures(int width, int height, const std::vector<std::uint32_t>& pixels) {
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        std::abort();
    for (const Platform::Display::PixelFormat& format :
         {Platform::Display::Rgb565(), Platform::Display::Argb8888()}) {
        std::vector<std::uint32_t> texels = pixels;
        for (auto& texel : texels) texel = Platform::Display::PackTexel(texel, format);
        Platform::Display::TextureDescription description;
        description.format = format;
        std::string error;
        auto texture = Platform::Display::Texture::Create(description, width, height,
                                                          std::move(texels), nullptr, &error);
        if (texture == nullptr && error.empty()) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& path = Testing::WriteInput(data, size);
    for (const int want : {0, 16}) {
        const auto bitmap = Platform::Display::LoadBitmapPixels(path, want, want);
        if (bitmap) {
            MakeTextures(bitmap->width, bitmap->height, bitmap->pixels);
        } else if (bitmap.status().text.empty()) {
            std::abort();
        }
    }
    return 0;
}
