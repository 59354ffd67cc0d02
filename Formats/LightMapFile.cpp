#include "LightMapFile.h"

#include "FileReplace.h"

#include <array>
#include <cstdio>
#include <memory>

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

bool ReadLightMap(const std::filesystem::path& path, LightMapLayout layout,
                  const LightLineSink& store, std::string& error) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = FileError(path, "cannot be opened: " + SystemErrorText());
        return false;
    }
    const int perCell = VerticesPerCell(layout);
    const int lineCount = LightMapLineCount(layout);
    int line = 0;
    int x = 0, y = 0, vertex = 0;
    LineParser parser;
    bool inLine = false;       // characters of the current line have been seen
    bool afterCarriage = false;  // a CR ended the last line; a LF right after it belongs to it

    auto finishLine = [&]() -> bool {
        if (parser.Overflowed()) {
            error = FileError(path, "line " + std::to_string(line + 1) +
                                        ": the value does not fit in 32 bits");
            return false;
        }
        store(x, y, vertex, parser.Value());
        parser.Reset();
        inLine = false;
        ++line;
        if (++vertex == perCell) {
            vertex = 0;
            if (++y == kMapSize) {
                y = 0;
                ++x;
            }
        }
        return true;
    };

    std::array<char, 65536> chunk{};
    while (line < lineCount) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file.get());
        if (got == 0) {
            if (std::ferror(file.get())) {
                error = FileError(path, "cannot be read: " + SystemErrorText());
                return false;
            }
            break;
        }
        for (std::size_t i = 0; i < got && line < lineCount; ++i) {
            const char c = chunk[i];
            if (c == '\n' && afterCarriage) {
                afterCarriage = false;
                continue;
            }
            afterCarriage = false;
            if (c == '\r' || c == '\n') {
                afterCarriage = (c == '\r');
                if (!finishLine()) return false;
                continue;
            }
            inLine = true;
            parser.Feed(c);
        }
    }
    // The last line may lack its line end.
    if (line < lineCount && inLine && !finishLine()) return false;
    if (line < lineCount) {
        error = FileError(path, "ends after " + std::to_string(line) + " lines; a " +
                                    (perCell == 6 ? "six-vertex" : "four-corner") +
                                    " light map has " + std::to_string(lineCount));
        return false;
    }
    return true;
}

bool ReadLightMap(const std::filesystem::path& path, LightMapLayout layout,
                  std::vector<std::int32_t>& values, std::string& error) {
    std::vector<std::int32_t> read(static_cast<std::size_t>(LightMapLineCount(layout)));
    const bool ok = ReadLightMap(
        path, layout,
        [&read, layout](int x, int y, int vertex, std::int32_t value) {
            read[LightMapLineIndex(layout, x, y, vertex)] = value;
        },
        error);
    if (ok) values = std::move(read);
    return ok;
}

std::string EncodeLightMap(const std::vector<std::int32_t>& values) {
    std::string bytes;
    bytes.reserve(values.size() * 8);
    for (std::int32_t value : values) {
        bytes += FormatLightMapLine(value);
        bytes += "\r\n";
    }
    return bytes;
}

bool WriteLightMap(const std::filesystem::path& path, LightMapLayout layout,
                   const std::vector<std::int32_t>& values, std::string& error) {
    if (values.size() != static_cast<std::size_t>(LightMapLineCount(layout))) {
        error = FileError(path, "a light map of this layout needs " +
                                    std::to_string(LightMapLineCount(layout)) + " colours, not " +
                                    std::to_string(values.size()));
        return false;
    }
    return ReplaceFileContents(path, EncodeLightMap(values), error);
}

}  // namespace Formats
