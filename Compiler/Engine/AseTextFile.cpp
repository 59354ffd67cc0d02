#include "Compiler/Engine/AseTextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace Compiler {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 after its byte-order mark; a broken surrogate becomes U+FFFD, an odd last byte is
// dropped.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size() / 2);
    auto unit = [&](std::size_t i) -> char32_t {
        const auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
        const auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
        return static_cast<char32_t>(hi << 8 | lo);
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            } else {
                c = 0xFFFD;
            }
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

// How often c occurs in text; memchr runs far ahead of a loop over the characters.
std::size_t CountOf(std::string_view text, char c) {
    std::size_t count = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (
        (at = static_cast<const char*>(std::memchr(at, c, static_cast<std::size_t>(end - at))))) {
        ++count;
        ++at;
    }
    return count;
}

// The file is read in pieces of this size: a model's text is never held whole beside its
// lines, which hold it once already.
constexpr std::size_t kPieceBytes = std::size_t(1) << 20;

// What the checks before splitting need to know of the whole text, gathered piece by piece:
// whether it holds a NUL, how many line ends it has (a CR LF across two pieces counted once),
// and whether some line starts with "*" after its blanks (every ASE keyword line does; a file
// without one, a picture, random bytes or an empty file, is no ASE file at all).
class TextSurvey {
public:
    void Add(std::string_view piece) {
        if (piece.empty()) return;
        if (!hasNul_ && std::memchr(piece.data(), '\0', piece.size()) != nullptr) hasNul_ = true;
        ends_ += CountLineEnds(piece);
        if (endedWithCr_ && piece.front() == '\n') --ends_;  // one CR LF, counted twice
        endedWithCr_ = piece.back() == '\r';
        if (!hasKeyword_) FindKeyword(piece);
        // Whether the text since the last line end is all blanks, for a "*" in the next piece.
        std::size_t at = piece.size();
        while (at > 0 && (piece[at - 1] == ' ' || piece[at - 1] == '\t')) --at;
        if (at > 0) lineStartBlank_ = piece[at - 1] == '\n' || piece[at - 1] == '\r';
    }
    bool HasNul() const { return hasNul_; }
    std::size_t LineEnds() const { return ends_; }
    bool HasKeyword() const { return hasKeyword_; }

private:
    void FindKeyword(std::string_view piece) {
        const char* const data = piece.data();
        const char* const end = data + piece.size();
        const char* at = data;
        while ((at = static_cast<const char*>(
                    std::memchr(at, '*', static_cast<std::size_t>(end - at))))) {
            const char* before = at;
            while (before > data && (before[-1] == ' ' || before[-1] == '\t')) --before;
            if (before == data ? lineStartBlank_ : (before[-1] == '\n' || before[-1] == '\r')) {
                hasKeyword_ = true;
                return;
            }
            ++at;
        }
    }

    bool hasNul_ = false;
    bool hasKeyword_ = false;
    bool endedWithCr_ = false;
    bool lineStartBlank_ = true;  // the text so far ends at a line's start, or in its blanks
    std::size_t ends_ = 0;
};

// Splits text, whole or arriving piece by piece, into lines: a line ends at a CR LF, a lone
// LF or a lone CR, and a last line without a line end counts only when it holds something.
class LineSplitter {
public:
    LineSplitter(AseLines& lines, const AseLineTaker& take) : lines_(lines), take_(take) {}

