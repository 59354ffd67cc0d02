#include "Platform/ToolUi/PictureBytes.h"

#include "Platform/ToolUi/PathText.h"

#include "Base/RegularFile.h"

#include <QFileInfo>

namespace Platform::ToolUi {

namespace {

Base::Status Refusal(Base::StatusCode code, const QString& path, const QString& reason) {
    return {code, (path + reason).toStdString()};
}

}  // namespace

QString UnreadablePicture() { return QStringLiteral(": cannot be read as a picture ("); }

Base::Result<std::shared_ptr<PictureBytes>> PictureBytes::Open(const QString& path) {
    using Base::StatusCode;
    const QFileInfo info(path);
    if (!info.exists())
        return Refusal(StatusCode::CannotOpen, path, QStringLiteral(": no such file"));
    if (Base::Status regular = Base::CheckRegularFile(ToPath(path)); !regular) return regular;
    auto opened = std::make_shared<PictureBytes>();
    opened->file_.setFileName(path);
    if (!opened->file_.open(QIODevice::ReadOnly)) {
        return Refusal(StatusCode::CannotOpen, path,
                       UnreadablePicture() + opened->file_.errorString() + ")");
    }
    const qint64 size = opened->file_.size();
    uchar* mapped = size > 0 ? opened->file_.map(0, size) : nullptr;
    if (mapped) {
        opened->bytes_ = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped),
                                                 static_cast<qsizetype>(size));
        return opened;
    }
    opened->copy_ = opened->file_.readAll();
    if (opened->file_.error() != QFileDevice::NoError) {
        return Refusal(StatusCode::CannotRead, path,
                       UnreadablePicture() + opened->file_.errorString() + ")");
    }
    opened->bytes_ = opened->copy_;
    return opened;
}

}  // namespace Platform::ToolUi
