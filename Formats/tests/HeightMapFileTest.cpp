/*
 * Checks height map reading and writing on real files in a temporary folder: 200 by 200 cells, one
 * byte each, where code 65 ("A") is level 0. A test puts bytes or levels in, makes a call or two,
 * and compares the bytes, levels or status that come out. Reading into an array keeps a cell's
 * earlier level where the file gives none, so those tests care what the array held before. Strict
 * reading hands cells to a callback and fails at a missing one.
 */
#include "Formats/HeightMapFile.h"

#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Formats::CellIndex;
using Formats::HeightLevels;
using Formats::HeightMapReading;
using Testing::ReadBytes;
using Testing::TempDir;
using Testing::WriteBytes;

TEST(HeightMapFile, ZeroGridIs40000LettersA) {
    TempDir dir;
    const Base::Status written1 = Formats::WriteHeightMap(dir / "a.hmp", HeightLevels{});
    ASSERT_TRUE(written1) << written1.text;
    EXPECT_EQ(ReadBytes(dir / "a.hmp"), std::string(40000, 'A'));
}

TEST(HeightMapFile, ByteOrderIsXOuterYInner) {
    HeightLevels levels{};
    // A cell's byte is x * 200 + y, so (199, 199) is byte 39999. Bytes 199 and 200 get different
    // levels; with x and y swapped they would land at 39800 and 1.
    levels[CellIndex(1, 0)] = 1;    // byte 200
    levels[CellIndex(0, 199)] = 2;  // byte 199
    levels[CellIndex(199, 199)] = 26;
    const std::string bytes = Formats::EncodeHeightMap(levels);
    ASSERT_EQ(bytes.size(), 40000u);
    EXPECT_EQ(bytes[200], 'B');
    EXPECT_EQ(bytes[199], 'C');
    EXPECT_EQ(bytes[39999], '[');
}

TEST(HeightMapFile, RoundTripIsByteForByte) {
    TempDir dir;
    std::string bytes(40000, 'A');
    // 13 and 191 share no factor, so the codes pass through all 191 levels, 0 to 190, before they
    // repeat: k = 15 gives 195 % 191 = 4, code 69. Codes above 127 also show that bytes are not
    // taken as negative.
    for (std::size_t k = 0; k < bytes.size(); ++k)
        bytes[k] = static_cast<char>(65 + (k * 13) % 191);  // codes 65..255
    WriteBytes(dir / "in.hmp", bytes);
    HeightLevels levels{};
    const Base::Status read = Formats::ReadHeightMap(dir / "in.hmp", levels);
    ASSERT_TRUE(read) << read.text;
    const Base::Status written2 = Formats::WriteHeightMap(dir / "out.hmp", levels);
    ASSERT_TRUE(written2) << written2.text;
    EXPECT_EQ(ReadBytes(dir / "out.hmp"), bytes);
}

TEST(HeightMapFile, ReadersIgnoreEverythingAfterCell40000) {
    TempDir dir;
    // The tail holds a comma, which ends the text when it comes early, so success here means
    // reading stopped at the cell count before reaching it.
    WriteBytes(dir / "long.hmp", std::string(40000, 'C') + "garbage,\r\nmore");
    HeightLevels levels{};
    const Base::Status read = Formats::ReadHeightMap(dir / "long.hmp", levels);
    ASSERT_TRUE(read) << read.text;
    for (auto level : levels) ASSERT_EQ(level, 2);
}

TEST(HeightMapFile, WriterReplacesALongerOldFile) {
    // The new map is complete on its own; a stale tail of an older file is not carried over.
    TempDir dir;
    WriteBytes(dir / "m.hmp", std::string(50000, 'Z'));
    const Base::Status written3 = Formats::WriteHeightMap(dir / "m.hmp", HeightLevels{});
    ASSERT_TRUE(written3) << written3.text;
    EXPECT_EQ(ReadBytes(dir / "m.hmp"), std::string(40000, 'A'));
}

TEST(HeightMapFile, KeepPreviousSkipsMissingAndLowCodes) {
    TempDir dir;
    // Cell (0,0) "B", (0,1) "?" (below "A"), (0,2) "D", then the text ends at a comma.
    WriteBytes(dir / "short.hmp", "B?D,EEEE");
    HeightLevels levels;
    // 9 marks the cells the reader leaves alone. No character in the file stands for it, as that
    // would be "J" (74 - 65).
    levels.fill(9);
    const Base::Status read = Formats::ReadHeightMap(dir / "short.hmp", levels);
    ASSERT_TRUE(read) << read.text;
    EXPECT_EQ(levels[0], 1);
    EXPECT_EQ(levels[CellIndex(0, 1)], 9);  // '?' is code 63: kept
    EXPECT_EQ(levels[CellIndex(0, 2)], 3);
    EXPECT_EQ(levels[CellIndex(0, 3)], 9);  // past the field's end: kept
    EXPECT_EQ(levels[CellIndex(199, 199)], 9);
}

