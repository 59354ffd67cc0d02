#pragma once
// The part of a picture a 200 x 200 map needs, read without holding the whole picture where
// the format allows it: the top-left corner (PNG rows through libpng, 16-bit ones too; an
// interlaced PNG read whole but only the corner's rows held; JPEG through Qt's clipped
// decode, reading only the rows down to the corner's bottom; a BMP's top rows (RLE too) and a
// GIF's as a picture of their own), or the whole picture area-averaged to a size (PNG row by row;
// other formats decoded whole first). Every picture a side longer than kLargestPictureSide
// is refused before it is decoded.

#include "Base/Result.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace Platform::ToolUi {

inline constexpr int kLargestPictureSide = 16384;

struct PicturePart {
    QImage picture;  // RGB32
    QSize whole;     // the picture's own size
};

// The picture's size from its header, with the refusals of LoadPicture for a file that is
// missing, not regular, not a picture or larger than kLargestPictureSide a side.
Base::Result<QSize> ReadPictureSize(const QString& path);

// The top-left corner of at most corner's size: pixel for pixel what LoadPicture(path)
// converted to RGB32 holds there. Refused as LoadPicture refuses.
Base::Result<PicturePart> LoadPictureCorner(const QString& path, QSize corner);

// The whole picture area-averaged to size (its colours as RGB32 shows them, alpha dropped).
Base::Result<PicturePart> LoadPictureFitted(const QString& path, QSize size);

}  // namespace Platform::ToolUi
