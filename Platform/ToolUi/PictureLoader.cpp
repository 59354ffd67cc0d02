#include "Platform/ToolUi/PictureLoader.h"

#include "Platform/ToolUi/PathText.h"
#include "Platform/ToolUi/PictureEnd.h"

#include "Base/FileErrorText.h"
#include "Base/RegularFile.h"

#include <QBuffer>
#include <QImageReader>

#include <fstream>
#include <iterator>

namespace Platform::ToolUi {

namespace {

Base::Status Refusal(Base::StatusCode code, const QString& path, const QString& reason) {
    return {code, EncodeNativeName(path + reason).toStdString()};
}

}  // namespace

Base::Result<QImage> LoadPicture(const QString& path) {
    using Base::StatusCode;
    // Opened by its bytes: QFile would encode a name that is not UTF-8 into another one.
    const std::filesystem::path file = ToPath(path);
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return Refusal(StatusCode::CannotOpen, path, QStringLiteral(": no such file"));
    if (Base::Status regular = Base::CheckRegularFile(file); !regular) return regular;
    const QString unread = QStringLiteral(": cannot be read as a picture (");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return Refusal(StatusCode::CannotOpen, path,
                       unread + QString::fromStdString(Base::SystemErrorText()) + ")");
    }
    const std::string read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return Refusal(StatusCode::CannotRead, path,
                       unread + QString::fromStdString(Base::SystemErrorText()) + ")");
    }
    QByteArray bytes = QByteArray::fromStdString(read);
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
