#include "Formats/LightMapFile.h"

#include "Base/RegularFile.h"
#include "Base/FileErrorText.h"
#include "Base/SafeFileWriter.h"

#include <array>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <bit>
#include <cstring>
#include <cstdio>
#include <memory>
#include <vector>

namespace Formats {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Parses one line incrementally, so a line of any length costs no memory.
class LineParser {
public:
    void Feed(char c) {
        if (stopped_) return;
        const int digit = HexDigit(c);
        if (digit < 0) {
            stopped_ = true;
            return;
        }
        if (value_ == 0 && digit == 0) return;  // leading zeros do not count
        if (++significant_ > 8) {
            overflow_ = true;
            stopped_ = true;
            return;
        }
        value_ = (value_ << 4) | static_cast<std::uint32_t>(digit);
    }
    bool Overflowed() const { return overflow_; }
    std::int32_t Value() const { return static_cast<std::int32_t>(value_); }
    void Reset() { *this = LineParser(); }

private:
    std::uint32_t value_ = 0;
    int significant_ = 0;
    bool stopped_ = false;
    bool overflow_ = false;
};

}  // namespace

bool ParseLightMapLine(std::string_view line, std::int32_t& value) {
    LineParser parser;
    for (char c : line) parser.Feed(c);
    if (parser.Overflowed()) return false;
    value = parser.Value();
    return true;
}

std::string FormatLightMapLine(std::int32_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    auto bits = static_cast<std::uint32_t>(value);
    char text[8];
    int length = 0;
    do {
        text[7 - length++] = kDigits[bits & 15u];
        bits >>= 4;
    } while (bits != 0);
    return std::string(text + 8 - length, text + 8);
}

namespace {

// Value of a hexadecimal digit, or -1 for any other byte.
constexpr std::array<signed char, 256> kHexValue = [] {
    std::array<signed char, 256> table{};
    for (auto& entry : table) entry = -1;
    for (int c = '0'; c <= '9'; ++c)
        table[static_cast<std::size_t>(c)] = static_cast<signed char>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c)
        table[static_cast<std::size_t>(c)] = static_cast<signed char>(c - 'A' + 10);
    for (int c = 'a'; c <= 'f'; ++c)
        table[static_cast<std::size_t>(c)] = static_cast<signed char>(c - 'a' + 10);
    return table;
}();

// Bit i set where block[i] is a line feed, for the 64 bytes at block.
inline std::uint64_t LineFeedMask(const unsigned char* block) {
#if defined(__SSE2__)
    const __m128i feed = _mm_set1_epi8('\n');
    std::uint64_t mask = 0;
    for (int i = 0; i < 4; ++i) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i));
        mask |= static_cast<std::uint64_t>(
                    static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, feed))))
                << (16 * i);
    }
    return mask;
#else
    std::uint64_t mask = 0;
    for (int i = 0; i < 64; ++i) mask |= static_cast<std::uint64_t>(block[i] == '\n') << i;
    return mask;
#endif
}

