/*
 * Pins down the texture map text: seven names, each normally closed by a bar, then 40000 cells of
 * two letters, a set from A to G and a tile row from A to H. The tests encode, write, check and
 * read maps and compare bytes, values and refusal texts. Two forms of the reader are covered. One
 * fills a TextureMap and must leave the old contents in place when it fails; the other passes
 * cells to a callback as it goes, so the cells before a fault have already been delivered.
 */
#include "Formats/TextureMapFile.h"

#include "testing/TempDir.h"

#include <gtest/gtest.h>

namespace {

using Formats::CellIndex;
using Formats::TextureMap;
using Testing::ReadBytes;
using Testing::TempDir;
using Testing::WriteBytes;

// The set runs through 0 to 6 and the row steps up once every seven cells, so the first 56 cells
// pair each set with each row; cell 8, for example, has set 1 and row 1. The names mix empty slots
// with a name that has a blank inside.
TextureMap PatternMap() {
    TextureMap map;
    map.names = {"grass.bmp", "", "rock set.bmp", "", "", "sand.bmp", "snow.bmp"};
    for (std::size_t k = 0; k < map.set.size(); ++k) {
        map.set[k] = static_cast<std::uint8_t>(k % 7);
        map.row[k] = static_cast<std::uint8_t>((k / 7) % 8);
    }
    return map;
}

TEST(TextureMapFile, EmptyMapIsSevenBarsThenLettersA) {
    const std::string bytes = Formats::EncodeTextureMap(TextureMap{});
    EXPECT_EQ(bytes, "|||||||" + std::string(80000, 'A'));
}

// CellIndex(x, y) is x * 200 + y and a cell takes two bytes, so (199, 0) is cell 39800 at byte
// 79600 and (0, 199) is at byte 398. Values become letters counted from A: 6 and 7 give GH, and 3
// with the untouched row 0 gives DA.
TEST(TextureMapFile, CellOffsetsFollowXOuterOrder) {
    TextureMap map;
    map.set[CellIndex(199, 0)] = 6;
    map.row[CellIndex(199, 0)] = 7;
    map.set[CellIndex(0, 199)] = 3;
    const std::string bytes = Formats::EncodeTextureMap(map);
    ASSERT_EQ(bytes.size(), 80007u);
    const std::string cells = bytes.substr(7);
    EXPECT_EQ(cells.substr(79600, 2), "GH");
    EXPECT_EQ(cells.substr(398, 2), "DA");
}

TEST(TextureMapFile, RoundTripIsByteForByte) {
    TempDir dir;
    const TextureMap map = PatternMap();
    const Base::Status written1 = Formats::WriteTextureMap(dir / "a.tmp", map);
    ASSERT_TRUE(written1) << written1.text;
    const std::string bytes = ReadBytes(dir / "a.tmp");
    // 80007 is seven bars and 80000 cell bytes; the rest is the lengths of the four names that are
    // not empty.
    EXPECT_EQ(bytes.size(), 80007u + 9 + 12 + 8 + 8);
    TextureMap back;
    // A slot whose bar follows at once is read as an empty name, so no stale text may survive.
    back.names.fill("stale");
    const Base::Status read = Formats::ReadTextureMap(dir / "a.tmp", back);
    ASSERT_TRUE(read) << read.text;
    EXPECT_EQ(back.names, map.names);
    EXPECT_EQ(back.set, map.set);
    EXPECT_EQ(back.row, map.row);
    const Base::Status written2 = Formats::WriteTextureMap(dir / "b.tmp", back);
    ASSERT_TRUE(written2) << written2.text;
    EXPECT_EQ(ReadBytes(dir / "b.tmp"), bytes);
}

TEST(TextureMapFile, BarSearchReachesCharacter255Only) {
    TempDir dir;
    // 254 characters: the bar is character 255 and the name is read whole.
    TextureMap map;
    map.names[0] = std::string(254, 'n');
    const Base::Status written3 = Formats::WriteTextureMap(dir / "ok.tmp", map);
    ASSERT_TRUE(written3) << written3.text;
    TextureMap back;
    const Base::Status whole = Formats::ReadTextureMap(dir / "ok.tmp", back);
    ASSERT_TRUE(whole) << whole.text;
    EXPECT_EQ(back.names[0], map.names[0]);

    // 255 characters: the bar is character 256, out of reach, so no slot finds a bar and
    // the cells are read from the start of the text, where the bar then lands in a cell.
    WriteBytes(dir / "far.tmp", std::string(255, 'B') + "|||||||" + std::string(80000, 'C'));
    TextureMap kept;
    kept.names.fill("before.bmp");
    const Base::Status far = Formats::ReadTextureMap(dir / "far.tmp", kept);
    EXPECT_FALSE(far);
    // Byte 255 is the first bar; at two bytes to a cell it is the second half of cell 127, hence
    // (0, 127).
    EXPECT_NE(far.text.find("cell (0, 127)"), std::string::npos) << far.text;
    for (const auto& name : kept.names) EXPECT_EQ(name, "before.bmp");

    // With no bar at all every slot keeps its name and the cells start at the first byte.
    WriteBytes(dir / "bare.tmp", std::string(80000, 'C'));
    const Base::Status bare = Formats::ReadTextureMap(dir / "bare.tmp", kept);
    ASSERT_TRUE(bare) << bare.text;
    for (const auto& name : kept.names) EXPECT_EQ(name, "before.bmp");
    EXPECT_EQ(kept.set[0], 2);
    EXPECT_EQ(kept.row[CellIndex(199, 199)], 2);
}

TEST(TextureMapFile, ReaderIsAllOrNothing) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    std::string badSet = "|||||||" + std::string(80000, 'A');
    badSet[7 + 2 * 201] = 'H';  // cell (1, 1): set code H is slot 7
    std::string badRow = "|||||||" + std::string(80000, 'A');
    // Byte 1 of the cells is the tile row of cell (0, 0), and @ is the character just below A.
    badRow[7 + 1] = '@';
    // A comma ends the text, so comma.tmp counts as 100 cell bytes although 80000 more follow. In
    // short.tmp the 79999 bytes make 39999 whole cells and half of one.
    const Case cases[] = {
        {"empty.tmp", "", "too short"},
        {"no-bars.tmp", std::string(5000, 'A'), "too short"},
        {"short.tmp", "|||||||" + std::string(79999, 'A'),
         "79999 of 80000 bytes, 39999 of 40000 cells"},
        {"comma.tmp", "|||||||" + std::string(100, 'A') + "," + std::string(80000, 'A'),
         "too short"},
        {"bad-set.tmp", badSet, "(1, 1)"},
        {"bad-row.tmp", badRow, "(0, 0)"},
        {"missing.tmp", "", "cannot be opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) != "missing.tmp") WriteBytes(dir / c.name, c.bytes);
        TextureMap map = PatternMap();
        const TextureMap before = map;
        const Base::Status read = Formats::ReadTextureMap(dir / c.name, map);
        EXPECT_FALSE(read);
        EXPECT_NE(read.text.find(c.name), std::string::npos) << read.text;
        EXPECT_NE(read.text.find(c.reason), std::string::npos) << read.text;
        EXPECT_EQ(map.names, before.names);
        EXPECT_EQ(map.set, before.set);
    }
}

TEST(TextureMapFile, TrailingBytesAndLeadingBlanks) {
    TempDir dir;
    // Leading blanks are skipped by the text-field read; anything after the last pair is ignored.
    WriteBytes(dir / "t.tmp", "  a.bmp|||||||" + std::string(80000, 'B') + "tail, and more\r\n");
    TextureMap map;
    const Base::Status read = Formats::ReadTextureMap(dir / "t.tmp", map);
    ASSERT_TRUE(read) << read.text;
    EXPECT_EQ(map.names[0], "a.bmp");
    EXPECT_EQ(map.set[CellIndex(199, 199)], 1);
}

TEST(TextureMapFile, WriterRefusesWhatCannotBeReadBack) {
    TempDir dir;
    struct Case {
        int slot;
        std::string name;
    };
    // Such names would not come back as written: at 255 characters the closing bar is out of
    // reach, a bar inside would end the name early, a comma or line break would end the text, and
    // a blank at the very start would be skipped.
    const Case cases[] = {
        {2, std::string(255, 'x')}, {1, "a|b"}, {3, "a,b"}, {4, "a\nb"}, {0, " lead"}, {0, "\"q"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextureMap map;
        map.names[static_cast<std::size_t>(c.slot)] = c.name;
        const Base::Status refused5 = Formats::WriteTextureMap(dir / "bad.tmp", map);
        EXPECT_FALSE(refused5);
        EXPECT_FALSE(std::filesystem::exists(dir / "bad.tmp"));
    }
    TextureMap map;
    // Slot 1 comes after a bar, so its leading blank is not at the start of the text and is
    // allowed. What is refused first is row 8, one past the last row; with 7 the same map is
    // written.
    map.names[1] = " fine in slot 1.bmp";
    map.row[7] = 8;
    const Base::Status refused6 = Formats::WriteTextureMap(dir / "bad.tmp", map);
    EXPECT_FALSE(refused6);
    map.row[7] = 7;
    const Base::Status written4 = Formats::WriteTextureMap(dir / "good.tmp", map);
    EXPECT_TRUE(written4) << written4.text;
}

TEST(TextureMapFile, CheckGivesTheFirstReasonAsABadValue) {
    struct Case {
        const char* what;
        void (*spoil)(TextureMap&);
        const char* text;
    };
    const Case cases[] = {
        {"long name", [](TextureMap& m) { m.names[2] = std::string(255, 'x'); },
         "texture set name of slot 2 is longer than 254 characters"},
        {"bar", [](TextureMap& m) { m.names[1] = "a|b"; },
         "texture set name of slot 1 holds a bar, a comma or a line break"},
        {"leading quote", [](TextureMap& m) { m.names[0] = "\"q"; },
         "texture set name of slot 0 starts with a blank or a double quote"},
        {"set", [](TextureMap& m) { m.set[CellIndex(3, 4)] = 7; },
         "cell (3, 4) names texture set 7, outside 0 to 6"},
        {"row", [](TextureMap& m) { m.row[CellIndex(199, 0)] = 8; },
         "cell (199, 0) names tile row 8, outside 0 to 7"},
        {"name before cell",
         [](TextureMap& m) {
             // Two faults at once fix the order of the check: names come before cells, so slot 6
             // is reported and not set 9.
             m.set[0] = 9;
             m.names[6] = "a,b";
         },
         "texture set name of slot 6 holds a bar, a comma or a line break"},
    };
    for (const auto& c : cases) {
        TextureMap map = PatternMap();
        c.spoil(map);
        const Base::Status check = Formats::CheckTextureMap(map);
        EXPECT_FALSE(check.ok()) << c.what;
        EXPECT_EQ(check.code, Base::StatusCode::BadValue) << c.what;
        EXPECT_EQ(check.text, c.text) << c.what;
    }
    const Base::Status fine = Formats::CheckTextureMap(PatternMap());
    EXPECT_TRUE(fine.ok()) << fine.text;
    EXPECT_TRUE(fine.text.empty());
}

}  // namespace

namespace {

// The game takes the map the tools take and no other: a code outside "A".."G" or "A".."H"
// stops the reading there, after the cells before it, as a text that ends early does.
TEST(TextureMapFile, GameReaderRefusesCodesTheToolsRefuseAndStopsWhereTheTextEnds) {
    TempDir dir;
    const auto file = dir.Path() / "codes.tmp";
    // Slot 0 named, the rest keep their names.
    std::string text = "grass.bmp|";
    // BC is set 1 and row 2 in every cell, and the only bar is the one after slot 0, so the other
    // slots find none and keep their names.
    for (int i = 0; i < 40000; ++i) text += "BC";
    Testing::WriteBytes(file, text);
    std::array<std::string, Formats::kTextureSlotCount> names;
    names[1] = "kept.bmp";
    std::vector<std::array<int, 4>> cells;
    auto store = [&](int x, int y, int set, int row) { cells.push_back({x, y, set, row}); };
    const Base::Status whole = Formats::ReadTextureMap(file, names, store);
    ASSERT_TRUE(whole) << whole.text;
    EXPECT_EQ(names[0], "grass.bmp");
    EXPECT_EQ(names[1], "kept.bmp");
    ASSERT_EQ(cells.size(), 40000u);
    EXPECT_EQ(cells[201], (std::array<int, 4>{1, 1, 1, 2}));

    const std::size_t cellsStart = text.find('|') + 1;
    const struct {
        std::size_t cell;
        const char* pair;
        const char* reason;
    } refused[] = {{0, "Z@", "cell (0, 0): texture set code 90 is not one of A to G"},
                   {201, "AI", "cell (1, 1): tile row code 73 is not one of A to H"},
                   {5, "@A", "cell (0, 5): texture set code 64 is not one of A to G"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.pair);
        std::string bad = text;
        // The name and its bar take 10 bytes, so cell 201 starts at byte 10 + 402 = 412.
        bad.replace(cellsStart + 2 * c.cell, 2, c.pair);
        Testing::WriteBytes(file, bad);
        // The callback only appends, so the cells of the read before must go or the count below
        // would include them.
        cells.clear();
        const Base::Status read = Formats::ReadTextureMap(file, names, store);
        EXPECT_EQ(read.code, Base::StatusCode::BadValue);
        EXPECT_NE(read.text.find(c.reason), std::string::npos) << read.text;
        // The bad cell itself is not delivered: a fault in cell 201 leaves exactly the 201 cells
        // before it. In Z@ both codes are wrong and the set code is the one reported.
        EXPECT_EQ(cells.size(), c.cell);
    }

    text.resize(text.size() - 3);  // the last cell and a half are missing
    Testing::WriteBytes(file, text);
    cells.clear();
    const Base::Status cut = Formats::ReadTextureMap(file, names, store);
    EXPECT_FALSE(cut);
    // 79997 cell bytes are left, which make 39998 whole cells and a single byte that is not
    // delivered.
    EXPECT_EQ(cells.size(), 39998u);
    EXPECT_NE(cut.text.find("codes.tmp"), std::string::npos);
    EXPECT_NE(cut.text.find("too short"), std::string::npos);
}

}  // namespace
