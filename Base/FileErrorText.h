#pragma once
// How every error text of the project names a file and the operating system's reason.

#include <filesystem>
#include <string>
#include <string_view>

namespace Base {

// "<path>: <reason>" for error texts, with the path as the user typed it.
std::string FileError(const std::filesystem::path& path, std::string_view reason);

// The operating system's text for the last failed call (errno), e.g. "No such file or directory".
std::string SystemErrorText();

}  // namespace Base
