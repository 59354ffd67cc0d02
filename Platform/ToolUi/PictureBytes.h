#pragma once
// A picture file's bytes as the picture readers see them: mapped rather than copied where the
// system allows it, so that reading the top rows of a large picture touches only them.

#include "Base/Result.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

namespace Platform::ToolUi {

class PictureBytes {
public:
    // Refuses, naming the file: no such file (CannotOpen), not a regular file or a failed
    // read (CannotRead), a file that cannot be opened (CannotOpen).
    static Base::Result<std::shared_ptr<PictureBytes>> Open(const QString& path);

    // Valid while this object lives; never copied.
    const QByteArray& Bytes() const { return bytes_; }
    const unsigned char* Data() const {
        return reinterpret_cast<const unsigned char*>(bytes_.constData());
    }
    std::size_t Size() const { return static_cast<std::size_t>(bytes_.size()); }
    // The open file itself, for reads that should not make all of a mapping resident.
    QIODevice& Device() { return file_; }

private:
    QFile file_;
    QByteArray copy_;   // when the file cannot be mapped
    QByteArray bytes_;  // over the mapping or the copy
};

// The text every picture refusal starts with after the file name.
QString UnreadablePicture();

}  // namespace Platform::ToolUi