// Decodes the run of well-formed lines (at most eight hexadecimal digits, then CR LF or LF)
// that starts at p, for as long as whole 64-byte blocks with some slack remain before end.
// Line ends are found for a whole block at once, so one line's decoding never waits for
// the previous line's. Returns where it stopped: the start of the first line it did not
// take, which the caller reads the slow way.
template <typename Sink>
const unsigned char* DecodeWellFormedLines(const unsigned char* p, const unsigned char* end,
                                           int& line, int lineCount, Sink& sink) {
    const unsigned char* block = p;
    const unsigned char* lineStart = p;
    while (end - block >= 64 + 16) {
        std::uint64_t ends = LineFeedMask(block);
        // Line ends before lineStart were taken in the previous block already.
        if (lineStart > block) ends &= ~0ull << (lineStart - block);
        while (ends != 0) {
            const unsigned char* lineEnd = block + std::countr_zero(ends);
            ends &= ends - 1;
            const auto length = lineEnd - lineStart;
            const auto body = length - ((length > 0 && lineEnd[-1] == '\r') ? 1 : 0);
            if (body > 8 || line >= lineCount) return lineStart;
            std::uint64_t word;
            std::memcpy(&word, lineStart, 8);
            std::uint64_t nibbles = 0;
            for (int i = 0; i < 8; ++i) {
                nibbles |= static_cast<std::uint64_t>(
                               static_cast<unsigned char>(kHexValue[(word >> (8 * i)) & 0xFF]))
                           << (8 * i);
            }
            const std::uint64_t stops = nibbles & 0x8080808080808080ull;
            const int digits = stops == 0 ? 8 : std::countr_zero(stops) / 8;
            if (digits != body) return lineStart;  // a stray character or a lone CR
            std::uint64_t packed = nibbles & 0x0F0F0F0F0F0F0F0Full;
            packed = __builtin_bswap64(packed);
            packed = (packed | (packed >> 4)) & 0x00FF00FF00FF00FFull;
            packed = (packed | (packed >> 8)) & 0x0000FFFF0000FFFFull;
            packed = (packed | (packed >> 16)) & 0x00000000FFFFFFFFull;
            const auto value =
                digits == 0 ? 0u : static_cast<std::uint32_t>(packed >> (32 - 4 * digits));
            sink(static_cast<std::size_t>(line++), static_cast<std::int32_t>(value));
            lineStart = lineEnd + 1;
        }
        block += 64;
    }
    return lineStart;
}

// Reads the lines of one layout and hands them to sink(line index, value). The
// common case, a whole line inside the buffer, is parsed in one tight pass; a line that runs
// past the buffer's end (or is megabytes long) goes through the incremental parser, so no
// line costs memory.
template <typename Sink>
Base::Status ReadLightMapLines(const std::filesystem::path& path, LightMapLayout layout,
                               Sink&& sink) {
    if (Base::Status regular = Base::CheckRegularFile(path); !regular) return regular;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return {Base::StatusCode::CannotOpen,
                Base::FileError(path, "cannot be opened: " + Base::SystemErrorText())};
    }
    const int perCell = VerticesPerCell(layout);
    const int lineCount = LightMapLineCount(layout);
    int line = 0;
    LineParser parser;
    Base::Status failure;
    bool inLine = false;         // a line began in an earlier buffer and goes on here
    bool afterCarriage = false;  // a CR ended the last line; a LF right after it belongs to it

    auto finishLine = [&](bool overflow, std::int32_t value) -> bool {
        if (overflow) {
            failure = {Base::StatusCode::BadValue,
                       Base::FileError(path, "line " + std::to_string(line + 1) +
                                                 ": the value does not fit in 32 bits")};
            return false;
        }
        sink(static_cast<std::size_t>(line), value);
        ++line;
        return true;
    };

    std::vector<unsigned char> buffer(1 << 18);
    while (line < lineCount) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file.get());
        if (got == 0) {
            if (std::ferror(file.get())) {
                return {Base::StatusCode::CannotRead,
                        Base::FileError(path, "cannot be read: " + Base::SystemErrorText())};
            }
            break;
        }
        const unsigned char* p = buffer.data();
        const unsigned char* const end = p + got;
        if (afterCarriage && *p == '\n') ++p;
        afterCarriage = false;
        while (p < end && line < lineCount) {
            if (!inLine) {
                p = DecodeWellFormedLines(p, end, line, lineCount, sink);
                if (p >= end || line >= lineCount) break;
                // Near the buffer's end: one whole line at a time.
                const unsigned char* q = p;
                while (q < end && *q == '0') ++q;
                std::uint32_t value = 0;
                int significant = 0;
                int digit;
                while (q < end && (digit = kHexValue[*q]) >= 0 && significant <= 8) {
                    value = (value << 4) | static_cast<std::uint32_t>(digit);
                    ++significant;
                    ++q;
                }
                if (q + 1 < end && (*q == '\r' || *q == '\n')) {
                    if (!finishLine(significant > 8, static_cast<std::int32_t>(value)))
                        return failure;
                    q += (q[0] == '\r' && q[1] == '\n') ? 2 : 1;
                    p = q;
                    continue;
                }
                // Anything else: take the line character by character.
                inLine = true;
            }
            const unsigned char c = *p++;
            if (c == '\r' || c == '\n') {
                if (!finishLine(parser.Overflowed(), parser.Value())) return failure;
                parser.Reset();
                inLine = false;
                if (c == '\r') {
                    if (p < end) {
                        if (*p == '\n') ++p;
                    } else {
                        afterCarriage = true;
                    }
                }
                continue;
            }
            parser.Feed(static_cast<char>(c));
        }
    }
    // The last line may lack its line end.
    if (line < lineCount && inLine) {
        if (!finishLine(parser.Overflowed(), parser.Value())) return failure;
    }
    if (line < lineCount) {
        return {Base::StatusCode::TooShort,
                Base::FileError(path, "ends after " + std::to_string(line) + " lines; a " +
                                          (perCell == 6 ? "six-vertex" : "four-corner") +
                                          " light map has " + std::to_string(lineCount))};
    }
    return Base::Status::Success();
}

}  // namespace

