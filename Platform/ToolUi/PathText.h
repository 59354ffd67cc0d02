#pragma once
// The one way between a file name as the tools show and take it (QString) and the path the
// engines open (std::filesystem::path), for windows and command lines alike.
//
// A POSIX file name is bytes, and not every byte string is UTF-8. The bytes that are not
// travel inside a QString as lone low surrogates U+DC80..U+DCFF, one for each byte (as
// Python's "surrogateescape" carries them), so every name survives the round trip to a
// QString and back; QFile::decodeName would turn them into U+FFFD and the name into another.

#include <QByteArray>
#include <QString>

#include <filesystem>
#include <string>

namespace Platform::ToolUi {

// The path the operating system knows by this name: on POSIX its bytes (EncodeNativeName),
// on Windows the wide name. An empty text gives an empty path.
std::filesystem::path ToPath(const QString& text);

// The name of path as the tools show it: the inverse of ToPath, so a name survives the
// round trip on every platform.
QString ToQString(const std::filesystem::path& path);

// Bytes of a name or a command-line argument to text: UTF-8 decoded, every other byte kept
// as its own lone surrogate.
QString DecodeNativeName(const QByteArray& bytes);
// The inverse of DecodeNativeName; what is printed goes through it too, so a message shows
// a name's own bytes.
QByteArray EncodeNativeName(const QString& text);

// A message from the engines (a Base::Status text, which names files by their bytes) as
// text that prints those bytes back: QString::fromStdString would replace them.
inline QString NativeText(const std::string& bytes) {
    return DecodeNativeName(QByteArray::fromStdString(bytes));
}

// True when text holds a byte that is not UTF-8 (kept by DecodeNativeName) or Qt's
// replacement for one: such a name cannot be shown or typed in a Qt window as it is.
bool NameNeedsBytes(const QString& text);

}  // namespace Platform::ToolUi
