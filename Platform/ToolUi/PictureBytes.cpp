/*
 * Opens a picture file and exposes its contents as one byte array, backed by a mapping if possible
 * and by a full read otherwise. Open checks that the file exists and is regular before opening it,
 * and each failure returns a status instead of an object.
 */
#include "Platform/ToolUi/PictureBytes.h"

#include "Platform/ToolUi/PathText.h"

#include "Base/RegularFile.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace Platform::ToolUi {

namespace {

// Encoding the whole message puts the name's original bytes back into it.
Base::Status Refusal(Base::StatusCode code, const QString& path, const QString& reason) {
    return {code, EncodeNativeName(path + reason).toStdString()};
}

}  // namespace

QString UnreadablePicture() { return QStringLiteral(": cannot be read as a picture ("); }

Base::Result<std::shared_ptr<PictureBytes>> PictureBytes::Open(const QString& path) {
    using Base::StatusCode;
    // Opened by its bytes: QFile would encode a name that is not UTF-8 into another one.
    const std::filesystem::path file = ToPath(path);
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return Refusal(StatusCode::CannotOpen, path, QStringLiteral(": no such file"));
    if (Base::Status regular = Base::CheckRegularFile(file); !regular) return regular;
    auto opened = std::make_shared<PictureBytes>();
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return Refusal(StatusCode::CannotOpen, path,
                       UnreadablePicture() + QString::fromLocal8Bit(std::strerror(errno)) + ")");
    }
    // AutoCloseHandle hands the descriptor to file_, which closes it along with itself.
    if (!opened->file_.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        return Refusal(StatusCode::CannotOpen, path,
                       UnreadablePicture() + opened->file_.errorString() + ")");
    }
    const qint64 size = opened->file_.size();
    // An empty file has nothing to map, so it takes the readAll path and yields an empty array.
    uchar* mapped = size > 0 ? opened->file_.map(0, size) : nullptr;
    if (mapped) {
        // fromRawData does not copy: bytes_ points into the mapping, which lasts only as long as
        // file_.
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
