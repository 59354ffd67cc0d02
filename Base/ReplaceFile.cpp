/*
 * Saves bytes by writing a temporary file first and renaming it over the target as the last step,
 * so a failure before that leaves the target alone. Errors name the target, not the temporary
 * file.
 */
#include "Base/ReplaceFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

namespace Base {

namespace {

// Stays in the target's folder because a rename cannot cross file systems. For hill.dat the name
// looks like .hill.dat.123.part.
std::filesystem::path TemporaryBeside(const std::filesystem::path& path) {
    std::random_device seed;
    std::mt19937 random(seed());
    const auto tag = std::to_string(random() % 1000000000u);
    auto name = path.filename().string();
    return path.parent_path() / ("." + name + "." + tag + ".part");
}

}  // namespace

bool ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes,
                         std::string& error) {
    if (path.empty()) {
        error = "no file name given";
        return false;
    }
    const auto temporary = TemporaryBeside(path);
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        error = FileError(path, "cannot be written: " + SystemErrorText());
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The call stands left of && so that it runs even after a short write; the same holds for
    // fclose below, which must always release the file.
    written = (std::fflush(file) == 0) && written;
    // Taken before fclose, which may change errno.
    const std::string writeError = written ? std::string() : SystemErrorText();
    written = (std::fclose(file) == 0) && written;
    std::error_code code;
    if (!written) {
        error = FileError(path, "cannot be written: " +
                                    (writeError.empty() ? SystemErrorText() : writeError));
        std::filesystem::remove(temporary, code);
        return false;
    }
    std::filesystem::rename(temporary, path, code);
    if (code) {
        error = FileError(path, "cannot be replaced: " + code.message());
        // remove overwrites code, so the message had to be built first.
        std::filesystem::remove(temporary, code);
        return false;
    }
    return true;
}

}  // namespace Base