TEST(HeightMapFile, StrictReadingFailsOnTheFirstMissingCellAfterStoringTheOthers) {
    TempDir dir;
    // One byte short of a full map, so the only missing cell is the last, (199, 199). The callback
    // still gets the 39999 before it, each "Z" as 90 - 65 = 25.
    WriteBytes(dir / "short.hmp", std::string(39999, 'Z'));
    std::vector<int> seen;
    const Base::Status read =
        Formats::ReadHeightMap(dir / "short.hmp", HeightMapReading::Strict,
                               [&](int, int, int level) { seen.push_back(level); });
    EXPECT_FALSE(read);
    EXPECT_EQ(seen.size(), 39999u);
    EXPECT_EQ(seen.front(), 25);
    EXPECT_NE(read.text.find("short.hmp"), std::string::npos);
    EXPECT_NE(read.text.find("(199, 199)"), std::string::npos) << read.text;
}

TEST(HeightMapFile, StrictReadingPassesCodesBelowAAsNegativeLevels) {
    TempDir dir;
    WriteBytes(dir / "low.hmp", "@" + std::string(39999, 'A'));
    // "@" is code 64 and becomes -1. Starting from 0 means that -1 can only have come through the
    // callback.
    int first = 0;
    const Base::Status read = Formats::ReadHeightMap(dir / "low.hmp", HeightMapReading::Strict,
                                                     [&](int x, int y, int level) {
                                                         if (x == 0 && y == 0) first = level;
                                                     });
    ASSERT_TRUE(read) << read.text;
    EXPECT_EQ(first, -1);
}

TEST(HeightMapFile, MissingFileAndUnwritableLevelAreErrorsNamingTheFile) {
    TempDir dir;
    HeightLevels levels{};
    const Base::Status read = Formats::ReadHeightMap(dir / "none.hmp", levels);
    EXPECT_FALSE(read);
    EXPECT_NE(read.text.find("none.hmp"), std::string::npos);

    // Level 191 would need code 65 + 191 = 256, one more than a byte holds; 190 is the highest
    // that fits. The refused write must not leave a file behind.
    levels[CellIndex(3, 4)] = 191;
    const Base::Status tooHigh = Formats::WriteHeightMap(dir / "big.hmp", levels);
    EXPECT_FALSE(tooHigh);
    EXPECT_EQ(tooHigh.code, Base::StatusCode::BadValue);
    EXPECT_NE(tooHigh.text.find("(3, 4)"), std::string::npos) << tooHigh.text;
    EXPECT_FALSE(std::filesystem::exists(dir / "big.hmp"));

    const Base::Status noFolder =
        Formats::WriteHeightMap(dir / "no-such-folder" / "x.hmp", HeightLevels{});
    EXPECT_FALSE(noFolder);
    EXPECT_EQ(noFolder.code, Base::StatusCode::CannotWrite);
    EXPECT_NE(noFolder.text.find("x.hmp: cannot be written: "), std::string::npos) << noFolder.text;
}

TEST(HeightMapFile, HostileFilesAreBoundedAndSafe) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The "binary" case gives its length, 4, because the text starts with a zero byte and would
    // otherwise count as empty.
    const Case cases[] = {
        {"empty", ""},
        {"only-blanks", std::string(100000, ' ')},
        {"binary", std::string("\0\x01\xff\x80", 4) + std::string(100, '\0')},
        // Larger than any map: only the first 40000 characters are kept.
        {"huge", std::string(8 * 1024 * 1024, '\xff')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir / c.name, c.bytes);
        HeightLevels levels{};
        // Reading into an array takes missing cells as no error, so even the empty file succeeds.
        const Base::Status kept = Formats::ReadHeightMap(dir / c.name, levels);
        EXPECT_TRUE(kept) << kept.text;
        int cells = 0;
        const Base::Status strict = Formats::ReadHeightMap(dir / c.name, HeightMapReading::Strict,
                                                           [&](int, int, int) { ++cells; });
        // Strict needs 40000 bytes and a first byte that is not a blank. Only "huge" has both:
        // "only-blanks" is long enough but starts with a blank, and "binary" has 104 bytes. The
        // size test comes first, so the empty case never looks at a first byte.
        EXPECT_EQ(strict.ok(), c.bytes.size() >= 40000 && c.bytes[0] != ' ') << strict.text;
        EXPECT_LE(cells, 40000);
    }
}

}  // namespace
