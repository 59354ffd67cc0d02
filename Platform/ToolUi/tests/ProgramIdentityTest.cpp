// Every program with a window carries its own icon at each size it is shown at, and the
// running application names its desktop file.
#include "Platform/ToolUi/ProgramIdentity.h"

#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <set>

namespace Platform::ToolUi::Tests {
namespace {

// Renders at one size in one fixed pixel format, so two pictures can be compared pixel by pixel or
// byte by byte.
QImage Picture(const QIcon& icon, int size) {
    return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(ProgramIdentity, EachProgramHasAnIconOfItsOwnAtEverySize) {
    // The exact list matters: a missing, extra or reordered size fails the comparison with
    // availableSizes().
    const QList<QSize> sizes = {{16, 16}, {32, 32}, {48, 48}, {64, 64}};
    std::set<QByteArray> seen;
    for (const char* program :
         {"brassvolt", "contourist", "glowsmith", "tilewright", "meshpress", "archiver"}) {
        SCOPED_TRACE(program);
        const QIcon icon = ProgramWindowIcon(program);
        EXPECT_EQ(icon.availableSizes(), sizes);
        const QImage picture = Picture(icon, 64);
        // Counts fully opaque pixels only, each true comparison adding 1; more than 1024 of the
        // 4096 must be opaque.
        int opaque = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) opaque += qAlpha(picture.pixel(x, y)) == 255;
        }
        EXPECT_GT(opaque, 64 * 64 / 4);  // drawn, not blank
        // The byte array copies the pixels, so the set can keep them after picture is gone; insert
        // reports false when an earlier program had identical bytes.
        const QByteArray bytes(reinterpret_cast<const char*>(picture.constBits()),
                               picture.sizeInBytes());
        EXPECT_TRUE(seen.insert(bytes).second) << "the same icon as another program";
    }
    EXPECT_TRUE(ProgramWindowIcon("brassvolt-level").isNull());  // no window, no icon
    EXPECT_TRUE(ProgramWindowIcon("").isNull());
}

TEST(ProgramIdentity, SetsTheApplicationsIconAndDesktopFile) {
    SetProgramIdentity("glowsmith");
    EXPECT_EQ(QGuiApplication::desktopFileName(), "glowsmith");
    // QIcon has no equality operator, so rendered pictures are compared. Two blank pictures would
    // also be equal, which the tilewright comparison below rules out.
    EXPECT_EQ(Picture(QGuiApplication::windowIcon(), 48),
              Picture(ProgramWindowIcon("glowsmith"), 48));
    EXPECT_NE(Picture(QGuiApplication::windowIcon(), 48),
              Picture(ProgramWindowIcon("tilewright"), 48));
}

}  // namespace
}  // namespace Platform::ToolUi::Tests
