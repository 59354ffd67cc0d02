/*
 * Keeps an open stream and its path as one owned pair, from exclusive creation through buffered
 * writes to a rename or removal. Create must succeed before Write, Flush or RenameTo, which
 * otherwise return false with a reason. A failed Write or Flush leaves the file open, and Discard
 * or the destructor removes it later. RenameTo ends ownership either way, so the object needs
 * another Create before further use.
 */
#include "Platform/Archive/TemporaryFile.h"

#include <cerrno>
#include <random>
#include <system_error>
#include <utility>

namespace Platform::Archive {

namespace {

std::string SystemText(int code) { return std::generic_category().message(code); }

}  // namespace

TemporaryFile::~TemporaryFile() { Discard(); }

// The source is left with a null stream and an empty path, so its destructor cannot remove the
// file that now belongs here.
TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)), path_(std::exchange(other.path_, {})) {}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
    if (this != &other) {
        Discard();
        file_ = std::exchange(other.file_, nullptr);
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

bool TemporaryFile::Create(const std::filesystem::path& folder, std::string_view finalName,
                           std::string& reason) {
    Discard();
    std::random_device seed;
    std::mt19937 random(seed());
    // "x" creates exclusively, so a name that someone else already holds (even a symbolic
    // link planted there) is never opened; try another one instead.
    for (int attempt = 0; attempt < 16; ++attempt) {
        // For "hill.lmp" and the random number 42 the name becomes ".hill.lmp.42.part".
        std::string name(1, '.');
        name += finalName;
        name += '.';
        name += std::to_string(random() % 1000000000u);
        name += ".part";
        const auto candidate = folder / name;
        errno = 0;
        std::FILE* file = std::fopen(candidate.c_str(), "wbx");
        if (file != nullptr) {
            file_ = file;
            path_ = candidate;
            return true;
        }
        // Only a taken name is worth another attempt; other errors end the loop at once.
        if (errno != EEXIST) {
            reason = SystemText(errno);
            return false;
        }
    }
    reason = "no free temporary file name";
    return false;
}

bool TemporaryFile::Write(std::string_view bytes, std::string& reason) {
    if (file_ == nullptr) {
        reason = "the temporary file is not open";
        return false;
    }
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        reason = SystemText(errno != 0 ? errno : EIO);
        return false;
    }
    return true;
}

bool TemporaryFile::Flush(std::string& reason) {
    if (file_ == nullptr) {
        reason = "the temporary file is not open";
        return false;
    }
    errno = 0;
    if (std::fflush(file_) != 0) {
        reason = SystemText(errno != 0 ? errno : EIO);
        return false;
    }
    return true;
}

bool TemporaryFile::RenameTo(const std::filesystem::path& target, std::string& reason) {
    if (file_ == nullptr) {
        reason = "the temporary file is not open";
        return false;
    }
    errno = 0;
    bool ok = std::fflush(file_) == 0;
    // Saved now because fclose may overwrite errno.
    const int flushError = errno;
    // fclose stands first so that it runs even after a failed flush; file_ is null from here on.
    ok = (std::fclose(std::exchange(file_, nullptr)) == 0) && ok;
    if (!ok) {
        reason = SystemText(flushError != 0 ? flushError : (errno != 0 ? errno : EIO));
        Discard();
        return false;
    }
    std::error_code code;
    std::filesystem::rename(path_, target, code);
    if (code) {
        reason = code.message();
        Discard();
        return false;
    }
    // An empty path makes the later Discard leave the renamed file alone.
    path_.clear();
    return true;
}

void TemporaryFile::Discard() {
    if (file_ != nullptr) std::fclose(std::exchange(file_, nullptr));
    // The path can outlive the stream, as when RenameTo has closed the file but the rename failed.
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
        path_.clear();
    }
}

}  // namespace Platform::Archive
