#include "DisplayTestSupport.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "Display/PixelFormats.h"

namespace display_test {

OpenDisplay Open(int width, int height, int depth, bool* ok, int zBits) {
    OpenDisplay open;
    *ok = false;
    display::SetWindowedDisplay(true);
    open.window = std::make_unique<display::GameWindow>("Brassvolt");
    if (!open.window->Ok()) {
        ADD_FAILURE() << open.window->Error();
        return open;
    }
    open.display = std::make_unique<display::Display>();
    auto& d = *open.display;
    if (!d.SetCooperativeLevel(open.window.get(), 19) || !d.SetDisplayMode(width, height, depth) ||
        !d.CreateFlipChain(1)) {
        ADD_FAILURE() << d.LastError();
        return open;
    }
    for (const auto& format : display::ZBufferFormats(display::kRgbDevice)) {
        if (format.zBufferBitDepth == zBits) {
            if (!d.CreateZBuffer(format, true)) {
                ADD_FAILURE() << d.LastError();
                return open;
            }
        }
    }
    open.device = d.CreateDevice(display::kRgbDevice);
    if (!open.device) {
        ADD_FAILURE() << d.LastError();
        return open;
    }
    *ok = true;
    return open;
}

void WriteBitmap(const std::filesystem::path& file, int width, int height,
                 const std::vector<std::uint32_t>& pixels) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_BGR24);
    ASSERT_NE(surface, nullptr);
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y * width + x)];
            row[x * 3 + 0] = static_cast<std::uint8_t>(p & 0xFF);
            row[x * 3 + 1] = static_cast<std::uint8_t>((p >> 8) & 0xFF);
            row[x * 3 + 2] = static_cast<std::uint8_t>((p >> 16) & 0xFF);
        }
    }
    ASSERT_EQ(SDL_SaveBMP(surface, file.string().c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(surface);
}

}  // namespace display_test
