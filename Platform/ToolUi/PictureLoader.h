#pragma once
// The tools' one picture loader: BMP (palette, greyscale, 16, 24 and 32 bits), JPEG, GIF
// and PNG through Qt's image readers.

#include <QImage>
#include <QString>

namespace Platform::ToolUi {

// Loads path into picture. On failure (no such file, not a regular file, not a picture Qt
// reads, or a file that ends before its picture does) returns false, leaves picture as it
// was and sets error to a text naming the file and the reason.
bool LoadPicture(const QString& path, QImage& picture, QString& error);

}  // namespace Platform::ToolUi
