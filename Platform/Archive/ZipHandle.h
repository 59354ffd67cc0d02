#pragma once
// Owners for libzip's handles, shared by the packer and the unpacker (not installed).

#include <zip.h>

#include <memory>
#include <string>

namespace Platform::Archive::ZipDetail {

struct ArchiveCloser {
    // Discarding never writes: the packer and unpacker commit explicitly with zip_close.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
struct SourceFreer {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};

using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using File = std::unique_ptr<zip_file_t, FileCloser>;
using Source = std::unique_ptr<zip_source_t, SourceFreer>;

// libzip's text for an error code from zip_open and friends.
inline std::string ErrorCodeText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace Platform::Archive::ZipDetail