    void Add(std::string_view piece) {
        const char* start = piece.data();
        const char* const end = start + piece.size();
        if (skipLf_ && start < end && *start == '\n') ++start;  // the LF of a CR LF cut in two
        skipLf_ = false;
        // The next LF at or after start (end: none), kept between lines so that a text of CR
        // line ends is not searched over and over.
        const char* lf = nullptr;
        while (start < end) {
            if (lf == nullptr || lf < start) {
                lf = static_cast<const char*>(std::memchr(start, '\n', end - start));
                if (lf == nullptr) lf = end;
            }
            const char* stop = lf;
            const auto* cr = static_cast<const char*>(std::memchr(start, '\r', stop - start));
            if (cr) stop = cr;
            if (stop == end) {
                partial_.append(start, static_cast<std::size_t>(end - start));
                return;
            }
            Emit(std::string_view(start, static_cast<std::size_t>(stop - start)));
            start = stop + 1;
            if (*stop == '\r') {
                if (start == end)
                    skipLf_ = true;
                else if (*start == '\n')
                    ++start;
            }
        }
    }
    void Finish() {
        if (!partial_.empty()) Emit({});
    }

private:
    void Emit(std::string_view rest) {
        if (partial_.empty()) {
            take_(rest, lines_);
            return;
        }
        partial_.append(rest);
        take_(partial_, lines_);
        partial_.clear();
    }

    AseLines& lines_;
    const AseLineTaker& take_;
    std::string partial_;  // a line begun in an earlier piece
    bool skipLf_ = false;
};

}  // namespace

std::size_t CountLineEnds(std::string_view text) {
    // A CR ends a line unless an LF follows it, which then ends the line instead.
    std::size_t crLf = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while ((
        at = static_cast<const char*>(std::memchr(at, '\r', static_cast<std::size_t>(end - at))))) {
        ++at;
        if (at < end && *at == '\n') ++crLf;
    }
    return CountOf(text, '\n') + CountOf(text, '\r') - crLf;
}

