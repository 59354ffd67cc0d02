#pragma once
// A file written under a name of its own in the folder where it will end up, and renamed
// over its final name only once it is complete, so that no reader ever sees half of it.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace Platform::Archive {

class TemporaryFile {
public:
    TemporaryFile() = default;
    ~TemporaryFile();  // removes the file unless it was renamed into place
    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&& other) noexcept;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Creates a new, empty file in folder whose name starts with "." + finalName and that
    // did not exist before. On failure returns false and sets reason (the system's text).
    bool Create(const std::filesystem::path& folder, std::string_view finalName,
                std::string& reason);

    // Appends bytes. On failure returns false and sets reason.
    bool Write(std::string_view bytes, std::string& reason);

    // Hands what was written to the system, so that a full disk shows now rather than at
    // the rename. On failure returns false and sets reason.
    bool Flush(std::string& reason);

    // Flushes and closes the file, then renames it over target (same folder). On failure
    // returns false, sets reason and removes the temporary file; target is left as it was.
    bool RenameTo(const std::filesystem::path& target, std::string& reason);

    // Closes and removes the file now.
    void Discard();

    bool IsOpen() const { return file_ != nullptr; }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
};

}  // namespace Platform::Archive