Base::Status ReadLightMap(const std::filesystem::path& path, LightMapLayout layout,
                          const LightLineSink& store) {
    return ReadLightMapLines(path, layout, [&store, layout](std::size_t line, std::int32_t value) {
        const auto perCell = static_cast<std::size_t>(VerticesPerCell(layout));
        const auto cell = line / perCell;
        store(static_cast<int>(cell / kMapSize), static_cast<int>(cell % kMapSize),
              static_cast<int>(line % perCell), value);
    });
}

Base::Status ReadLightMap(const std::filesystem::path& path, LightMapLayout layout,
                          std::vector<std::int32_t>& values) {
    std::vector<std::int32_t> read(static_cast<std::size_t>(LightMapLineCount(layout)));
    Base::Status status = ReadLightMapLines(
        path, layout, [&read](std::size_t line, std::int32_t value) { read[line] = value; });
    if (status) values = std::move(read);
    return status;
}

namespace {

// The eight upper-case hexadecimal digits of value as bytes, most significant first in
// memory, computed without a branch per digit.
std::uint64_t HexDigitsWord(std::uint32_t value) {
    std::uint64_t x = value;
    x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
    x = (x | (x << 8)) & 0x00FF00FF00FF00FFull;
    x = (x | (x << 4)) & 0x0F0F0F0F0F0F0F0Full;  // byte k holds nibble k
    const std::uint64_t letters = ((x + 0x0606060606060606ull) >> 4) & 0x0101010101010101ull;
    x += 0x3030303030303030ull + letters * 7;  // '0'..'9', then 'A'..'F'
    return __builtin_bswap64(x);
}

}  // namespace

std::string EncodeLightMap(const std::vector<std::int32_t>& values) {
    // At most eight digits and the line end a line, and room for one whole word's store.
    std::string bytes(values.size() * 10 + 8, '\0');
    char* out = bytes.data();
    for (std::int32_t value : values) {
        const auto bits = static_cast<std::uint32_t>(value);
        const int digits = bits == 0 ? 1 : (32 - std::countl_zero(bits) + 3) / 4;
        const std::uint64_t word = HexDigitsWord(bits) >> (8 * (8 - digits));
        std::memcpy(out, &word, 8);
        out += digits;
        *out++ = '\r';
        *out++ = '\n';
    }
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
    return bytes;
}

Base::Status WriteLightMap(const std::filesystem::path& path, LightMapLayout layout,
                           const std::vector<std::int32_t>& values) {
    if (values.size() != static_cast<std::size_t>(LightMapLineCount(layout))) {
        return {Base::StatusCode::BadValue,
                Base::FileError(path, "a light map of this layout needs " +
                                          std::to_string(LightMapLineCount(layout)) +
                                          " colours, not " + std::to_string(values.size()))};
    }
    return Base::WriteFileWhole(path, EncodeLightMap(values));
}

}  // namespace Formats
