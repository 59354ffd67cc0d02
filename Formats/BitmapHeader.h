#pragma once
// What a Windows bitmap's headers declare, checked against the file before any pixel memory is
// asked for. A decoder allocates the whole picture from the header alone, so 25 bytes
// declaring 62 868 x 13 502 pixels would cost gigabytes before the file is found to hold none
// of them. Every header kind counts: the OS/2 1.x core header (12 bytes, 16-bit sizes), the
// OS/2 2.x header (16 to 64 bytes) and the Windows info headers (40, 52, 56, 108, 124 bytes).

#include "Base/Status.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace Formats {

// No picture the game or a tool uses comes near this: 4096 x 4096 pixels in all (64 MiB at
// 32 bits), and no side longer than 16384.
inline constexpr std::int64_t kMaxBitmapPixels = 4096 * 4096;
inline constexpr std::int64_t kMaxBitmapSide = 16384;
// The file header and the longest info header.
inline constexpr std::size_t kBitmapHeaderBytes = 14 + 124;

struct BitmapHeader {
    std::int64_t width = 0;
    std::int64_t height = 0;  // rows; a top-down bitmap's negative height made positive
    int bitsPerPixel = 0;
};

// The declared size, or BadValue naming `file` and the reason: no "BM" at the start, a file
// too short for its own headers, a size of 0 or past the bounds above, or (for pixels stored
// uncompressed) fewer bytes after the pixel data's offset than the declared rows need. `start`
// is the file's first bytes (up to kBitmapHeaderBytes of them), fileBytes its whole length.
Base::Status CheckBitmapHeader(const std::filesystem::path& file, std::string_view start,
                               std::uintmax_t fileBytes, BitmapHeader* header = nullptr);

// The same check on the file itself (a missing or unreadable file is CannotOpen).
Base::Status CheckBitmapFile(const std::filesystem::path& file, BitmapHeader* header = nullptr);

}  // namespace Formats
