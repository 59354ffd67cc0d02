#include "Platform/ToolUi/PictureLoader.h"

#include <QFileInfo>
#include <QImageReader>

namespace Platform::ToolUi {

bool LoadPicture(const QString& path, QImage& picture, QString& error) {
    const QFileInfo info(path);
    if (!info.exists()) {
        error = path + ": no such file";
        return false;
    }
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QImage loaded = reader.read();
    if (loaded.isNull()) {
        error = path + ": cannot be read as a picture (" + reader.errorString() + ")";
        return false;
    }
    picture = std::move(loaded);
    return true;
}

}  // namespace Platform::ToolUi
