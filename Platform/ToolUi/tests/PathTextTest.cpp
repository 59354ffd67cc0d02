#include "Platform/ToolUi/PathText.h"

#include "testing/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Platform::ToolUi::ToPath;
using Platform::ToolUi::ToQString;

struct NameCase {
    const char* utf8;        // the name as the tools show it
    const char* linuxBytes;  // the bytes Linux stores for it
};

const std::vector<NameCase>& Names() {
    static const std::vector<NameCase> names = {
        {"plain.hmp", "plain.hmp"},
        {"Höhe.hmp", "H\xC3\xB6he.hmp"},
        {"Ærø lys.lmp", "\xC3\x86r\xC3\xB8 lys.lmp"},
        {"地形.tmp", "\xE5\x9C\xB0\xE5\xBD\xA2.tmp"},
        {"a'b#c (1).bmp", "a'b#c (1).bmp"},
    };
    return names;
}

TEST(PathText, NamesConvertBothWays) {
    for (const NameCase& c : Names()) {
        SCOPED_TRACE(c.utf8);
        const QString name = QString::fromUtf8(c.utf8);
        const std::filesystem::path path = ToPath(name);
#ifdef __linux__
        EXPECT_EQ(path.native(), c.linuxBytes);
#endif
        EXPECT_EQ(ToQString(path), name);
        EXPECT_EQ(ToPath(ToQString(path)), path);
    }
    EXPECT_TRUE(ToPath(QString()).empty());
    EXPECT_TRUE(ToQString(std::filesystem::path()).isEmpty());
}

TEST(PathText, AFileWrittenByEitherSideIsFoundByTheOther) {
    Testing::TempDir dir;
    const QString folder = ToQString(dir.Path());
    ASSERT_TRUE(QFileInfo(folder).isDir());
    for (const NameCase& c : Names()) {
        SCOPED_TRACE(c.utf8);
        const QString name = QString::fromUtf8(c.utf8);

        // Qt writes, the standard library finds and reads it.
        const QString byQt = folder + "/qt-" + name;
        {
            QFile file(byQt);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("qt");
        }
        const std::filesystem::path found = ToPath(byQt);
        EXPECT_EQ(found, dir.Path() / ToPath("qt-" + name));
        EXPECT_EQ(Testing::ReadBytes(found), "qt");

        // The standard library writes, Qt finds and reads it.
        const std::filesystem::path byStd = dir.Path() / ToPath("std-" + name);
        Testing::WriteBytes(byStd, "std");
        QFile file(ToQString(byStd));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "std");
        EXPECT_EQ(QFileInfo(ToQString(byStd)).fileName(), "std-" + name);
    }
    // A listing of the folder shows every name as it was written.
    QStringList listed;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        listed << ToQString(entry.path().filename());
    }
    listed.sort();
    QStringList expected;
    for (const NameCase& c : Names()) {
        expected << "qt-" + QString::fromUtf8(c.utf8) << "std-" + QString::fromUtf8(c.utf8);
    }
    expected.sort();
    EXPECT_EQ(listed, expected);
    QStringList listedByQt = QDir(folder).entryList(QDir::Files);
    listedByQt.sort();
    EXPECT_EQ(listedByQt, expected);
}

}  // namespace
