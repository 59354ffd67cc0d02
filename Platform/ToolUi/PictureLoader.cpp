/*
 * Loads a picture in stages: checks on the path, a full read into memory, decoding, then a check
 * that the data reaches the picture's end. A failing stage sets error and returns false. The
 * caller's picture is assigned only after the last stage, so a failed load leaves it unchanged.
 */
#include "Platform/ToolUi/PictureLoader.h"

#include "Platform/ToolUi/PathText.h"
#include "Platform/ToolUi/PictureEnd.h"

#include "Base/RegularFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace Platform::ToolUi {

bool LoadPicture(const QString& path, QImage& picture, QString& error) {
    const QFileInfo info(path);
    if (!info.exists()) {
        error = path + ": no such file";
        return false;
    }
    if (const Base::Status regular = Base::CheckRegularFile(ToPath(path)); !regular) {
        error = QString::fromStdString(regular.text);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path + ": cannot be read as a picture (" + file.errorString() + ")";
        return false;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = path + ": cannot be read as a picture (" + file.errorString() + ")";
        return false;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // The format detected from the content, not the file's extension, later tells
    // ReachesPictureEnd which structure to walk, so a PNG named .bmp is still walked as a PNG.
    const QByteArray format = reader.format();
    QImage loaded = reader.read();
    if (loaded.isNull()) {
        error = path + ": cannot be read as a picture (" + reader.errorString() + ")";
        return false;
    }
    if (!ReachesPictureEnd(bytes, format)) {
        error = path + ": cannot be read as a picture (the file ends before the picture does)";
        return false;
    }
    picture = std::move(loaded);
    return true;
}

}  // namespace Platform::ToolUi
