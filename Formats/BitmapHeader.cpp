/*
 * Decides from a bitmap's first bytes and its file length whether its declared size is plausible,
 * without decoding a pixel. CheckBitmapFile does the file access and hands the bytes to
 * CheckBitmapHeader, which does the judging and can also be used on bytes already in memory. The
 * checks run in a fixed order, since each one makes the reads and sums after it valid: first the
 * lengths, then the size and depth, then the bytes the rows need.
 */
#include "Formats/BitmapHeader.h"

#include "Base/FileErrorText.h"
#include "Base/RegularFile.h"

#include <fstream>
#include <string>
#include <system_error>

namespace Formats {

namespace {

// Reads `count` bytes, at most 4, lowest byte first: 10 02 in hex gives 0x0210, or 528. The caller
// must have checked that they lie inside `bytes`. The cast to an unsigned byte matters because a
// negative char would set all the higher bits.
std::uint32_t Little(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

Base::Status Refuse(const std::filesystem::path& file, const std::string& reason) {
    return {Base::StatusCode::BadValue, Base::FileError(file, reason)};
}

constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;

}  // namespace

Base::Status CheckBitmapHeader(const std::filesystem::path& file, std::string_view start,
                               std::uintmax_t fileBytes, BitmapHeader* header) {
    if (start.size() < 2 || start[0] != 'B' || start[1] != 'M') {
        return Refuse(file, "is not a Windows bitmap (it does not begin with \"BM\")");
    }
    // The 14 bytes of the file header and the 4 that give the info header's length must be present
    // before that length can be read.
    if (start.size() < 18 || fileBytes < 18) {
        return Refuse(file, "is too short to be a bitmap: " + std::to_string(fileBytes) +
                                " bytes, cut inside its headers");
    }
    const std::uint32_t infoBytes = Little(start, 14, 4);
    // The upper limit also keeps headersEnd within 14 + 124 = 138 bytes, the most that
    // CheckBitmapFile reads.
    if (infoBytes < 12 || (infoBytes > 12 && infoBytes < 16) || infoBytes > 124) {
        return Refuse(file, "is not a bitmap this program reads: its header of " +
                                std::to_string(infoBytes) + " bytes is of no known kind");
    }
    const std::size_t headersEnd = 14 + infoBytes;
    // This covers each header read below: the last one ends at byte 26 for a 12-byte header, at 30
    // for one of 16 bytes, and at 34 once the header has 20 bytes and so a compression field.
    if (start.size() < headersEnd || fileBytes < headersEnd) {
        return Refuse(file, "is too short to be a bitmap: " + std::to_string(fileBytes) +
                                " bytes, cut inside its headers of " + std::to_string(headersEnd) +
                                " bytes");
    }
    BitmapHeader declared;
    std::uint32_t compression = kRgb;
    if (infoBytes == 12) {
        declared.width = Little(start, 18, 2);
        declared.height = Little(start, 20, 2);
        declared.bitsPerPixel = static_cast<int>(Little(start, 24, 2));
    } else {
        // The value must become a signed 32-bit number before it is widened: FFFFFFFF has to mean
        // -1, not 4294967295.
        declared.width = static_cast<std::int32_t>(Little(start, 18, 4));
        declared.height = static_cast<std::int32_t>(Little(start, 22, 4));
        declared.bitsPerPixel = static_cast<int>(Little(start, 28, 2));
        // Shorter headers end before this field, so their pixels count as uncompressed.
        if (infoBytes >= 20) compression = Little(start, 30, 4);
    }
    // The field has 64 bits, so even -2147483648 can be negated without overflow.
    if (declared.height < 0) declared.height = -declared.height;
    const std::string size =
        std::to_string(declared.width) + " x " + std::to_string(declared.height) + " pixels";
    if (declared.width <= 0 || declared.height <= 0) {
        return Refuse(file, "declares " + size + ", and a bitmap has at least one");
    }
    // The sides are tested first, so the product is formed from numbers of at most 16384 and
    // cannot overflow. 16384 x 1024 is exactly the limit and passes; 16384 x 1025 does not.
    if (declared.width > kMaxBitmapSide || declared.height > kMaxBitmapSide ||
        declared.width * declared.height > kMaxBitmapPixels) {
        return Refuse(file, "declares " + size + ", larger than any texture can be (4096 x " +
                                "4096 pixels in all at most)");
    }
    const int bits = declared.bitsPerPixel;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return Refuse(file, "declares " + std::to_string(bits) +
                                " bits a pixel; a bitmap has 1, 4, 8, 16, 24 or 32");
    }
    // Run-length coded pixels may legitimately take far fewer bytes than the picture has
    // pixels (a run or a skip covers up to 255 of them); the bound above keeps those small.
    if (compression == kRgb || compression == kBitFields || compression == kAlphaBitFields) {
        const std::uint32_t offset = Little(start, 10, 4);
        // An offset that points into the headers is replaced by their end, so the rows are never
        // counted over header bytes.
        const std::uintmax_t pixelsStart = offset > headersEnd ? offset : headersEnd;
        // Rows are padded to a multiple of 4 bytes. Three pixels of 24 bits are 72 bits: (72 + 31)
        // / 32 is 3, times 4 is 12 bytes, where the pixels alone fill 9.
        const std::uintmax_t rowBytes =
            ((static_cast<std::uintmax_t>(declared.width) * static_cast<std::uintmax_t>(bits) +
              31) /
             32) *
            4;
        const std::uintmax_t needed =
            pixelsStart + rowBytes * static_cast<std::uintmax_t>(declared.height);
        // Extra bytes after the last row are accepted; just a shortage is refused.
        if (fileBytes < needed) {
            return Refuse(file, "declares " + size + " at " + std::to_string(bits) +
                                    " bits, which take " + std::to_string(needed) +
                                    " bytes, but the file has only " + std::to_string(fileBytes));
        }
    } else if (compression != kRle8 && compression != kRle4) {
        return Refuse(file, "is stored in a way this program does not read (compression " +
                                std::to_string(compression) + ")");
    }
    // Written on success alone, so after a refusal the caller's header is unchanged. Callers that
    // want just the verdict pass null.
    if (header != nullptr) *header = declared;
    return Base::Status::Success();
}

Base::Status CheckBitmapFile(const std::filesystem::path& file, BitmapHeader* header) {
    std::error_code code;
    // Tested first so that a folder gets a message of its own.
    if (std::filesystem::is_directory(file, code)) {
        return {Base::StatusCode::CannotOpen, Base::FileError(file, "is a folder, not a bitmap")};
    }
    if (Base::Status regular = Base::CheckRegularFile(file); !regular) return regular;
    const std::uintmax_t bytes = std::filesystem::file_size(file, code);
    std::ifstream in(file, std::ios::binary);
    if (code || !in) {
        return {Base::StatusCode::CannotOpen,
                Base::FileError(file, "cannot be opened: " +
                                          (code ? code.message() : Base::SystemErrorText()))};
    }
    std::string start(kBitmapHeaderBytes, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    // A file shorter than the buffer is no error here: the text is cut to what was read, and the
    // header check then judges its length.
    start.resize(static_cast<std::size_t>(in.gcount()));
    return CheckBitmapHeader(file, start, bytes, header);
}

}  // namespace Formats
