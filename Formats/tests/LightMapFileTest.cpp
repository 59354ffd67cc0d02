/*
 * Checks the light map format, a text file with one hexadecimal value on each line, in two
 * layouts: six values for each of 200 by 200 cells (240000 lines) or four (160000). Single lines
 * and the encoder come first, then whole files in a temporary folder, read into a vector or
 * through a callback. A read succeeds only if the file has all the lines of its layout, so a test
 * about one line has to fill in the rest around it. Failures are checked by what the message
 * names: the file, the line or the line count.
 */
#include "Formats/LightMapFile.h"

#include "testing/TempDir.h"

#include <gtest/gtest.h>

namespace {

using Formats::LightMapLayout;
using Testing::ReadBytes;
using Testing::TempDir;
using Testing::WriteBytes;

TEST(LightMapFile, LineFormatAndParse) {
    EXPECT_EQ(Formats::FormatLightMapLine(0), "0");
    EXPECT_EQ(Formats::FormatLightMapLine(0x302010), "302010");  // R 16, G 32, B 48
    EXPECT_EQ(Formats::FormatLightMapLine(0xFF), "FF");
    // A negative value is written by its 32 bits, so -1 takes eight digits and no minus sign.
    EXPECT_EQ(Formats::FormatLightMapLine(-1), "FFFFFFFF");

    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    };
    // Digits count from the first that is not zero: twelve pass when ten of them are leading
    // zeros, while nine real ones fail. Parsing ends at the first other character, so " FF" has no
    // digits at all and gives 0, just like an empty line.
    const Case cases[] = {
        {"", true, 0},
        {"FFFF", true, 65535},  // stays positive: read as 32-bit
        {"ff8000", true, 0xFF8000},
        {"12G4", true, 0x12},  // stops at the first non-hex character
        {"FFFFFFFF", true, -1},
        {"0000000000FF", true, 0xFF},  // leading zeros are not significant
        {"123456789", false, 0},       // nine digits do not fit
        {" FF", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // No case expects 77, so a parse that reports success without storing a value is caught.
        std::int32_t value = 77;
        EXPECT_EQ(Formats::ParseLightMapLine(c.text, value), c.ok);
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST(LightMapFile, EncodedLinesAreUpperCaseWithoutLeadingZeros) {
    // -1 and 0xABCDEF1 need more than six digits, which shows that values are not cut down to 24
    // bits.
    EXPECT_EQ(Formats::EncodeLightMap({0, 0xF, 0x10, 0x302010, -1, 0xFFFFFF, 0xABCDEF1}),
              "0\r\nF\r\n10\r\n302010\r\nFFFFFFFF\r\nFFFFFF\r\nABCDEF1\r\n");
}

std::vector<std::int32_t> Pattern(LightMapLayout layout) {
    std::vector<std::int32_t> values(static_cast<std::size_t>(Formats::LightMapLineCount(layout)));
    // The factor is odd, so the low 24 bits differ for every index below 2^24 and a value stored
    // in the wrong place shows up. Index 1 gives 0x3779B1. The mask also keeps the values from
    // being negative.
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<std::int32_t>((i * 2654435761u) & 0xFFFFFF);
    return values;
}

TEST(LightMapFile, RoundTripOfBothLayoutsIsByteForByte) {
    TempDir dir;
    for (auto layout : {LightMapLayout::SixVertex, LightMapLayout::FourCorner}) {
        const auto values = Pattern(layout);
        const Base::Status written1 = Formats::WriteLightMap(dir / "a.lmp", layout, values);
        ASSERT_TRUE(written1) << written1.text;
        const std::string bytes = ReadBytes(dir / "a.lmp");
        std::vector<std::int32_t> back;
        const Base::Status read = Formats::ReadLightMap(dir / "a.lmp", layout, back);
        ASSERT_TRUE(read) << read.text;
        EXPECT_EQ(back, values);
        // Writes what was read, not the original values, so equal bytes mean the trip through the
        // reader lost nothing.
        const Base::Status written2 = Formats::WriteLightMap(dir / "b.lmp", layout, back);
        ASSERT_TRUE(written2) << written2.text;
        EXPECT_EQ(ReadBytes(dir / "b.lmp"), bytes);
    }
}

TEST(LightMapFile, BlackMapIsAllZeroLinesWithCrLf) {
    TempDir dir;
    const Base::Status written3 = Formats::WriteLightMap(dir / "k.lmp", LightMapLayout::FourCorner,
                                                         std::vector<std::int32_t>(160000, 0));
    ASSERT_TRUE(written3) << written3.text;
    std::string expected;
    for (int i = 0; i < 160000; ++i) expected += "0\r\n";
    EXPECT_EQ(ReadBytes(dir / "k.lmp"), expected);
}

TEST(LightMapFile, LineOrderIsXThenYThenVertex) {
    // The index is (x * 200 + y) * 6 + vertex, counted from 0: one step in y moves 6 lines, one
    // step in x 1200.
    EXPECT_EQ(Formats::LightMapLineIndex(LightMapLayout::SixVertex, 0, 1, 0), 6u);     // line 7
    EXPECT_EQ(Formats::LightMapLineIndex(LightMapLayout::SixVertex, 1, 0, 0), 1200u);  // line 1201

    TempDir dir;
    std::string text;
    // Each line holds its own number counted from 1, so the value read is the index plus one: cell
    // (1, 0), vertex 0 has index 1200 and must give 1201.
    for (int i = 1; i <= 240000; ++i) text += Formats::FormatLightMapLine(i) + "\r\n";
    WriteBytes(dir / "n.lmp", text);
    // No line holds 0, so a cell the callback never gets is noticed.
    std::int32_t at10 = 0, at01 = 0, at00v5 = 0;
    const Base::Status read = Formats::ReadLightMap(dir / "n.lmp", LightMapLayout::SixVertex,
                                                    [&](int x, int y, int v, std::int32_t value) {
                                                        if (x == 1 && y == 0 && v == 0)
                                                            at10 = value;
                                                        if (x == 0 && y == 1 && v == 0)
                                                            at01 = value;
                                                        if (x == 0 && y == 0 && v == 5)
                                                            at00v5 = value;
                                                    });
    ASSERT_TRUE(read) << read.text;
    EXPECT_EQ(at10, 1201);
    EXPECT_EQ(at01, 7);
    EXPECT_EQ(at00v5, 6);
}

TEST(LightMapFile, ShortFilesFailNamingTheLineCount) {
    TempDir dir;
    std::string fourCorner;
    for (int i = 0; i < 160000; ++i) fourCorner += "FF\r\n";
    WriteBytes(dir / "four.lmp", fourCorner);
    // Three values that a failed read must leave alone; they are checked by their count below.
    std::vector<std::int32_t> values{1, 2, 3};
    // The game's layout on a preview file: the reads run out.
    const Base::Status ranOut =
        Formats::ReadLightMap(dir / "four.lmp", LightMapLayout::SixVertex, values);
    EXPECT_FALSE(ranOut);
    EXPECT_NE(ranOut.text.find("160000"), std::string::npos) << ranOut.text;
    EXPECT_EQ(values.size(), 3u);  // left as it was

    // A six-vertex file read as four-corner takes the first 160000 lines without complaint.
    std::string six;
    for (int i = 0; i < 240000; ++i) six += "1\r\n";
    WriteBytes(dir / "six.lmp", six);
    // The layout needs only 160000 lines, and the 80000 after them are no error.
    EXPECT_TRUE(Formats::ReadLightMap(dir / "six.lmp", LightMapLayout::FourCorner, values));
    EXPECT_EQ(values.size(), 160000u);
}

TEST(LightMapFile, LastLineWithoutLineEndAndOtherLineEnds) {
    TempDir dir;
    std::string text;
    // LF, CR and CR LF take turns. Each lone CR is followed by a "C", so it has to end its line
    // without an LF. With the unfinished line added below, the count is exactly 160000.
    for (int i = 0; i < 159999; ++i) text += (i % 3 == 0) ? "A\n" : (i % 3 == 1 ? "B\r" : "C\r\n");
    text += "FFFF";  // no line end
    WriteBytes(dir / "mixed.lmp", text);
    std::vector<std::int32_t> values;
    const Base::Status read =
        Formats::ReadLightMap(dir / "mixed.lmp", LightMapLayout::FourCorner, values);
    ASSERT_TRUE(read) << read.text;
    EXPECT_EQ(values[0], 0xA);
    EXPECT_EQ(values[1], 0xB);
    EXPECT_EQ(values[2], 0xC);
    EXPECT_EQ(values.back(), 0xFFFF);
}

TEST(LightMapFile, ReaderParsesEveryKindOfLineInTheMiddleOfAFile) {
    TempDir dir;
    struct Case {
        const char* line;
        bool ok;
        std::int32_t value;
    };
    const Case cases[] = {
        {"FFFFFFFF", true, -1},       {"0000000000FF", true, 0xFF},
        {"12G4", true, 0x12},         {"", true, 0},
        {"ab", true, 0xAB},           {"7", true, 7},
        {"123456789", false, 0},      {" 1", true, 0},
        {"FFFFFF\t", true, 0xFFFFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string text;
        for (int i = 0; i < 1000; ++i) text += "1\r\n";
        text += std::string(c.line) + "\r\n";
        for (int i = 1001; i < 160000; ++i) text += "2\n";
        WriteBytes(dir / "m.lmp", text);
        std::vector<std::int32_t> values;
        const Base::Status read =
            Formats::ReadLightMap(dir / "m.lmp", LightMapLayout::FourCorner, values);
        ASSERT_EQ(read.ok(), c.ok) << read.text;
        if (c.ok) {
            EXPECT_EQ(values[999], 1);
            EXPECT_EQ(values[1000], c.value);
            EXPECT_EQ(values[1001], 2);
        } else {
            EXPECT_NE(read.text.find("line 1001"), std::string::npos) << read.text;
        }
    }
    // A lone CR ends a line in the middle of the file too.
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "1\r\n";
    text += "FF\rEE\r\n";
    // Starts at 1002 because the text above holds two lines. If the CR did not end the first, the
    // file would be one line short and the read would fail.
    for (int i = 1002; i < 160000; ++i) text += "2\r\n";
    WriteBytes(dir / "cr.lmp", text);
    std::vector<std::int32_t> values;
    ASSERT_TRUE(Formats::ReadLightMap(dir / "cr.lmp", LightMapLayout::FourCorner, values));
    EXPECT_EQ(values[1000], 0xFF);
    EXPECT_EQ(values[1001], 0xEE);
    EXPECT_EQ(values[1002], 2);
}

TEST(LightMapFile, LineEndsSplitAcrossReadBuffers) {
    // The 262142 zeros and the 5 make 262143 bytes, so the CR is byte 262144, which is 256 * 1024.
    // The zeros are leading ones and do not change the value.
    TempDir dir;
    // The first line's CR is the last byte of the reader's first 256 KiB and its LF the first
    // byte of the next: the LF must not count as an empty line.
    std::string text = std::string(262142, '0') + "5\r\n";
    for (int i = 1; i < 160000; ++i) text += "1\r\n";
    WriteBytes(dir / "split.lmp", text);
    std::vector<std::int32_t> values;
    const Base::Status read =
        Formats::ReadLightMap(dir / "split.lmp", LightMapLayout::FourCorner, values);
    ASSERT_TRUE(read) << read.text;
    EXPECT_EQ(values[0], 5);
    // An LF counted as a line of its own would put 0 here and move all later values by one.
    EXPECT_EQ(values[1], 1);
    EXPECT_EQ(values.back(), 1);
}

TEST(LightMapFile, HostileFiles) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
    };
    // The sixth line is 4 MiB of zeros, then "1Z" and 1 MiB of more text. Its value is 1: the
    // zeros do not count and parsing ends at the "Z", but the rest must still be passed over up to
    // the line end. All other lines are "0".
    std::string longLines;
    for (int i = 0; i < 160000; ++i)
        longLines +=
            (i == 5 ? std::string(4 << 20, '0') + "1Z" + std::string(1 << 20, 'q') : "0") + "\r\n";
    // The first four are far too short for the layout, and "overflow" also has nine digits that do
    // not fit 32 bits. Each name doubles as the file name, which the error must contain.
    const Case cases[] = {
        {"empty", "", false},
        {"one-line", "FFFFFF\r\n", false},
        {"overflow", "1FFFFFFFF\r\n", false},
        {"binary", std::string(1 << 20, '\0'), false},  // one enormous line
        {"megabyte-lines", longLines, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir / c.name, c.bytes);
        std::vector<std::int32_t> values;
        const Base::Status read =
            Formats::ReadLightMap(dir / c.name, LightMapLayout::FourCorner, values);
        EXPECT_EQ(read.ok(), c.ok) << read.text;
        if (c.ok) {
            EXPECT_EQ(values[5], 1);
        } else {
            EXPECT_NE(read.text.find(c.name), std::string::npos) << read.text;
        }
    }
}

TEST(LightMapFile, WriterRefusesAWrongCountAndLeavesTheOldFile) {
    TempDir dir;
    WriteBytes(dir / "old.lmp", "keep");
    // Ten values instead of 240000: the count has to be refused before the old file is opened for
    // writing, or its content would be gone.
    const Base::Status refused4 = Formats::WriteLightMap(dir / "old.lmp", LightMapLayout::SixVertex,
                                                         std::vector<std::int32_t>(10));
    EXPECT_FALSE(refused4);
    EXPECT_EQ(ReadBytes(dir / "old.lmp"), "keep");
}

}  // namespace
