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

// A hex escape takes in every hex digit that follows it, so a new name with a digit or a letter
// from a to f right after an escape needs its literal split there.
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
        // Compared on Linux only, where a path holds plain bytes; on other systems its native text
        // can be of another character type.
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
            // The inner scope closes the file, which flushes its bytes before the standard library
            // reads them.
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
    // A directory iterator gives entries in no fixed order, so both lists are sorted before they
    // are compared. They hold two files for each name.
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

// Byte strings that are not UTF-8, each a name a POSIX file may have: the name survives the
// trip through text unchanged, a file so named is written under exactly that name, and only
// such names are flagged as needing their bytes.
TEST(PathText, NamesThatAreNotUtf8KeepTheirBytes) {
    using Platform::ToolUi::DecodeNativeName;
    using Platform::ToolUi::EncodeNativeName;
    using Platform::ToolUi::NameNeedsBytes;
    const std::vector<std::string> names = {
        "caf\xE9.hmp",                   // Latin-1
        "\xFF\xFE",                      // no lead byte at all
        "a\xC3",                         // a sequence cut short at the end
        "\xC0\xAF.bmp",                  // an overlong '/'
        "\xED\xB3\x80x",                 // a surrogate written as UTF-8 (as an escape would be)
        "\xF4\x90\x80\x80",              // past U+10FFFF
        "\xE9\xC3\xA9\xF0\x9F\x98\x80",  // bad, good and four-byte side by side
    };
    Testing::TempDir dir;
    for (const std::string& bytes : names) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        const QString text = DecodeNativeName(QByteArray::fromStdString(bytes));
        EXPECT_TRUE(NameNeedsBytes(text));
        EXPECT_EQ(EncodeNativeName(text).toStdString(), bytes);
        EXPECT_EQ(ToPath(text).native(), bytes);
        EXPECT_EQ(ToQString(std::filesystem::path(bytes)), text);
        Testing::WriteBytes(ToPath(ToQString(dir.Path()) + "/" + text), bytes);
        EXPECT_EQ(Testing::ReadBytes(dir.Path() / bytes), bytes);
    }
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        ++files;
    }
    EXPECT_EQ(files, names.size());
    for (const NameCase& c : Names()) EXPECT_FALSE(NameNeedsBytes(QString::fromUtf8(c.utf8)));
    EXPECT_TRUE(NameNeedsBytes(QString::fromUtf8("lost\xEF\xBF\xBD.hmp")));  // U+FFFD
}

}  // namespace
