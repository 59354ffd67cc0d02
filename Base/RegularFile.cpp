#include "Base/RegularFile.h"

#include "Base/FileErrorText.h"

#include <string>

namespace Base {

const char* FileKindName(std::filesystem::file_type type) {
    switch (type) {
        case std::filesystem::file_type::directory:
            return "a folder";
        case std::filesystem::file_type::fifo:
            return "a named pipe";
        case std::filesystem::file_type::character:
        case std::filesystem::file_type::block:
            return "a device";
        case std::filesystem::file_type::socket:
            return "a socket";
        case std::filesystem::file_type::symlink:
            return "a symbolic link";
        default:
            return "something else";
    }
}

Status CheckRegularFile(const std::filesystem::path& path) {
    std::error_code code;
    const std::filesystem::file_status status = std::filesystem::status(path, code);
    const std::filesystem::file_type type = status.type();
    if (type == std::filesystem::file_type::regular ||
        type == std::filesystem::file_type::not_found) {
        return Status::Success();
    }
    // A path that cannot even be looked at (a folder on the way may not be entered) is left
    // to the open, which names the operating system's reason.
    if (code || type == std::filesystem::file_type::none ||
        type == std::filesystem::file_type::unknown) {
        return Status::Success();
    }
    return {StatusCode::CannotRead,
            FileError(path, std::string("cannot be read: it is ") + FileKindName(type) +
                                ", not a regular file")};
}

}  // namespace Base
