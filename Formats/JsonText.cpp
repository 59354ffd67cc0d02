#include "Formats/JsonText.h"

#include "Base/FileErrorText.h"
#include "Base/RegularFile.h"

#include <fstream>

namespace Formats {

namespace {

// The line of the first bracket that goes deeper than kMaxJsonNesting, or 0. Brackets inside
// strings do not count; the parser judges everything else afterwards.
std::size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    std::size_t line = 1;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') ++line;
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonNesting) return line;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return 0;
}

}  // namespace

Base::Status ReadJsonText(const std::filesystem::path& path, std::string& text) {
    text.clear();
    if (Base::Status regular = Base::CheckRegularFile(path); !regular) return regular;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {Base::StatusCode::CannotOpen,
                Base::FileError(path, "cannot be opened: " + Base::SystemErrorText())};
    }
    // Read one byte past the limit rather than trust the size the file had a moment ago.
    std::string read(kMaxJsonFileBytes + 1, '\0');
    in.read(read.data(), static_cast<std::streamsize>(read.size()));
    if (in.bad()) {
        return {Base::StatusCode::CannotRead,
                Base::FileError(path, "cannot be read: " + Base::SystemErrorText())};
    }
    read.resize(static_cast<std::size_t>(in.gcount()));
    if (read.size() > kMaxJsonFileBytes) {
        return {Base::StatusCode::BadValue,
                Base::FileError(path, "is larger than " +
                                          std::to_string(kMaxJsonFileBytes / (1024 * 1024)) +
                                          " MiB, too large for a settings file")};
    }
    if (const std::size_t line = TooDeepAt(read); line != 0) {
        return {Base::StatusCode::BadValue,
                Base::FileError(path, "line " + std::to_string(line) +
                                          ": lists and objects nested more than " +
                                          std::to_string(kMaxJsonNesting) + " deep")};
    }
    text = std::move(read);
    return Base::Status::Success();
}

std::string QuotedPiece(std::string_view text) {
    if (text.size() <= kMaxQuotedChars) return std::string(text);
    std::size_t cut = kMaxQuotedChars;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

std::string JsonErrorText(std::string_view what) {
    if (what.starts_with("[json.exception.")) {
        if (const auto close = what.find("] "); close != std::string_view::npos) {
            what.remove_prefix(close + 2);
        }
    }
    // The parser quotes the token it stopped at in single quotes ("...; last read: '...'",
    // "number overflow parsing '...'"), and that token may be the whole file. What may follow
    // it ("; expected '['") is kept.
    constexpr std::string_view kLastRead = "last read: '";
    std::size_t start = std::string_view::npos;
    std::size_t end = std::string_view::npos;
    if (const auto at = what.find(kLastRead); at != std::string_view::npos) {
        start = at + kLastRead.size();
        end = what.find("'; expected", start);
    } else if (const auto open = what.find('\''); open != std::string_view::npos) {
        start = open + 1;
    }
    if (start == std::string_view::npos) return std::string(what);
    if (end == std::string_view::npos) end = what.rfind('\'');
    if (end == std::string_view::npos || end < start) end = what.size();
    return std::string(what.substr(0, start)) + QuotedPiece(what.substr(start, end - start)) +
           std::string(what.substr(end));
}

}  // namespace Formats
