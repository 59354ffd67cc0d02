#include "Platform/ToolUi/PictureLoader.h"

#include "Platform/ToolUi/PathText.h"
#include "Platform/ToolUi/PictureEnd.h"

#include "Base/RegularFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace Platform::ToolUi {

namespace {

Base::Status Refusal(Base::StatusCode code, const QString& path, const QString& reason) {
    return {code, (path + reason).toStdString()};
}

}  // namespace

Base::Result<QImage> LoadPicture(const QString& path) {
    using Base::StatusCode;
    const QFileInfo info(path);
    if (!info.exists())
        return Refusal(StatusCode::CannotOpen, path, QStringLiteral(": no such file"));
    if (Base::Status regular = Base::CheckRegularFile(ToPath(path)); !regular) return regular;
    const QString unread = QStringLiteral(": cannot be read as a picture (");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Refusal(StatusCode::CannotOpen, path, unread + file.errorString() + ")");
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return Refusal(StatusCode::CannotRead, path, unread + file.errorString() + ")");
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    QImage loaded = reader.read();
    if (loaded.isNull()) {
        return Refusal(StatusCode::BadValue, path, unread + reader.errorString() + ")");
    }
    if (!ReachesPictureEnd(bytes, format)) {
        return Refusal(StatusCode::TooShort, path,
                       unread + QStringLiteral("the file ends before the picture does)"));
    }
    return loaded;
}

}  // namespace Platform::ToolUi
