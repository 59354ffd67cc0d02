#pragma once
// Bitmap fixtures on disk for tests and benchmarks: plain 24-bit Windows bitmaps, and the
// texture sets the editor and the game read (32 x 256: eight 32 x 32 tiles, top to bottom).
// Standard C++ only, so that every test and benchmark can write them.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace Testing {

constexpr int kTileSize = 32;
constexpr int kTextureSetTiles = 8;
constexpr int kTextureSetWidth = kTileSize;
constexpr int kTextureSetHeight = kTileSize * kTextureSetTiles;

// Writes a 24-bit uncompressed bitmap of width x height pixels given as 0xRRGGBB, rows from
// the top. Returns false when pixels does not hold width x height values or the file cannot
// be written.
inline bool WriteBitmap(const std::filesystem::path& file, int width, int height,
                        const std::vector<std::uint32_t>& pixels) {
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return false;
    }
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    const std::size_t dataBytes = rowBytes * static_cast<std::size_t>(height);
    std::string bytes;
    bytes.reserve(54 + dataBytes);
    const auto put = [&bytes](std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    bytes += "BM";
    put(static_cast<std::uint32_t>(54 + dataBytes), 4);
    put(0, 4);   // reserved
    put(54, 4);  // pixels follow the two headers
    put(40, 4);  // BITMAPINFOHEADER
    put(static_cast<std::uint32_t>(width), 4);
    put(static_cast<std::uint32_t>(height), 4);  // positive: rows bottom-up
    put(1, 2);
    put(24, 2);
    put(0, 4);  // BI_RGB
    put(static_cast<std::uint32_t>(dataBytes), 4);
    put(2835, 4);  // 72 dpi
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int y = height - 1; y >= 0; --y) {
        const std::size_t rowStart = bytes.size();
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p =
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)];
            put(p & 0xFFFFFF, 3);  // blue, green, red
        }
        bytes.resize(rowStart + rowBytes, '\0');
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

// The colour (0xRRGGBB) of pixel (x, y) of tile `tile`, y counted from the tile's top.
using TilePixel = std::function<std::uint32_t(int tile, int x, int y)>;

// Writes a texture set whose pixels colour() gives. Returns false as WriteBitmap does.
inline bool WriteTextureSet(const std::filesystem::path& file, const TilePixel& colour) {
    std::vector<std::uint32_t> pixels(
        static_cast<std::size_t>(kTextureSetWidth * kTextureSetHeight));
    for (int tile = 0; tile < kTextureSetTiles; ++tile) {
        for (int y = 0; y < kTileSize; ++y) {
            for (int x = 0; x < kTileSize; ++x) {
                pixels[static_cast<std::size_t>((tile * kTileSize + y) * kTextureSetWidth + x)] =
                    colour(tile, x, y);
            }
        }
    }
    return WriteBitmap(file, kTextureSetWidth, kTextureSetHeight, pixels);
}

}  // namespace Testing
