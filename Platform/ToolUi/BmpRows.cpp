#include "Platform/ToolUi/BmpRows.h"

#include "Platform/ToolUi/ByteWindow.h"

#include <cstdint>

namespace Platform::ToolUi {

namespace {

std::uint32_t Little(const QByteArray& bytes, qsizetype at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

void PutLittle(QByteArray& bytes, qsizetype at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// Where the codes of file row `from` begin in RLE8 or RLE4 data (rows are stored bottom-up,
// each ended by an end-of-line escape), or -1 unless the data is plain enough that those rows
// decode alone exactly as within the whole: no run longer than what is left of its row, no
// jump out of the picture or from before row `from` into it, and the data reaching row
// `from` before its end-of-bitmap, and that code after it.
template <typename Bytes>
qsizetype RleRowStart(Bytes& bytes, qsizetype at, std::int64_t width, std::int64_t height,
                      std::int64_t from, bool fourBits) {
    const auto size = static_cast<qsizetype>(bytes.size());
    const auto byte = [&bytes](qsizetype i) { return bytes[static_cast<std::size_t>(i)]; };
    std::int64_t x = 0;
    std::int64_t y = 0;
    while (y < from) {
        if (at + 1 >= size) return -1;
        const unsigned count = byte(at);
        const unsigned code = byte(at + 1);
        at += 2;
        if (count != 0) {  // a run of count pixels
            if (x + count > width) return -1;
            x += count;
            continue;
        }
        if (code == 0) {  // end of line
            x = 0;
            ++y;
            continue;
        }
        if (code == 1) return -1;  // end of bitmap before the rows kept
        if (code == 2) {           // a jump right and up
            if (at + 1 >= size) return -1;
            x += byte(at);
            y += byte(at + 1);
            at += 2;
            if (x >= width || y >= height || y >= from) return -1;
            continue;
        }
        // code literal pixels, their bytes padded to a whole word
        if (x + code > width) return -1;
        x += code;
        const qsizetype literal = fourBits ? (code + 1) / 2 : code;
        at += (literal + 1) / 2 * 2;
    }
    // The rest must reach the end-of-bitmap code, as the codes of a whole file do.
    const qsizetype start = at;
    while (at + 1 < size) {
        const unsigned count = byte(at);
        const unsigned code = byte(at + 1);
        at += 2;
        if (count != 0 || code == 0) continue;
        if (code == 1) return start;
        if (code == 2) {
            at += 2;
            continue;
        }
        const qsizetype literal = fourBits ? (code + 1) / 2 : code;
        at += (literal + 1) / 2 * 2;
    }
    return -1;
}

}  // namespace

std::optional<QByteArray> BmpTopRows(const QByteArray& bytes, int rows, QIODevice* codes) {
    constexpr qsizetype kFileHeader = 14;
    if (rows <= 0 || bytes.size() < kFileHeader + 40 || bytes[0] != 'B' || bytes[1] != 'M') {
        return std::nullopt;
    }
    const std::uint32_t pixelsAt = Little(bytes, 10, 4);
    const std::uint32_t headerSize = Little(bytes, kFileHeader, 4);
    if (headerSize < 40 || headerSize > 124) return std::nullopt;
    const auto width = static_cast<std::int32_t>(Little(bytes, kFileHeader + 4, 4));
    const auto height = static_cast<std::int32_t>(Little(bytes, kFileHeader + 8, 4));
    const std::uint32_t bits = Little(bytes, kFileHeader + 14, 2);
    const std::uint32_t compression = Little(bytes, kFileHeader + 16, 4);
    if (width > 0 && height > 0 &&
        ((compression == 1 && bits == 8) || (compression == 2 && bits == 4))) {
        // Run-length rows, bottom-up: the top rows are the last codes of the data.
        if (height <= rows || pixelsAt < kFileHeader + headerSize || pixelsAt > bytes.size()) {
            return std::nullopt;
        }
        qsizetype start = -1;
        if (codes) {
            ByteWindow window(*codes);
            start = RleRowStart(window, pixelsAt, width, height, height - rows, compression == 2);
        } else {
            ByteView view(
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
            start = RleRowStart(view, pixelsAt, width, height, height - rows, compression == 2);
        }
        if (start < 0) return std::nullopt;
        QByteArray top = bytes.left(pixelsAt);
        top.append(bytes.constData() + start, bytes.size() - start);
        PutLittle(top, 2, static_cast<std::uint32_t>(top.size()));
        PutLittle(top, kFileHeader + 8, static_cast<std::uint32_t>(rows));
        PutLittle(top, kFileHeader + 20, static_cast<std::uint32_t>(top.size() - pixelsAt));
        return top;
    }
    // BI_RGB, BI_BITFIELDS and BI_ALPHABITFIELDS store plain rows; JPEG/PNG do not.
    if (compression != 0 && compression != 3 && compression != 6) return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return std::nullopt;
    }
    if (width <= 0 || height == 0 || height == INT32_MIN) return std::nullopt;
    const std::int64_t allRows = height < 0 ? -std::int64_t{height} : height;
    if (allRows <= rows) return std::nullopt;
    const std::int64_t stride = (std::int64_t{width} * bits + 31) / 32 * 4;
    if (pixelsAt < kFileHeader + headerSize ||
        static_cast<std::int64_t>(pixelsAt) + stride * allRows > bytes.size()) {
        return std::nullopt;
    }
    // Bottom-up (a positive height): the top rows are the last ones in the file.
    const std::int64_t firstRow = height > 0 ? allRows - rows : 0;
    QByteArray top = bytes.left(pixelsAt);
    top.append(bytes.constData() + pixelsAt + firstRow * stride,
               static_cast<qsizetype>(stride * rows));
    PutLittle(top, 2, static_cast<std::uint32_t>(top.size()));
    PutLittle(top, kFileHeader + 8, static_cast<std::uint32_t>(height > 0 ? rows : -rows));
    PutLittle(top, kFileHeader + 20, static_cast<std::uint32_t>(stride * rows));
    return top;
}

}  // namespace Platform::ToolUi
