#pragma once
// The tools' one picture loader: BMP (palette, greyscale, 16, 24 and 32 bits), JPEG, GIF
// and PNG through Qt's image readers.

#include "Base/Result.h"

#include <QImage>
#include <QString>

namespace Platform::ToolUi {

// The picture in path. Fails, with a text naming the file and the reason (UTF-8, as every
// Status text), when there is no such file or it cannot be opened (CannotOpen), when it is not
// a regular file or reading it fails (CannotRead), when Qt reads no picture from it (BadValue),
// or when the file ends before its picture does (TooShort). A picture more than 16384 pixels a
// side is refused before it is decoded (BadValue); anything up to that is read.
Base::Result<QImage> LoadPicture(const QString& path);

}  // namespace Platform::ToolUi
