/*
 * Refuses pictures too large, unreadable or cut short, with a text for the user. CheckPictureSize
 * works from a size alone, so it can refuse before any pixel is decoded, while ReadChecked decodes
 * first and then judges the result. PrepareReader must run before the read its settings steer.
 */
#include "Platform/ToolUi/PictureReader.h"

#include "Platform/ToolUi/PictureBytes.h"
#include "Platform/ToolUi/PictureEnd.h"
#include "Platform/ToolUi/PicturePart.h"

namespace Platform::ToolUi {

namespace {

// Enough for the largest picture at eight bytes a pixel (Qt reads 16-bit PNGs so), in MiB.
constexpr int kAllocationLimitMiB =
    static_cast<int>(std::int64_t{kLargestPictureSide} * kLargestPictureSide * 8 / (1024 * 1024));

}  // namespace

void PrepareReader(QImageReader& reader) {
    reader.setDecideFormatFromContent(true);
    // Qt's default (128 MiB) refuses a 6000 x 6000 picture; the side limit bounds it instead.
    reader.setAllocationLimit(kAllocationLimitMiB);
}

Base::Status CheckPictureSize(const QString& path, QSize size) {
    // One side alone is enough to refuse: 16384 x 16384 passes, 16385 x 1 does not.
    if (!size.isValid() ||
        (size.width() <= kLargestPictureSide && size.height() <= kLargestPictureSide)) {
        return {};
    }
    return {Base::StatusCode::BadValue,
            (path + UnreadablePicture() +
             QStringLiteral("it is %1 x %2 pixels; a picture may be at most %3 x %3)")
                 .arg(size.width())
                 .arg(size.height())
                 .arg(kLargestPictureSide))
                .toStdString()};
}

Base::Result<QImage> ReadChecked(const QString& path, QImageReader& reader,
                                 const QByteArray& bytes) {
    // Asked before read(), since Qt may report no format once the picture has been read.
    const QByteArray format = reader.format();
    QImage loaded = reader.read();
    if (loaded.isNull()) {
        return Base::Status{
            Base::StatusCode::BadValue,
            (path + UnreadablePicture() + reader.errorString() + ")").toStdString()};
    }
    // Qt can hand back a picture from a truncated file, so a non-null image does not prove it
    // whole.
    if (!ReachesPictureEnd(bytes, format)) {
        return Base::Status{
            Base::StatusCode::TooShort,
            (path + UnreadablePicture() + QStringLiteral("the file ends before the picture does)"))
                .toStdString()};
    }
    return loaded;
}

}  // namespace Platform::ToolUi
