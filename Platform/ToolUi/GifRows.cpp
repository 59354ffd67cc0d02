/*
 * Cuts a GIF down to the top rows of its first picture. GifTopRows walks the blocks to that
 * picture, checks that it fills the screen and is stored top to bottom, and joins its data
 * sub-blocks. DecodeLzw turns these into just the palette indices needed, and EncodeLzwBlocks
 * packs them again behind the original headers with the heights changed. Anything out of the
 * ordinary on the way gives no result instead of a partial one.
 */
#include "Platform/ToolUi/GifRows.h"

#include <cstdint>

namespace Platform::ToolUi {

namespace {

// Reading past the end gives 0, so header fields can be fetched before the length is checked. A
// negative position is not caught.
unsigned Byte(const QByteArray& bytes, qsizetype at) {
    return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0;
}

unsigned Little16(const QByteArray& bytes, qsizetype at) {
    return Byte(bytes, at) | Byte(bytes, at + 1) << 8;
}

void PutLittle16(QByteArray& bytes, qsizetype at, unsigned value) {
    bytes[at] = static_cast<char>(value & 0xff);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

// Past a run of sub-blocks and their empty end block, or -1 when the file ends first.
qsizetype SkipSubBlocks(const QByteArray& bytes, qsizetype at) {
    for (;;) {
        if (at >= bytes.size()) return -1;
        const unsigned length = Byte(bytes, at++);
        if (length == 0) return at;
        // The length may lead past the end of the file; the test at the top of the loop catches
        // that on the next round.
        at += length;
    }
}

// Reads codes of a growing width from the data's bits, least significant first.
class CodeReader {
public:
    explicit CodeReader(const QByteArray& data) : data_(data) {}
    // -1 at the end of the data.
    int Next(int width) {
        // At most 11 bits are left over when another byte is added, so the buffer never holds more
        // than 19 of its 32 bits.
        while (bits_ < width) {
            if (at_ >= data_.size()) return -1;
            buffer_ |= static_cast<std::uint32_t>(static_cast<unsigned char>(data_[at_++]))
                       << bits_;
            bits_ += 8;
        }
        const int code = static_cast<int>(buffer_ & ((1U << width) - 1));
        buffer_ >>= width;
        bits_ -= width;
        return code;
    }

private:
    const QByteArray& data_;
    qsizetype at_ = 0;
    std::uint32_t buffer_ = 0;
    int bits_ = 0;
};

}  // namespace

// Decodes until count pixels are out, or gives nothing if the data ends or breaks first. Table
// entries are chains: each holds its last pixel in suffix and the code of the rest in prefix, with
// first and length kept alongside so that neither needs a walk along the chain.
std::optional<std::vector<unsigned char>> DecodeLzw(const QByteArray& data, int codeSize,
                                                    std::size_t count) {
    if (codeSize < 2 || codeSize > 8) return std::nullopt;
    constexpr int kTableSize = 4096;
    const int clear = 1 << codeSize;
    const int end = clear + 1;
    std::vector<std::uint16_t> prefix(kTableSize);
    std::vector<unsigned char> suffix(kTableSize);
    std::vector<unsigned char> first(kTableSize);
    std::vector<std::uint16_t> length(kTableSize);
    for (int i = 0; i < clear; ++i) {
        suffix[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
        first[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
        length[static_cast<std::size_t>(i)] = 1;
    }
    std::vector<unsigned char> out;
    out.reserve(count);
    CodeReader reader(data);
    int width = codeSize + 1;
    // Codes below clear stand for single pixels, and clear and end take the next two, so the first
    // free entry is end + 1: with codeSize 2 that is 6.
    int next = end + 1;
    int previous = -1;
    while (out.size() < count) {
        const int code = reader.Next(width);
        if (code < 0 || code == end) return std::nullopt;  // ended before the rows kept
        if (code == clear) {
            width = codeSize + 1;
            next = end + 1;
            previous = -1;
            continue;
        }
        // The first code after a clear has no predecessor to extend, so it adds no entry and must
        // be a single pixel.
        if (previous < 0) {
            if (code > clear) return std::nullopt;
            out.push_back(static_cast<unsigned char>(code));
            previous = code;
            continue;
        }
        // A full table without a clear code: readers differ there, so the whole decode
        // decides.
        if (next >= kTableSize || code > next) return std::nullopt;
        const auto p = static_cast<std::size_t>(previous);
        // A code equal to next names the entry being made right now, which is the previous string
        // plus its own first pixel. With codeSize 2, the codes 4, 1, 6 clear the table, give pixel
        // 1, then define 6 as 1 1 and give it.
        const unsigned char head = code < next ? first[static_cast<std::size_t>(code)] : first[p];
        // The entry must be complete before the output is written, because the code may refer to
        // it.
        const auto added = static_cast<std::size_t>(next++);
        prefix[added] = static_cast<std::uint16_t>(previous);
        suffix[added] = head;
        first[added] = first[p];
        length[added] = static_cast<std::uint16_t>(length[p] + 1);
        // The code's string, written back to front.
        const std::size_t start = out.size();
        out.resize(start + length[static_cast<std::size_t>(code)]);
        // The chain yields pixels from last to first, so the space is reserved beforehand and
        // filled from its end.
        for (auto c = static_cast<std::size_t>(code), i = out.size(); i > start;) {
            out[--i] = suffix[c];
            c = prefix[c];
        }
        // The width grows as soon as the next free entry no longer fits: from 9 to 10 bits when
        // next reaches 512. It stays at 12 once there.
        if (next == (1 << width) && width < 12) ++width;
        previous = code;
    }
    // The last string may run on into the following row; the surplus is cut off.
    out.resize(count);
    return out;
}

// Writes each index as a code of its own, without building strings, which keeps the code width
// fixed at the price of larger data. Indices must be below 1 << codeSize, and codeSize at least 2;
// DecodeLzw's result satisfies both.
QByteArray EncodeLzwBlocks(const std::vector<unsigned char>& indices, int codeSize) {
    const int clear = 1 << codeSize;
    const int width = codeSize + 1;
    // Each code after the first after a clear adds a table entry; the width would grow once
    // the table reaches 1 << width, so a clear comes before that.
    const int perClear = clear - 2;
    QByteArray data;
    std::uint32_t buffer = 0;
    int bits = 0;
    const auto put = [&](int code) {
        buffer |= static_cast<std::uint32_t>(code) << bits;
        bits += width;
        while (bits >= 8) {
            data += static_cast<char>(buffer & 0xff);
            buffer >>= 8;
            bits -= 8;
        }
    };
    // Starting at the limit makes the first index emit a clear, so the stream opens with one. For
    // codeSize 8 a clear then follows every 254 indices, when a reader's next free entry is 511,
    // one short of widening.
    int sinceClear = perClear;
    for (const unsigned char index : indices) {
        if (sinceClear == perClear) {
            put(clear);
            sinceClear = 0;
        }
        put(index);
        ++sinceClear;
    }
    put(clear + 1);  // end of information
    // The last bits are padded with zeros to a full byte.
    if (bits > 0) data += static_cast<char>(buffer & 0xff);
    QByteArray blocks;
    // A sub-block's length is a single byte, so the data is cut into pieces of at most 255; the
    // zero after the loop is the empty block that ends them.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const qsizetype length = std::min<qsizetype>(255, data.size() - at);
        blocks += static_cast<char>(length);
        blocks += data.mid(at, length);
    }
    blocks += '\0';
    return blocks;
}

std::optional<QByteArray> GifTopRows(const QByteArray& bytes, int rows) {
    constexpr qsizetype kScreenEnd = 13;
    if (rows <= 0 || bytes.size() < kScreenEnd || !bytes.startsWith("GIF8")) return std::nullopt;
    const unsigned screenWidth = Little16(bytes, 6);
    const unsigned screenHeight = Little16(bytes, 8);
    const unsigned screenFlags = Byte(bytes, 10);
    qsizetype at = kScreenEnd;
    // The low three bits give the palette size as a power of two: 7 means 256 colours of 3 bytes,
    // 768 in all.
    if (screenFlags & 0x80) at += qsizetype{3} << ((screenFlags & 7) + 1);
    // Extensions up to the first picture are kept as they are (its transparency among them).
    for (;;) {
        if (at >= bytes.size()) return std::nullopt;
        const unsigned kind = Byte(bytes, at);
        if (kind == 0x2C) break;
        if (kind != 0x21) return std::nullopt;
        // Skips the introducer and the label, then the extension's sub-blocks.
        at = SkipSubBlocks(bytes, at + 2);
        if (at < 0) return std::nullopt;
    }
    const qsizetype descriptor = at;
    const unsigned left = Little16(bytes, at + 1);
    const unsigned top = Little16(bytes, at + 3);
    const unsigned width = Little16(bytes, at + 5);
    const unsigned height = Little16(bytes, at + 7);
    const unsigned flags = Byte(bytes, at + 9);
    // An offset or smaller picture would need the background around it, and an interlaced one
    // (0x40) does not store its rows from the top down. The height test also ensures that rows
    // fits the 16-bit fields written below.
    if (left != 0 || top != 0 || width != screenWidth || height != screenHeight || width == 0 ||
        (flags & 0x40) != 0 || height <= static_cast<unsigned>(rows)) {
        return std::nullopt;
    }
    at += 10;
    if (flags & 0x80) at += qsizetype{3} << ((flags & 7) + 1);
    const int codeSize = static_cast<int>(Byte(bytes, at));
    const qsizetype dataStart = at + 1;
    if (dataStart > bytes.size()) return std::nullopt;
    // The data sub-blocks joined, as far as the rows kept can need them: a code is at most 12
    // bits, so no more than 12 bits a pixel.
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(rows);
    // For 10 rows of 100 pixels this is 1516 bytes. Should the joined data still be too short,
    // DecodeLzw gives nothing and so does this function.
    const std::size_t enough = count * 12 / 8 + 16;
    QByteArray data;
    for (qsizetype block = dataStart; static_cast<std::size_t>(data.size()) < enough;) {
        if (block >= bytes.size()) break;
        const qsizetype length = Byte(bytes, block);
        if (length == 0) break;
        data += bytes.mid(block + 1, length);
        block += 1 + length;
    }
    const std::optional<std::vector<unsigned char>> indices = DecodeLzw(data, codeSize, count);
    if (!indices) return std::nullopt;
    // Keeps everything up to and including the code size byte, which remains right because the new
    // data uses the same codeSize.
    QByteArray cut = bytes.left(dataStart);
    // Screen and picture height must change together, as the picture has to go on filling the
    // screen.
    PutLittle16(cut, 8, static_cast<unsigned>(rows));
    PutLittle16(cut, descriptor + 7, static_cast<unsigned>(rows));
    // The data is encoded anew because one code may span the end of the last row kept, so the
    // original codes cannot simply be cut there.
    cut += EncodeLzwBlocks(*indices, codeSize);
    // The trailer byte ends the file here; later pictures and extensions are left out.
    cut += '\x3B';
    return cut;
}

}  // namespace Platform::ToolUi
