/*
 * Reads the start of a file as one text field, in chunks, and stops at a separator, at the
 * caller's limit or at the file's end. The details of where the field began and ended go into a
 * TextFieldEnd, which the shorter overload discards. LowCodeText words a single character code for
 * error messages.
 */
#include "Formats/TextField.h"

#include "Base/RegularFile.h"
#include "Base/FileErrorText.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace Formats {

namespace {
struct FileCloser {
    // unique_ptr calls this on every way out of the reader, and only for a file that was opened.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
}  // namespace

Base::Status ReadTextField(const std::filesystem::path& path, std::size_t maxChars,
                           std::string& field) {
    TextFieldEnd ignored;
    return ReadTextField(path, maxChars, field, ignored);
}

std::string LowCodeText(unsigned char code) {
    std::string text = "code " + std::to_string(code);
    switch (code) {
        case ' ':
            return text + " (a blank)";
        case '\t':
            return text + " (a tab)";
        case ',':
            return text + " (a comma)";
        case '\r':
            return text + " (a carriage return)";
        case '\n':
            return text + " (a line feed)";
        case '"':
            return text + " (a double quote)";
        default:
            return text;
    }
}

Base::Status ReadTextField(const std::filesystem::path& path, std::size_t maxChars,
                           std::string& field, TextFieldEnd& end) {
    field.clear();
    end = TextFieldEnd{};
    if (Base::Status regular = Base::CheckRegularFile(path); !regular) return regular;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return {Base::StatusCode::CannotOpen,
                Base::FileError(path, "cannot be opened: " + Base::SystemErrorText())};
    }
    std::array<char, 65536> chunk{};
    bool leading = true;
    for (;;) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file.get());
        if (got == 0) {
            // fread returns 0 both at the end and on an error; only ferror tells them apart. After
            // an error, field keeps what was read before it.
            if (std::ferror(file.get())) {
                return {Base::StatusCode::CannotRead,
                        Base::FileError(path, "cannot be read: " + Base::SystemErrorText())};
            }
            return Base::Status::Success();
        }
        std::size_t i = 0;
        if (leading) {
            while (i < got && (chunk[i] == ' ' || chunk[i] == '\t')) {
                if (end.skippedBlanks++ == 0) end.firstBlank = chunk[i];
                ++i;
            }
            // A chunk made up of blanks alone leaves leading set, so skipping goes on in the next
            // chunk.
            if (i < got) leading = false;
        }
        for (; i < got; ++i) {
            const char c = chunk[i];
            // Tested before the separators, so a field already holding maxChars characters returns
            // with end.stop still 0, whatever character follows.
            if (field.size() >= maxChars) return Base::Status::Success();
            if (c == ',' || c == '\r' || c == '\n') {
                end.stop = c;
                return Base::Status::Success();
            }
            field.push_back(c);
        }
    }
}

}  // namespace Formats
