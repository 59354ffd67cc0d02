#pragma once
// The one way between a file name as the tools show and take it (QString) and the path the
// engines open (std::filesystem::path), for windows and command lines alike.

#include <QString>

#include <filesystem>

namespace Platform::ToolUi {

// The path the operating system knows by this name: on POSIX the bytes of the local 8-bit
// encoding (QFile::encodeName), on Windows the wide name. An empty text gives an empty path.
std::filesystem::path ToPath(const QString& text);

// The name of path as the tools show it: the inverse of ToPath, so a name survives the
// round trip on every platform.
QString ToQString(const std::filesystem::path& path);

}  // namespace Platform::ToolUi
