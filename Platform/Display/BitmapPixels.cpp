#include "Display/BitmapPixels.h"

#include <SDL2/SDL.h>

#include "Display/GlCheck.h"

namespace display {

bool LoadBitmapPixels(const std::filesystem::path& file, int wantWidth, int wantHeight, int* width,
                      int* height, std::vector<std::uint32_t>* pixels, std::string* error) {
    SDL_Surface* loaded = SDL_LoadBMP(file.string().c_str());
    if (loaded == nullptr) return Fail(error, SdlErrorText(file.string().c_str()));
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr) return Fail(error, SdlErrorText(file.string().c_str()));
    const int w = (wantWidth > 0 && wantHeight > 0) ? wantWidth : argb->w;
    const int h = (wantWidth > 0 && wantHeight > 0) ? wantHeight : argb->h;
    pixels->assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    SDL_LockSurface(argb);
    for (int y = 0; y < h; ++y) {
        const int sy = static_cast<int>(static_cast<long long>(y) * argb->h / h);
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + sy * argb->pitch);
        for (int x = 0; x < w; ++x) {
            const int sx = static_cast<int>(static_cast<long long>(x) * argb->w / w);
            (*pixels)[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                      static_cast<std::size_t>(x)] = row[sx] | 0xFF000000u;
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    *width = w;
    *height = h;
    return true;
}

}  // namespace display
