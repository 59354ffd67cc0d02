/*
 * Loads a picture by opening its bytes, checking the size the reader reports, and only then
 * decoding through ReadChecked.
 */
#include "Platform/ToolUi/PictureLoader.h"

#include "Platform/ToolUi/PictureBytes.h"
#include "Platform/ToolUi/PictureReader.h"

#include <QBuffer>
#include <QImageReader>

namespace Platform::ToolUi {

Base::Result<QImage> LoadPicture(const QString& path) {
    Base::Result<std::shared_ptr<PictureBytes>> bytes = PictureBytes::Open(path);
    if (!bytes) return bytes.status();
    // The buffer keeps a pointer to view, so view must outlive both buffer and reader.
    QByteArray view = (*bytes)->Bytes();
    QBuffer buffer(&view);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    PrepareReader(reader);
    if (Base::Status fits = CheckPictureSize(path, reader.size()); !fits) return fits;
    return ReadChecked(path, reader, (*bytes)->Bytes());
}

}  // namespace Platform::ToolUi
