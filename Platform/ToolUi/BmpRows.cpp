#include "Platform/ToolUi/BmpRows.h"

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

}  // namespace

std::optional<QByteArray> BmpTopRows(const QByteArray& bytes, int rows) {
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
    // BI_RGB, BI_BITFIELDS and BI_ALPHABITFIELDS store plain rows; RLE and JPEG/PNG do not.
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
