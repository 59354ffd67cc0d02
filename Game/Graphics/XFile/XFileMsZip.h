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

namespace Game::Graphics::XFile {

// Room Assimp sets aside for each block, and the most the unpacker lets the blocks claim.
inline constexpr std::uint64_t kMsZipBlockRoom = 32786;
inline constexpr std::uint64_t kMaxUnpackedXFile = 16u << 20;

// `file` is the whole file, header included; the blocks start after the 16-byte header and
// Assimp's 6 bytes of sizes. Returns false, with `reason`, for a file Assimp cannot unpack:
// besides the oversized ones, those with a bad block header, damaged data, or a block that
// runs past the end of the file. Assimp would refuse those itself, but only after it has
// started zlib, whose state it then leaks.
bool UnpackMsZip(std::string_view file, std::string* body, std::string* reason);

}  // namespace Game::Graphics::XFile
