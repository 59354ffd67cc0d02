#include "Game/Graphics/XFile/XFileMsZip.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

namespace Game::Graphics::XFile {
namespace {

constexpr std::size_t kBodyStart = 16 + 6;
constexpr unsigned kBlockMagic = 0x4B43;  // "CK"

std::string BlockAt(std::size_t at) { return "the compressed block at byte " + std::to_string(at); }

unsigned Word(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

struct InflateStream {
    z_stream z{};
    bool open = false;
    InflateStream() { open = inflateInit2(&z, -MAX_WBITS) == Z_OK; }
    ~InflateStream() {
        if (open) inflateEnd(&z);
    }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;
};

}  // namespace

bool UnpackMsZip(std::string_view file, std::string* body, std::string* reason) {
    body->clear();
    // Assimp walks the blocks as [16-bit length][the "CK" mark][length bytes], a block's
    // length covering its own data and the next block's leading size word; so the last
    // block's reach ends two bytes past the file, and Assimp allows it that far.
    const std::size_t end = file.size();
    std::uint64_t blocks = 0;
    for (std::size_t at = kBodyStart; at + 3 < end;) {
        const unsigned length = Word(file, at);
        if (length >= kMsZipBlockRoom) {
            *reason = BlockAt(at) + " claims " + std::to_string(length) +
                      " bytes, more than a block holds";
            return false;
        }
        if (Word(file, at + 2) != kBlockMagic) {
            *reason = BlockAt(at) + " lacks its CK mark";
            return false;
        }
        at += 4 + length;
        ++blocks;
    }
    if (blocks * kMsZipBlockRoom > kMaxUnpackedXFile) {
        *reason = "its " + std::to_string(blocks) + " compressed blocks could unpack to " +
                  std::to_string(blocks * kMsZipBlockRoom) + " bytes, more than the " +
                  std::to_string(kMaxUnpackedXFile) + " a model may take";
        return false;
    }

    // The importer's copy of the file ends in one zero byte; what lies past that is not the
    // file's, so a block that still wants it cannot be unpacked the same way twice.
    std::string input(file);
    input.push_back('\0');
    InflateStream stream;
    if (!stream.open) {
        *reason = "zlib cannot be started to unpack it";
        return false;
    }
    std::vector<unsigned char> block(kMsZipBlockRoom);
    for (std::size_t at = kBodyStart; at + 3 < end;) {
        const std::size_t length = Word(file, at);
        at += 4;
        if (at + length > end + 2) {
            *reason = BlockAt(at - 4) + " runs past the end of the file";
            return false;
        }
        if (length == 0) continue;
        const std::size_t available = std::min(at + length, input.size()) - at;
        stream.z.next_in = reinterpret_cast<Bytef*>(input.data() + at);
        stream.z.avail_in = static_cast<uInt>(available);
        stream.z.next_out = block.data();
        stream.z.avail_out = static_cast<uInt>(block.size());
        const int result = inflate(&stream.z, Z_SYNC_FLUSH);
        if (available < length && stream.z.avail_in == 0 && result != Z_STREAM_END) {
            *reason = BlockAt(at - 4) + " runs past the end of the file";
            return false;
        }
        if (result != Z_OK && result != Z_STREAM_END) {
            *reason = BlockAt(at - 4) + " is damaged";
            return false;
        }
        const std::size_t produced = block.size() - stream.z.avail_out;
        body->append(reinterpret_cast<const char*>(block.data()), produced);
        // Each block starts afresh with the one before as its dictionary.
        inflateReset(&stream.z);
        inflateSetDictionary(&stream.z, block.data(), static_cast<uInt>(produced));
        at += length;
    }
    return true;
}

}  // namespace Game::Graphics::XFile
