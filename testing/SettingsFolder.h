#pragma once
// Points the settings store of the test process, and of every program it starts, at a folder
// of the test's own. Its users link Qt Core.

#include <QSettings>
#include <QString>
#include <cstdlib>
#include <filesystem>

namespace Testing {

inline void UseSettingsFolder(const std::filesystem::path& folder) {
    // The programs a test starts find the store through the variable; QSettings reads it once
    // per process, so a later test of the same run names its own folder again directly.
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(folder.string()));
}

}  // namespace Testing
