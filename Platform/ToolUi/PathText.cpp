/*
 * Converts file names between QString and std::filesystem::path. Both directions have to use the
 * same encoding on a given platform, or names would not round-trip.
 */
#include "Platform/ToolUi/PathText.h"

#include <QByteArray>
#include <QFile>

namespace Platform::ToolUi {

std::filesystem::path ToPath(const QString& text) {
#ifdef _WIN32
    return std::filesystem::path(text.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(text).toStdString());
#endif
}

QString ToQString(const std::filesystem::path& path) {
#ifdef _WIN32
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

}  // namespace Platform::ToolUi
