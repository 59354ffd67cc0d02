/*
 * Drives the generator from pictures and from map files, then checks its levels, its exported
 * bytes and the surface it draws on. A picture first becomes a 200 x 200 surface through
 * PictureSurface, and ConvertPicture then fills the levels from it. A map file goes in through
 * ImportExisting instead. Either way the levels end up in HMap(), and Export writes them as one
 * character per cell, the level plus 65. Each test that touches files works in its own TempDir.
 */
#include "HeightMap/Engine/HeightMapGenerator.h"
#include "HeightMap/Engine/PictureSurface.h"

#include "Formats/MapGrid.h"
#include "HeightMap/tests/SameMap.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

namespace {

using Formats::CellIndex;
using Formats::kCellCount;
using HeightMap::HeightMapGenerator;
using HeightMap::PictureSurface;
using HeightMap::Tests::SameMap;
using Testing::ReadBytes;
using Testing::TempDir;
using Testing::WriteBytes;

QImage Filled(int width, int height, QColor colour) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// A new generator holds level 0 in each cell, and level 0 is written as code 65, "A".
TEST(HeightMapGenerator, ExportBeforeAnyImportIsAllA) {
    TempDir dir;
    const Base::Status saved = HeightMapGenerator().Export(dir / "out.hmp");
    ASSERT_TRUE(saved) << saved.text;
    EXPECT_TRUE(SameMap(ReadBytes(dir / "out.hmp"), std::string(kCellCount, 'A')));
}

TEST(HeightMapGenerator, WhiteAndBlackPicturesGiveTheTopAndBottomCodes) {
    TempDir dir;
    // White is grey 255, 25.5 goes to the even 26, and 65 + 26 = 91 is "[". Each colour gets a new
    // generator, so no level carries over from the other.
    for (const auto& [colour, code] :
         {std::pair{QColor(Qt::white), '['}, {QColor(Qt::black), 'A'}}) {
        HeightMapGenerator generator;
        QImage surface = PictureSurface(Filled(200, 200, colour));
        generator.ConvertPicture(surface);
        const Base::Status saved = generator.Export(dir / "out.hmp");
        ASSERT_TRUE(saved) << saved.text;
        EXPECT_TRUE(SameMap(ReadBytes(dir / "out.hmp"), std::string(kCellCount, code)));
    }
}

TEST(HeightMapGenerator, SmallPictureLeavesTheBackgroundColourElsewhere) {
    // Column x of the picture is one grey; the picture covers 3 x 2 pixels only, and a
    // bigger one is cut to the top-left 200 x 200.
    QImage small(3, 2, QImage::Format_RGB32);
    for (int x = 0; x < 3; ++x) {
        // Blue is one higher than red and green, so the mean has to be rounded: 10, 10, 11 gives
        // 10.33 and grey 10.
        for (int y = 0; y < 2; ++y)
            small.setPixel(x, y, qRgb(10 + 120 * x, 10 + 120 * x, 10 + 120 * x + 1));
    }
    HeightMapGenerator generator;
    QImage surface = PictureSurface(small);
    ASSERT_EQ(surface.size(), QSize(200, 200));
    // Besides filling the levels, this repaints the surface in grey, which is why the loop below
    // can check both for the same cell.
    generator.ConvertPicture(surface);
    const int back = HeightMap::SurfaceBackColor().red();
    ASSERT_EQ(back, 192);
    for (int x = 0; x < 200; ++x) {
        for (int y = 0; y < 200; ++y) {
            const bool covered = x < 3 && y < 2;
            const int grey = covered ? 10 + 120 * x : back;  // the odd blue averages away
            ASSERT_EQ(surface.pixel(x, y), qRgb(grey, grey, grey)) << x << "," << y;
            // The three columns are grey 10, 130 and 250, so levels 1, 13 and 25. The background's
            // 192 gives 19.2 and level 19.
            ASSERT_EQ(generator.HMap()[CellIndex(x, y)], covered ? (1 + 12 * x) : 19)
                << x << "," << y;
        }
    }
    QImage big = Filled(300, 250, Qt::black);
    // Column 199 is the last one kept and 200 the first one cut. Were the picture scaled down
    // instead, column 199 of 300 would land near column 132 and this cell would not be white.
    big.setPixel(199, 5, qRgb(255, 255, 255));
    big.setPixel(200, 5, qRgb(255, 255, 255));
    surface = PictureSurface(big);
    generator.ConvertPicture(surface);
    EXPECT_EQ(generator.HMap()[CellIndex(199, 5)], 26);
    EXPECT_EQ(generator.HMap()[CellIndex(198, 5)], 0);
}

TEST(HeightMapGenerator, PreMadeMapRoundTripsByteForByte) {
    TempDir dir;
    std::string bytes(kCellCount, 'A');
    // 7 and 191 share no factor, so the codes run through all of 65 to 255. That covers levels up
    // to 190, far above the 26 a picture can reach, and codes above 127, which are negative where
    // char is signed.
    for (int k = 0; k < kCellCount; ++k)
        bytes[static_cast<std::size_t>(k)] = static_cast<char>(65 + (k * 7) % 191);
    WriteBytes(dir / "in.hmp", bytes);
    HeightMapGenerator generator;
    std::string error;
    ASSERT_TRUE(generator.ImportExisting(dir / "in.hmp", error)) << error;
    const Base::Status saved = generator.Export(dir / "out.hmp");
    ASSERT_TRUE(saved) << saved.text;
    EXPECT_TRUE(SameMap(ReadBytes(dir / "out.hmp"), bytes));

    // Byte k has level (k * 7) % 191, and the first bytes fill x = 0 downwards, so pixel (0, 1)
    // shows byte 1. A level is drawn as ten times its value: 7 gives 70, and 28 would give 280.
    QImage surface = PictureSurface(QImage());
    generator.DrawLevels(surface);
    EXPECT_EQ(surface.pixel(0, 0), qRgb(0, 0, 0));        // level 0
    EXPECT_EQ(surface.pixel(0, 1), qRgb(70, 70, 70));     // level 7
    EXPECT_EQ(surface.pixel(0, 4), qRgb(255, 255, 255));  // level 28, limited to white
}

TEST(HeightMapGenerator, ShortOrOddMapKeepsThePreviousLevelOfCellsItDoesNotCover) {
    TempDir dir;
    WriteBytes(dir / "full.hmp", std::string(kCellCount, 'K'));  // level 10
    // Cell (0, 1) has a code below "A" and the text ends after cell (0, 3) at the comma.
    WriteBytes(dir / "short.hmp", std::string("B@CD,EEEE"));
    // Both files go into the same generator, since the second import has to leave visible traces
    // of the first.
    HeightMapGenerator generator;
    std::string error;
    ASSERT_TRUE(generator.ImportExisting(dir / "full.hmp", error)) << error;
    ASSERT_TRUE(generator.ImportExisting(dir / "short.hmp", error)) << error;
    EXPECT_EQ(generator.HMap()[CellIndex(0, 0)], 1);
    // The "@" is skipped but still uses up its cell, so "C" lands on (0, 2) and not here.
    EXPECT_EQ(generator.HMap()[CellIndex(0, 1)], 10);
    EXPECT_EQ(generator.HMap()[CellIndex(0, 2)], 2);
    EXPECT_EQ(generator.HMap()[CellIndex(0, 3)], 3);
    // The "E" after the comma would have given 4; the 10 shows that reading stopped.
    EXPECT_EQ(generator.HMap()[CellIndex(0, 4)], 10);
    EXPECT_EQ(generator.HMap()[CellIndex(199, 199)], 10);
}

TEST(HeightMapGenerator, UnreadableMapNamesTheFileAndChangesNothing) {
    TempDir dir;
    HeightMapGenerator generator;
    QImage surface = PictureSurface(Filled(200, 200, Qt::white));
    // Levels of 26 are set first because a new generator's zeros could not tell an unchanged map
    // from a cleared one.
    generator.ConvertPicture(surface);
    std::string error;
    EXPECT_FALSE(generator.ImportExisting(dir / "missing.hmp", error));
    EXPECT_NE(error.find("missing.hmp"), std::string::npos) << error;
    EXPECT_EQ(generator.HMap()[CellIndex(100, 100)], 26);
}

TEST(HeightMapGenerator, ExportReplacesALongerFileWholeAndFailsIntoAMissingFolder) {
    // The map is written to a temporary file and renamed into place, so an old file's bytes
    // past the 40000th do not survive: a map file is only ever a whole map.
    TempDir dir;
    WriteBytes(dir / "old.hmp", std::string(50000, 'z'));
    const Base::Status saved = HeightMapGenerator().Export(dir / "old.hmp");
    ASSERT_TRUE(saved) << saved.text;
    EXPECT_TRUE(SameMap(ReadBytes(dir / "old.hmp"), std::string(kCellCount, 'A')));

    // Export does not create the parent folder: it reports the failure through its status and
    // leaves the disk as it was.
    const Base::Status refused = HeightMapGenerator().Export(dir / "no-such-folder" / "out.hmp");
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.text.find("out.hmp: cannot be written: "), std::string::npos) << refused.text;
    EXPECT_FALSE(std::filesystem::exists(dir / "no-such-folder"));
}

}  // namespace
