/*
 * Loads a text file whole, turns it into UTF-8 if a byte-order mark says it is UTF-16, and splits
 * it into lines. Failures are handed back as a number with a text, and the caller's lines are then
 * left as they were. The size limit applies to the raw bytes, before any decoding.
 */
#include "AseTextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Writes one to four bytes, with the lead byte giving the length and each later byte carrying six
// bits. U+20AC takes the third branch and becomes E2 82 AC.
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
        // Reading the second unit needs bytes i + 2 and i + 3. A high surrogate at the very end
        // fails this test and falls to the branch below, which also catches a low surrogate
        // standing alone.
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of i
                // skips the low half just used.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            } else {
                // i is not moved on here, so the unit after the broken one is still decoded on its
                // own.
                c = 0xFFFD;
            }
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

void SplitLines(std::string_view text, std::vector<std::string>& lines) {
    lines.clear();
    // An empty entry fills index 0, so the first line of the file is lines[1].
    lines.emplace_back();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        // A CR LF pair counts as one break, while a lone CR or LF also ends a line. "a\r\nb\n"
        // gives "", "a", "b": the final break adds no empty line.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
}

}  // namespace

bool ReadAseLines(const std::string& path, std::vector<std::string>& lines,
                  AseReadFailure& failure) {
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
    std::unique_ptr<std::FILE, FileCloser> stream(std::fopen(path.c_str(), "rb"));
    if (!stream) {
        failure = {75, "Path/File access error: " + path + " cannot be opened: " +
                           std::strerror(errno)};
        return false;
    }
    std::string bytes;
    char chunk[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, stream.get())) > 0) {
        // Tested before appending, so bytes never grows past the limit, and a file of exactly that
        // size is still accepted.
        if (bytes.size() + got > kMaxAseFileBytes) {
            failure = {7, "Out of memory: " + path + " is larger than " +
                              std::to_string(kMaxAseFileBytes / (1024 * 1024)) +
                              " MiB, more than any model this converter takes"};
            return false;
        }
        bytes.append(chunk, got);
    }
    if (std::ferror(stream.get())) {
        failure = {75, "Path/File access error: " + path + " cannot be read: " +
                           std::strerror(errno)};
        return false;
    }

    std::string_view view(bytes);
    // Declared outside the branches because view points into it until the lines have been copied
    // out.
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
    SplitLines(view, lines);
    return true;
}
