#include "Formats/TextField.h"

#include "Base/RegularFile.h"
#include "Base/FileErrorText.h"

#include <array>
#include <cstdio>
#include <memory>

namespace Formats {

namespace {
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
}  // namespace

Base::Status ReadTextField(const std::filesystem::path& path, std::size_t maxChars,
                           std::string& field) {
    field.clear();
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
            if (std::ferror(file.get())) {
                return {Base::StatusCode::CannotRead,
                        Base::FileError(path, "cannot be read: " + Base::SystemErrorText())};
            }
            return Base::Status::Success();
        }
        std::size_t i = 0;
        if (leading) {
            while (i < got && (chunk[i] == ' ' || chunk[i] == '\t')) ++i;
            if (i < got) leading = false;
        }
        for (; i < got; ++i) {
            const char c = chunk[i];
            if (c == ',' || c == '\r' || c == '\n' || field.size() >= maxChars) {
                return Base::Status::Success();
            }
            field.push_back(c);
        }
    }
}

}  // namespace Formats
