/*
 * Builds error texts from path and reason; errno is read at call time, before later calls
 * overwrite it.
 */
#include "Base/FileErrorText.h"

#include <cerrno>
#include <system_error>

namespace Base {

std::string FileError(const std::filesystem::path& path, std::string_view reason) {
    std::string text = path.string();
    text += ": ";
    text += reason;
    return text;
}

std::string SystemErrorText() { return std::generic_category().message(errno); }

}  // namespace Base