bool ReadAseLines(const std::string& path, AseLines& lines, AseReadFailure& failure,
                  const AseLineTaker& taker) {
    const AseLineTaker take =
        taker ? taker : [](std::string_view line, AseLines& into) { into.emplace_back(line); };
    std::error_code code;
    const std::filesystem::path file(path);
    if (!std::filesystem::exists(file, code)) {
        failure = {53, "File not found: " + path};
        return false;
    }
    if (std::filesystem::is_directory(file, code)) {
        failure = {75, "Path/File access error: " + path + " is a folder, not an ASE file"};
        return false;
    }
    // A device or a pipe could be read for ever.
    if (!std::filesystem::is_regular_file(file, code)) {
        failure = {75, "Path/File access error: " + path + " is not a plain file"};
        return false;
    }
    const auto tooLarge = [&] {
        failure = {7, "Out of memory: " + path + " is larger than " +
                          std::to_string(kMaxAseFileBytes / (1024 * 1024)) +
                          " MiB, more than any model this converter takes"};
        return false;
    };
    // Text has no NUL, so a file with one is binary whatever else it holds. Each line costs
    // its entry as well as its text: a file of nothing but line ends would otherwise make a
    // few hundred megabytes into many gigabytes.
    const auto acceptable = [&](const TextSurvey& survey) {
        if (survey.HasNul()) {
            failure = {kInvalidFileFormat, "Invalid file format: " + path +
                                               " holds a NUL character, which no ASE text has"};
            return false;
        }
        if (survey.LineEnds() >= kMaxAseLines) {
            failure = {7, "Out of memory: " + path + " has more than " +
                              std::to_string(kMaxAseLines) +
                              " lines, more than any model this converter takes"};
            return false;
        }
        if (!survey.HasKeyword()) {
            failure = {kInvalidFileFormat, "Invalid file format: " + path +
                                               " holds no ASE keyword (no line starts with "
                                               "\"*\"), so it is no ASE file"};
            return false;
        }
        return true;
    };
    const std::uintmax_t expected = std::filesystem::file_size(file, code);
    if (!code && expected > kMaxAseFileBytes) return tooLarge();
    std::unique_ptr<std::FILE, FileCloser> stream(std::fopen(path.c_str(), "rb"));
    if (!stream) {
        failure = {
            75, "Path/File access error: " + path + " cannot be opened: " + std::strerror(errno)};
        return false;
    }
    // 8-bit text is read twice in pieces: once for the checks, once into the lines, so that
    // it is never held whole beside them. UTF-16 is decoded whole, as before.
    unsigned char head[2] = {0, 0};
    const std::size_t headBytes = std::fread(head, 1, 2, stream.get());
    const bool utf16 = headBytes == 2 && ((head[0] == 0xFF && head[1] == 0xFE) ||
                                          (head[0] == 0xFE && head[1] == 0xFF));
    std::rewind(stream.get());
    if (!utf16) {
        const auto readPieces = [&](const std::function<void(std::string_view)>& take) {
            std::unique_ptr<char[]> piece(new char[kPieceBytes]);
            std::uintmax_t total = 0;
            bool first = true;
            for (;;) {
                const std::size_t got = std::fread(piece.get(), 1, kPieceBytes, stream.get());
                total += got;
                if (total > kMaxAseFileBytes) return tooLarge();
                std::string_view view(piece.get(), got);
                if (first && view.substr(0, 3) == "\xEF\xBB\xBF") view.remove_prefix(3);
                first = false;
                take(view);
                if (got < kPieceBytes) break;
            }
            if (std::ferror(stream.get())) {
                failure = {75, "Path/File access error: " + path +
                                   " cannot be read: " + std::strerror(errno)};
                return false;
            }
            return true;
        };
        TextSurvey survey;
        if (!readPieces([&survey](std::string_view piece) { survey.Add(piece); })) return false;
        if (!acceptable(survey)) return false;
        AseLines read;
        // The lines' text is at most the file's.
        read.reserve(survey.LineEnds() + 2, !code ? static_cast<std::size_t>(expected) : 0);
        read.emplace_back({});
        LineSplitter splitter(read, take);
        std::rewind(stream.get());
        if (!readPieces([&splitter](std::string_view piece) { splitter.Add(piece); })) return false;
        splitter.Finish();
        lines = std::move(read);
        return true;
    }

    // Read straight into an uninitialised buffer of the file's size: growing a string
    // chunk by chunk, or zero-filling it first, costs more than the reading. The size is
    // only a hint; a file that changes meanwhile is still read to its end and held to the
    // bound.
    std::size_t capacity = !code ? static_cast<std::size_t>(expected) + 1 : std::size_t(1) << 16;
    std::unique_ptr<char[]> buffer(new char[capacity]);
    std::size_t used = 0;
    for (;;) {
        used += std::fread(buffer.get() + used, 1, capacity - used, stream.get());
        if (used < capacity) break;  // end of file (or an error, told apart below)
        if (capacity > kMaxAseFileBytes) return tooLarge();
        const std::size_t grown = std::min<std::size_t>(capacity * 2, kMaxAseFileBytes + 1);
        std::unique_ptr<char[]> larger(new char[grown]);
        std::memcpy(larger.get(), buffer.get(), used);
        buffer = std::move(larger);
        capacity = grown;
    }
    if (std::ferror(stream.get())) {
        failure = {75,
                   "Path/File access error: " + path + " cannot be read: " + std::strerror(errno)};
        return false;
    }

    std::string_view view(buffer.get(), used);
    std::string decoded;
    if (view.size() >= 2 && static_cast<unsigned char>(view[0]) == 0xFF &&
        static_cast<unsigned char>(view[1]) == 0xFE) {
        decoded = Utf16ToUtf8(view.substr(2), false);
        view = decoded;
    } else if (view.size() >= 2 && static_cast<unsigned char>(view[0]) == 0xFE &&
               static_cast<unsigned char>(view[1]) == 0xFF) {
        decoded = Utf16ToUtf8(view.substr(2), true);
        view = decoded;
    } else if (view.substr(0, 3) == "\xEF\xBB\xBF") {
        view.remove_prefix(3);
    }
    // The decoded text is split as one piece, with the checks the pieces of 8-bit text get.
    TextSurvey survey;
    survey.Add(view);
    if (!acceptable(survey)) return false;
    lines.clear();
    lines.reserve(survey.LineEnds() + 2, view.size());
    lines.emplace_back({});
    LineSplitter splitter(lines, take);
    splitter.Add(view);
    splitter.Finish();
    return true;
}

}  // namespace Compiler
