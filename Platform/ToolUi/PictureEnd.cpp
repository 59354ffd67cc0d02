#include "Platform/ToolUi/PictureEnd.h"

#include "Platform/ToolUi/ByteWindow.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Platform::ToolUi {

namespace {

// Little-endian (BMP, GIF) and big-endian (JPEG) numbers; 0 past the end, which every walk
// below treats as a file that ended early.
template <typename Bytes>
std::uint32_t Little(Bytes& bytes, std::size_t at, int count) {
    if (at + static_cast<std::size_t>(count) > bytes.size()) return 0;
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

template <typename Bytes>
unsigned Byte(Bytes& bytes, std::size_t at) {
    return bytes[at];  // 0 past the end
}

// RLE8 and RLE4 data: pairs of a count and a value, or an escape (0 then 0: end of line,
// 1: end of bitmap, 2: a move by two bytes, n: n literal pixels padded to a whole word).
template <typename Bytes>
bool RleReachesEnd(Bytes& bytes, std::size_t at, bool fourBits) {
    while (at + 1 < bytes.size()) {
        const unsigned count = Byte(bytes, at);
        const unsigned code = Byte(bytes, at + 1);
        at += 2;
        if (count != 0) continue;
        if (code == 1) return true;
        if (code == 0) continue;
        if (code == 2) {
            at += 2;
            continue;
        }
        const std::size_t literal = fourBits ? (code + 1) / 2 : code;
        at += (literal + 1) / 2 * 2;
    }
    return false;
}

template <typename Bytes>
bool BmpReachesEnd(Bytes& bytes) {
    constexpr std::size_t kFileHeader = 14;
    const std::uint32_t pixelsAt = Little(bytes, 10, 4);
    const std::uint32_t headerSize = Little(bytes, kFileHeader, 4);
    std::int64_t width = 0;
    std::int64_t height = 0;
    unsigned bitsPerPixel = 0;
    std::uint32_t compression = 0;
    if (headerSize == 12) {  // the OS/2 header: 16-bit sizes, no compression
        width = Little(bytes, kFileHeader + 4, 2);
        height = Little(bytes, kFileHeader + 6, 2);
        bitsPerPixel = Little(bytes, kFileHeader + 10, 2);
    } else if (headerSize >= 40) {
        width = static_cast<std::int32_t>(Little(bytes, kFileHeader + 4, 4));
        height = static_cast<std::int32_t>(Little(bytes, kFileHeader + 8, 4));
        bitsPerPixel = Little(bytes, kFileHeader + 14, 2);
        compression = Little(bytes, kFileHeader + 16, 4);
    } else {
        return false;
    }
    if (height < 0) height = -height;
    switch (compression) {
        case 0:    // BI_RGB
        case 3:    // BI_BITFIELDS
        case 6: {  // BI_ALPHABITFIELDS
            const std::int64_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
            if (rowBytes <= 0 || height == 0) return true;  // nothing Qt would read
            if (bytes.size() < pixelsAt) return false;
            return height <= static_cast<std::int64_t>(bytes.size() - pixelsAt) / rowBytes;
        }
        case 1:
            return RleReachesEnd(bytes, pixelsAt, false);
        case 2:
            return RleReachesEnd(bytes, pixelsAt, true);
        default:
            return true;  // kinds Qt does not read: its own refusal names them
    }
}

template <typename Bytes>
bool JpegReachesEnd(Bytes& bytes) {
    std::size_t at = 2;  // after the start-of-image marker
    for (;;) {
        if (Byte(bytes, at) != 0xFF || at >= bytes.size()) return false;
        while (Byte(bytes, at) == 0xFF && at < bytes.size()) ++at;  // fill bytes
        if (at >= bytes.size()) return false;
        const unsigned marker = Byte(bytes, at++);
        if (marker == 0xD9) return true;                                     // end of image
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        const std::uint32_t length = Byte(bytes, at) << 8 | Byte(bytes, at + 1);
        if (length < 2) return false;
        at += length;
        if (marker != 0xDA) continue;
        // A scan's coded data runs to the next marker; 0xFF in it is followed by 0 (a stuffed
        // byte) or a restart marker.
        for (;;) {
            if (at + 1 >= bytes.size()) return false;
            if (Byte(bytes, at) == 0xFF) {
                const unsigned next = Byte(bytes, at + 1);
                if (next != 0 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7)) break;
                if (next != 0xFF) ++at;
            }
            ++at;
        }
    }
}

// Sub-blocks (a length byte, then that many bytes) up to the empty one; returns the position
// after it, or 0 when the file ends first.
template <typename Bytes>
std::size_t SkipSubBlocks(Bytes& bytes, std::size_t at) {
    for (;;) {
        if (at >= bytes.size()) return 0;
        const unsigned length = Byte(bytes, at++);
        if (length == 0) return at;
        at += length;
    }
}

template <typename Bytes>
bool GifReachesEnd(Bytes& bytes) {
    constexpr std::size_t kScreenDescriptorEnd = 13;
    const unsigned screenFlags = Byte(bytes, 10);
    std::size_t at = kScreenDescriptorEnd;
    if ((screenFlags & 0x80) != 0) at += 3u << ((screenFlags & 7) + 1);
    for (;;) {
        if (at >= bytes.size()) return false;
        switch (Byte(bytes, at)) {
            case 0x3B:
                return true;  // trailer
            case 0x21:
                at = SkipSubBlocks(bytes, at + 2);
                break;    // extension: label, blocks
            case 0x2C: {  // image: descriptor, colour table, code size, data blocks
                const unsigned flags = Byte(bytes, at + 9);
                at += 10;
                if ((flags & 0x80) != 0) at += 3u << ((flags & 7) + 1);
                at = SkipSubBlocks(bytes, at + 1);
                break;
            }
            default:
                return false;
        }
        if (at == 0) return false;
    }
}

// Chunks (a big-endian length, a four-letter type, the data and a checksum) up to IEND.
template <typename Bytes>
bool PngReachesEnd(Bytes& bytes) {
    std::size_t at = 8;  // after the signature
    for (;;) {
        if (at + 12 > bytes.size()) return false;
        const std::uint64_t length = static_cast<std::uint64_t>(Byte(bytes, at)) << 24 |
                                     Byte(bytes, at + 1) << 16 | Byte(bytes, at + 2) << 8 |
                                     Byte(bytes, at + 3);
        if (bytes.substr(at + 4, 4) == "IEND") return true;
        at += 12 + length;
    }
}

template <typename Bytes>
bool ReachesEnd(Bytes& bytes, const QByteArray& format) {
    const QByteArray kind = format.toLower();
    if (kind == "bmp" || kind == "dib") return BmpReachesEnd(bytes);
    if (kind == "jpeg" || kind == "jpg") return JpegReachesEnd(bytes);
    if (kind == "gif") return GifReachesEnd(bytes);
    if (kind == "png") return PngReachesEnd(bytes);
    return true;
}

}  // namespace

bool ReachesPictureEnd(const QByteArray& bytes, const QByteArray& format) {
    ByteView view(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return ReachesEnd(view, format);
}

bool ReachesPictureEnd(QIODevice& file, const QByteArray& format) {
    ByteWindow window(file);
    return ReachesEnd(window, format);
}

}  // namespace Platform::ToolUi
