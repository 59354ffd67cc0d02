#pragma once
// The MSZIP body of a compressed .x file ("tzip" or "bzip"), unpacked block by block exactly
// as the Assimp importer unpacks it, so the count check sees the very bytes Assimp's parser
// will read. Assimp sizes its output buffer from the number of blocks before inflating any
// of them (32786 bytes a block, in a 32-bit sum), so a file of many tiny blocks makes it ask
// for gigabytes, or wraps the sum and overruns a small buffer; the unpacker refuses those.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace graphics::xfile {

// Room Assimp sets aside for each block, and the most the unpacker lets the blocks claim.
inline constexpr std::uint64_t kMsZipBlockRoom = 32786;
inline constexpr std::uint64_t kMaxUnpackedXFile = 16u << 20;

enum class MsZipResult {
    kUnpacked,    // `body` holds what Assimp's parser will read
    kAssimpFails, // Assimp refuses the body itself (bad block header, damaged data)
    kRefused,     // unsafe to hand to Assimp; `reason` says why
};

// `file` is the whole file, header included. The body starts after the 16-byte header and
// Assimp's 6 bytes of sizes.
MsZipResult UnpackMsZip(std::string_view file, std::string* body, std::string* reason);

}  // namespace graphics::xfile
