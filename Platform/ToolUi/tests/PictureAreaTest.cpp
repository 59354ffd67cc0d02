/*
 * Exercises a drawing surface through its pixels: what is drawn, what clearing and resizing leave,
 * and what is copied between two areas. Colours are plain integers with red in the lowest byte, so
 * 0x00FF00 is green and 255 is pure red.
 */
#include "Platform/ToolUi/PictureArea.h"

#include <gtest/gtest.h>

namespace {

using Platform::ToolUi::PictureArea;

TEST(PictureArea, KeepsDrawingAndClearsBackToItsPicture) {
    PictureArea area(200, 200);
    area.SetBackColor(QColor(10, 20, 30));
    EXPECT_EQ(area.Point(5, 5), 10 + 256 * 20 + 65536 * 30);
    // Valid columns run from 0 to 199; a point outside reads as -1, which no colour equals.
    EXPECT_EQ(area.Point(200, 0), -1);

    QImage picture(50, 40, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 0));
    area.SetPicture(picture);
    EXPECT_EQ(area.Point(49, 39), 255);                        // the picture, top-left anchored
    EXPECT_EQ(area.Point(50, 0), 10 + 256 * 20 + 65536 * 30);  // uncovered: background

    area.PSet(1, 2, 0x302010);
    area.PSet(-1, 500, 0);  // ignored
    EXPECT_EQ(area.Point(1, 2), 0x302010);
    // Removes the drawn pixel but not the picture: (1, 2) lies within its 50 x 40 pixels and turns
    // red again.
    area.Cls();
    EXPECT_EQ(area.Point(1, 2), 255);
}

TEST(PictureArea, CopiesBlocksBetweenAreas) {
    PictureArea strip(32, 256), view(320, 320);
    strip.FillRect(0, 32, 32, 32, 0x00FF00);
    // Copies the 32 x 32 block at (0, 32) to (64, 96), where it covers columns 64 to 95 and rows
    // 96 to 127. The checks take both end corners and the point just past them.
    view.PaintFrom(strip, 0, 32, 32, 32, 64, 96);
    EXPECT_EQ(view.Point(64, 96), 0x00FF00);
    EXPECT_EQ(view.Point(95, 127), 0x00FF00);
    EXPECT_NE(view.Point(96, 128), 0x00FF00);
}

TEST(PictureArea, NewSizeStartsFromTheBackground) {
    PictureArea area(20, 10);
    area.SetBackColor(QColor(0, 0, 9));
    area.PSet(3, 3, 0x00FF00);
    // The first two rounds change the size, to 40 x 30 and back, and lose the drawing. The third
    // repeats 20 x 10, so its pixel at (3, 3) survives for the check after the loop.
    for (const QSize size : {QSize(40, 30), QSize(20, 10), QSize(20, 10)}) {
        area.PSet(3, 3, 0x00FF00);
        area.SetSurfaceSize(size.width(), size.height());
        EXPECT_EQ(area.size(), size);
        EXPECT_EQ(area.Image().size(), size);
        EXPECT_EQ(area.Point(size.width() - 1, size.height() - 1), 65536 * 9);
        EXPECT_EQ(area.Point(size.width(), 0), -1);
    }
    // The same size again keeps what is drawn.
    EXPECT_EQ(area.Point(3, 3), 0x00FF00);
}

}  // namespace
