#pragma once
// What every read of a picture through Qt shares: the reader set up alike (format from the
// content, an allocation limit that lets the largest picture a tool takes through and no
// larger), the size limit, and the refusals of a picture Qt cannot read or that ends early.

#include "Base/Result.h"
#include "Base/Status.h"

#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>

namespace Platform::ToolUi {

void PrepareReader(QImageReader& reader);

// Refuses (BadValue) a picture with a side longer than kLargestPictureSide, naming its size.
// An unknown size (not valid) passes: the decode then has its say.
Base::Status CheckPictureSize(const QString& path, QSize size);

// reader.read(), refused as BadValue when Qt reads nothing (with Qt's reason) and as TooShort
// when bytes, the file the reader reads, end before the picture does.
Base::Result<QImage> ReadChecked(const QString& path, QImageReader& reader,
                                 const QByteArray& bytes);

}  // namespace Platform::ToolUi
