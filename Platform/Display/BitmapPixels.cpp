#include "Platform/Display/BitmapPixels.h"

#include <SDL2/SDL.h>

#include <fstream>

#include "Base/RegularFile.h"
#include "Formats/BitmapHeader.h"
#include "Platform/Display/GlCheck.h"

namespace Platform::Display {
namespace {

// The largest bitmap with a sensible size fits in this many bytes (32 bits a pixel, a full
// palette and the headers); a longer file is something else, and reading it whole would take
// seconds and as much memory as it is long.
constexpr std::uintmax_t kMaxBitmapBytes =
    4 * static_cast<std::uintmax_t>(Formats::kMaxBitmapPixels) + (1u << 20);

}  // namespace

Base::Result<BitmapPixels> LoadBitmapPixels(const std::filesystem::path& file, int wantWidth,
                                            int wantHeight) {
    using Base::StatusCode;
    const auto failure = [&file](StatusCode code, const std::string& reason) {
        return Base::Status(code, file.string() + ": " + reason);
    };
    // A folder opens as a stream but throws on the first read.
    std::error_code ignored;
    if (std::filesystem::is_directory(file, ignored)) {
        return failure(StatusCode::CannotOpen, "is a folder, not a bitmap");
    }
    // A named pipe would wait for a writer and a device never ends: neither is opened.
    if (Base::Status regular = Base::CheckRegularFile(file); !regular) return regular;
    std::error_code sizeError;
    const std::uintmax_t fileBytes = std::filesystem::file_size(file, sizeError);
    if (!sizeError && fileBytes > kMaxBitmapBytes) {
        return failure(StatusCode::BadValue, "the file is " + std::to_string(fileBytes >> 20) +
                                                 " MiB, larger than any bitmap (" +
                                                 std::to_string(kMaxBitmapBytes >> 20) +
                                                 " MiB at most)");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return failure(StatusCode::CannotOpen, "cannot open the bitmap");
    // The headers first: SDL allocates the whole surface from them before it reads a pixel,
    // so a file that is no bitmap, or one declaring more pixels than it holds or than any
    // texture can have, is refused before anything else is read or allocated.
    std::vector<char> bytes(Formats::kBitmapHeaderBytes);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (sizeError) {
        return failure(StatusCode::CannotOpen, "cannot be opened: " + sizeError.message());
    }
    if (Base::Status declared = Formats::CheckBitmapHeader(
            file, std::string_view(bytes.data(), bytes.size()), fileBytes);
        !declared) {
        return declared;
    }
    if (in && !sizeError && fileBytes > bytes.size()) {
        const std::size_t header = bytes.size();
        bytes.resize(static_cast<std::size_t>(fileBytes));
        in.read(bytes.data() + header, static_cast<std::streamsize>(bytes.size() - header));
        // A file that shrank while it was read is decoded as far as it goes.
        bytes.resize(header + static_cast<std::size_t>(in.gcount()));
    }
    SDL_Surface* loaded =
        SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (loaded == nullptr)
        return Base::Status(StatusCode::BadValue, SdlErrorText(file.string().c_str()));
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr)
        return Base::Status(StatusCode::BadValue, SdlErrorText(file.string().c_str()));
    BitmapPixels bitmap;
    bitmap.width = (wantWidth > 0 && wantHeight > 0) ? wantWidth : argb->w;
    bitmap.height = (wantWidth > 0 && wantHeight > 0) ? wantHeight : argb->h;
    const int w = bitmap.width;
    const int h = bitmap.height;
    bitmap.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    SDL_LockSurface(argb);
    for (int y = 0; y < h; ++y) {
        const int sy = static_cast<int>(static_cast<long long>(y) * argb->h / h);
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + sy * argb->pitch);
        for (int x = 0; x < w; ++x) {
            const int sx = static_cast<int>(static_cast<long long>(x) * argb->w / w);
            bitmap.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                          static_cast<std::size_t>(x)] = row[sx] | 0xFF000000u;
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return bitmap;
}

}  // namespace Platform::Display
