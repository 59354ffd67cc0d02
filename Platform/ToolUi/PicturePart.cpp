#include "Platform/ToolUi/PicturePart.h"

#include "Platform/ToolUi/AreaAverage.h"
#include "Platform/ToolUi/BmpRows.h"
#include "Platform/ToolUi/GifRows.h"
#include "Platform/ToolUi/PictureBytes.h"
#include "Platform/ToolUi/PictureEnd.h"
#include "Platform/ToolUi/PictureReader.h"
#include "Platform/ToolUi/PngRows.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <memory>
#include <optional>

namespace Platform::ToolUi {

namespace {

// The file opened, its format known and its size checked.
struct OpenedPicture {
    std::shared_ptr<PictureBytes> bytes;
    QByteArray format;
    QSize size;
};

Base::Result<OpenedPicture> OpenPicture(const QString& path) {
    Base::Result<std::shared_ptr<PictureBytes>> bytes = PictureBytes::Open(path);
    if (!bytes) return bytes.status();
    QByteArray view = (*bytes)->Bytes();
    QBuffer buffer(&view);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    OpenedPicture opened{*bytes, reader.format(), reader.size()};
    if (Base::Status fits = CheckPictureSize(path, opened.size); !fits) return fits;
    return opened;
}

// Walked through the file, not the mapping: the walk would make every page resident.
bool WholeFile(const OpenedPicture& opened) {
    return ReachesPictureEnd(opened.bytes->Device(), opened.format);
}

// The picture through Qt's reader, as LoadPicture reads it, clipped to clip when it is not
// empty (Qt's JPEG reader then decodes only the rows down to the clip's bottom).
Base::Result<QImage> DecodeWithQt(const QString& path, const OpenedPicture& opened, QRect clip) {
    QByteArray view = opened.bytes->Bytes();
    QBuffer buffer(&view);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    PrepareReader(reader);
    if (!clip.isEmpty()) reader.setClipRect(clip);
    Base::Result<QImage> picture = ReadChecked(path, reader, opened.bytes->Bytes());
    if (!picture) return picture.status();
    return picture->convertToFormat(QImage::Format_RGB32);
}

bool RowReadablePng(const OpenedPicture& opened) {
    if (opened.format != "png") return false;
    PngHeader header;
    return ReadPngHeader(opened.bytes->Data(), opened.bytes->Size(), header) && header.rowReadable;
}

}  // namespace

Base::Result<QSize> ReadPictureSize(const QString& path) {
    Base::Result<OpenedPicture> opened = OpenPicture(path);
    if (!opened) return opened.status();
    if (!opened->size.isValid()) {
        // No header Qt can size: decoding says why it is no picture.
        Base::Result<QImage> picture = DecodeWithQt(path, *opened, QRect());
        if (!picture) return picture.status();
        return picture->size();
    }
    return opened->size;
}

Base::Result<PicturePart> LoadPictureCorner(const QString& path, QSize corner) {
    Base::Result<OpenedPicture> opened = OpenPicture(path);
    if (!opened) return opened.status();
    const QSize whole = opened->size;
    if (whole.isValid() && RowReadablePng(*opened) && WholeFile(*opened)) {
        const QSize kept = whole.boundedTo(corner);
        QImage picture(kept, QImage::Format_RGB32);
        const PngRowsResult read = ReadPngRows(
            opened->bytes->Data(), opened->bytes->Size(), kept.height(),
            [&picture, &kept](int y, const QRgb* row) {
                std::copy(row, row + kept.width(), reinterpret_cast<QRgb*>(picture.scanLine(y)));
            });
        if (read == PngRowsResult::Done) return PicturePart{picture, whole};
        // Anything libpng stopped on is refused the way Qt's reader refuses it.
    }
    // A BMP's or GIF's top rows as a picture of their own, for Qt's reader to decode alone. A
    // BMP cut out holds all of its picture (its rows, or its codes walked once to their end
    // mark); a GIF's trailer is walked to first.
    if (whole.isValid() && (opened->format == "bmp" || opened->format == "gif")) {
        std::optional<QByteArray> top;
        if (opened->format == "bmp") {
            top = BmpTopRows(opened->bytes->Bytes(), corner.height(), &opened->bytes->Device());
        } else if (WholeFile(*opened)) {
            top = GifTopRows(opened->bytes->Bytes(), corner.height());
        }
        if (top) {
            QByteArray view = *top;
            QBuffer buffer(&view);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer);
            PrepareReader(reader);
            const QImage rows = reader.read();
            if (!rows.isNull()) {
                return PicturePart{rows.convertToFormat(QImage::Format_RGB32)
                                       .copy(QRect(QPoint(0, 0), whole.boundedTo(corner))),
                                   whole};
            }
        }
    }
    const QRect clip = whole.isValid() ? QRect(QPoint(0, 0), whole.boundedTo(corner)) : QRect();
    Base::Result<QImage> picture = DecodeWithQt(path, *opened, clip);
    if (!picture) return picture.status();
    const QSize size = whole.isValid() ? whole : picture->size();
    return PicturePart{picture->copy(QRect(QPoint(0, 0), size.boundedTo(corner))), size};
}

Base::Result<PicturePart> LoadPictureFitted(const QString& path, QSize size) {
    Base::Result<OpenedPicture> opened = OpenPicture(path);
    if (!opened) return opened.status();
    const QSize whole = opened->size;
    if (whole.isValid() && !whole.isEmpty() && RowReadablePng(*opened) && WholeFile(*opened)) {
        AreaAverage average(whole.width(), whole.height(), size);
        const PngRowsResult read =
            ReadPngRows(opened->bytes->Data(), opened->bytes->Size(), whole.height(),
                        [&average](int y, const QRgb* row) { average.AddRow(y, row); });
        if (read == PngRowsResult::Done) return PicturePart{average.Result(), whole};
    }
    Base::Result<QImage> picture = DecodeWithQt(path, *opened, QRect());
    if (!picture) return picture.status();
    AreaAverage average(picture->width(), picture->height(), size);
    for (int y = 0; y < picture->height(); ++y) {
        average.AddRow(y, reinterpret_cast<const QRgb*>(picture->constScanLine(y)));
    }
    return PicturePart{average.Result(), picture->size()};
}

}  // namespace Platform::ToolUi
