/*
 * Exercises the map engine directly, in memory and through files in a temporary folder, without a
 * window. The tests start with the list of lookup entries and the gradient of a cell, then run the
 * generator over small height grids made by hand, and go on to importing and exporting maps,
 * resolving set names and stepping through an undo history. Cells are stored column by column, so
 * cell (x, y) is number 200 * x + y in a file. Heights have one column and row more than cells,
 * because a gradient is read from four corners. Tests of refused input first plant values that a
 * partial change would overwrite.
 */
#include "TextureMap/Engine/EditHistory.h"
#include "TextureMap/Engine/EditorFiles.h"
#include "TextureMap/Engine/EditorState.h"
#include "TextureMap/Engine/GradientEntries.h"
#include "TextureMap/Engine/TextureSetFolder.h"

#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace TextureMap;
using Testing::ReadBytes;
using Testing::TempDir;
using Testing::WriteBytes;

// The casts are needed because braces do not allow an int variable to narrow to 16 bits. The
// height limits keep their defaults, which means no band.
GradientEntry Entry(int gradient, int slot, int row, bool enabled = true) {
    return GradientEntry{static_cast<std::int16_t>(gradient), static_cast<std::int16_t>(slot),
                         static_cast<std::int16_t>(row), enabled};
}

// The bytes of a height map with the given level per cell.
std::string HeightBytes(const std::function<int(int, int)>& level) {
    // Byte 65 is 'A', level 0, so level 2 becomes 'C' and level 26 'Z'. x is the outer loop
    // because the file runs column by column.
    std::string bytes;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 200; ++y) bytes += static_cast<char>(65 + level(x, y));
    return bytes;
}

// Entry 0 is a default-valued placeholder that arrives with the first real entry. Entries is then
// one longer than EntryCount, and real entries are numbered from 1.
TEST(GradientEntries, EntryZeroComesWithTheFirstAndIsNeverEdited) {
    GradientEntries entries;
    EXPECT_TRUE(entries.Entries.empty());
    ASSERT_TRUE(entries.AddEntry(Entry(3, 1, 5)));
    ASSERT_EQ(entries.Entries.size(), 2u);
    EXPECT_EQ(entries.EntryCount, 1);
    EXPECT_EQ(entries.Entries[0], GradientEntry{});
    EXPECT_EQ(entries.Entries[1], Entry(3, 1, 5));
    // Index 0 is the placeholder and index 2 lies past the single real entry.
    EXPECT_FALSE(entries.SetEntry(0, Entry(1, 1, 1)));
    EXPECT_FALSE(entries.SetEntry(2, Entry(1, 1, 1)));
    // Gradient 28, slot 7 and row 8 are each one past the largest value allowed; the accepted call
    // further down uses those largest values, 27, 6 and 7.
    EXPECT_FALSE(entries.AddEntry(Entry(28, 0, 0)));
    EXPECT_FALSE(entries.SetEntry(1, Entry(0, 7, 0)));
    EXPECT_FALSE(entries.SetEntry(1, Entry(0, 0, 8)));
    EXPECT_EQ(entries.Entries[1], Entry(3, 1, 5));
    EXPECT_TRUE(entries.SetEntry(1, Entry(27, 6, 7, false)));
    EXPECT_EQ(entries.Entries[1], Entry(27, 6, 7, false));
}

// By gradient, the list goes from 1, 2, 3, 4 to 2, 1, 3, 4 after the swap and to 2, 1, 4 after
// entry 3 is removed.
TEST(GradientEntries, RemoveAndSwapKeepEntryZeroAndTheOthersInOrder) {
    GradientEntries entries;
    EXPECT_FALSE(entries.RemoveEntry(1));
    for (int g = 1; g <= 4; ++g) ASSERT_TRUE(entries.AddEntry(Entry(g, 0, 0)));
    // Entry 4 is the last and has no next one; swapping entry 0 would move the placeholder.
    EXPECT_FALSE(entries.SwapWithNext(4));
    EXPECT_FALSE(entries.SwapWithNext(0));
    ASSERT_TRUE(entries.SwapWithNext(1));
    ASSERT_TRUE(entries.RemoveEntry(3));
    EXPECT_FALSE(entries.RemoveEntry(0));
    EXPECT_EQ(entries.Entries, (std::vector<GradientEntry>{GradientEntry{}, Entry(2, 0, 0),
                                                           Entry(1, 0, 0), Entry(4, 0, 0)}));
    EXPECT_EQ(entries.EntryCount, 3);
    // Removing index 1 each time empties the list, since the later entries move down. The
    // placeholder remains, so an empty list of rules is told by EntryCount and not by
    // Entries.empty().
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(entries.RemoveEntry(1));
    EXPECT_EQ(entries.EntryCount, 0);
    EXPECT_EQ(entries.Entries, std::vector<GradientEntry>{GradientEntry{}});
    // With every entry deleted there is nothing to generate from, as before the first.
    auto heights = std::make_unique<HeightGrid>();
    auto map = std::make_unique<TextureGrid>();
    EXPECT_EQ(GenerateTextureMap(entries, *heights, *map), GenerateResult::NoEntries);
}

TEST(GradientEntries, CellGradientUsesTheFourCornersAndTheZeroEdge) {
    auto heights = std::make_unique<HeightGrid>();
    EXPECT_EQ(CellGradient(*heights, 10, 10), 0);  // no height map: flat
    (*heights)(10, 10) = 4;
    (*heights)(11, 10) = 7;
    (*heights)(10, 11) = 5;
    (*heights)(11, 11) = 6;
    // The gradient is the highest corner less the lowest: 7 - 4 = 3.
    EXPECT_EQ(CellGradient(*heights, 10, 10), 3);
    (*heights)(199, 50) = 5;
    (*heights)(199, 51) = 5;
    // Corners (199, 50) and (199, 51) hold 5 and the two in column 200 hold 0, so a level map
    // still has a slope along its last column.
    EXPECT_EQ(CellGradient(*heights, 199, 50), 5);  // column 200 holds 0
    // The lowest corner is compared with 100 as well, so a plateau above 100 has a slope.
    (*heights)(20, 20) = (*heights)(21, 20) = (*heights)(20, 21) = (*heights)(21, 21) = 150;
    EXPECT_EQ(CellGradient(*heights, 20, 20), 50);
}

// One list of entries and the choice expected for two cells of the same height grid, which tell a
// threshold of 3 from one of 2.
struct GenerationCase {
    const char* name;
    std::vector<GradientEntry> entries;
    TextureCell steepCell;   // the cell with gradient 3
    TextureCell gentleCell;  // a cell with gradient 2
    friend void PrintTo(const GenerationCase& c, std::ostream* os) { *os << c.name; }
};

class Generation : public ::testing::TestWithParam<GenerationCase> {};

// An entry matches when the cell's gradient is at least its own, and among the matches the one
// with the highest index decides.
TEST_P(Generation, HighestIndexMatchWins) {
    auto heights = std::make_unique<HeightGrid>();
    // Runs to 200 inclusive because the last cells take corners from column and row 200.
    for (int x = 0; x <= 200; ++x)
        for (int y = 0; y <= 200; ++y) (*heights)(x, y) = 10;  // flat but the edge
    (*heights)(10, 10) = 4;
    (*heights)(11, 10) = 7;
    (*heights)(10, 11) = 5;
    (*heights)(11, 11) = 6;   // cell (10, 10): gradient 3
    (*heights)(50, 51) = 12;  // cells (49, 50), (50, 50), (49, 51), (50, 51): gradient 2
    GradientEntries entries;
    // Added in the order of the case, so position k of its list, counted from 0, becomes entry k +
    // 1.
    for (const auto& e : GetParam().entries) ASSERT_TRUE(entries.AddEntry(e));
    auto map = std::make_unique<TextureGrid>();
    ASSERT_EQ(GenerateTextureMap(entries, *heights, *map), GenerateResult::Generated);
    EXPECT_EQ((*map)(10, 10), GetParam().steepCell);
    EXPECT_EQ((*map)(50, 50), GetParam().gentleCell);
}

// ThresholdOrder: gradient 3 reaches the second entry, gradient 2 does not. ReverseOrder: the
// entry for gradient 0 comes last, matches both cells and hides the steeper one. In
// DisabledNeverApplies both disabled entries would match both cells and win if they counted. In
// TwoMatchesLastWins both entries match both cells, so the lower threshold wins by its position
// alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, Generation,
    ::testing::Values(
        GenerationCase{"ThresholdOrder", {Entry(0, 0, 0), Entry(3, 1, 5)}, {1, 5}, {0, 0}},
        GenerationCase{"ReverseOrder", {Entry(3, 1, 5), Entry(0, 0, 0)}, {0, 0}, {0, 0}},
        GenerationCase{"DisabledNeverApplies",
                       {Entry(0, 2, 1), Entry(0, 4, 4, false), Entry(2, 3, 6, false)},
                       {2, 1},
                       {2, 1}},
        GenerationCase{"TwoMatchesLastWins", {Entry(2, 5, 2), Entry(1, 6, 3)}, {6, 3}, {6, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// The planted cell differs from a new grid, so a generator that cleared the map before giving up
// would be noticed.
TEST(Generation, NoEntriesLeavesTheMapAsItWas) {
    auto heights = std::make_unique<HeightGrid>();
    auto map = std::make_unique<TextureGrid>();
    (*map)(3, 4) = TextureCell{5, 6};
    const auto before = std::make_unique<TextureGrid>(*map);
    EXPECT_EQ(GenerateTextureMap(GradientEntries{}, *heights, *map), GenerateResult::NoEntries);
    EXPECT_EQ(*map, *before);
}

// The choice is carried from cell to cell and is not reset when nothing matches. Filling the map
// with {6, 7} first shows that unmatched cells are overwritten too, not left alone.
TEST(Generation, UnmatchedCellKeepsTheChoiceOfTheCellBeforeIt) {
    auto heights = std::make_unique<HeightGrid>();
    (*heights)(0, 1) = 4;  // cells (0, 0) and (0, 1) have gradient 4; the rest of column 0, 0
    GradientEntries entries;
    ASSERT_TRUE(entries.AddEntry(Entry(4, 3, 2)));
    auto map = std::make_unique<TextureGrid>();
    (*map).Fill(TextureCell{6, 7});
    ASSERT_EQ(GenerateTextureMap(entries, *heights, *map), GenerateResult::Generated);
    EXPECT_EQ((*map)(0, 0), (TextureCell{3, 2}));
    EXPECT_EQ((*map)(0, 2), (TextureCell{3, 2}));  // no match: the last choice carries on
    EXPECT_EQ((*map)(199, 199), (TextureCell{3, 2}));

    // With no match at all every cell gets slot 0 row 0.
    GradientEntries steep;
    // No gradient here exceeds 4, so 27 is out of reach. The map still holds {3, 2} from the run
    // before, which shows that each run starts again from slot 0, row 0.
    ASSERT_TRUE(steep.AddEntry(Entry(27, 3, 2)));
    ASSERT_EQ(GenerateTextureMap(steep, *heights, *map), GenerateResult::Generated);
    EXPECT_EQ((*map)(0, 0), (TextureCell{0, 0}));
}

// Passing kNoMaxHeight leaves the band open at the top.
GradientEntry Banded(int gradient, int slot, int row, int minHeight, int maxHeight) {
    GradientEntry entry = Entry(gradient, slot, row);
    entry.MinHeight = static_cast<std::int16_t>(minHeight);
    entry.MaxHeight = static_cast<std::int16_t>(maxHeight);
    return entry;
}

// A flat ramp: column x has height x / 8 (0..24), so every cell but the last column has a
// gradient of at most 1 and only its own height tells the cells apart.
TEST(Generation, HeightBandMatchesOnlyCellsWhoseOwnHeightLiesInIt) {
    auto heights = std::make_unique<HeightGrid>();
    // Column and row 200 stay at 0, which makes the outermost cells steep. That does not matter
    // here: every entry has gradient 0, and the cells checked lie further in.
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 200; ++y) (*heights)(x, y) = static_cast<float>(x / 8);
    GradientEntries entries;
    // This entry has to come first. It matches every cell, so after the bands it would hide them
    // all. The bands themselves do not overlap, so their order among each other is free.
    ASSERT_TRUE(entries.AddEntry(Entry(0, 0, 0)));                     // everywhere: water
    ASSERT_TRUE(entries.AddEntry(Banded(0, 1, 2, 3, 10)));             // heights 3..10: sand
    ASSERT_TRUE(entries.AddEntry(Banded(0, 2, 4, 20, kNoMaxHeight)));  // 20 and up: rock
    GradientEntry lowOnly = Entry(0, 3, 1);
    lowOnly.MaxHeight = 1;  // a band with no lower bound
    ASSERT_TRUE(entries.AddEntry(lowOnly));
    auto map = std::make_unique<TextureGrid>();
    ASSERT_EQ(GenerateTextureMap(entries, *heights, *map), GenerateResult::Generated);
    // The columns are the first and last of each stretch wherever a limit falls: 23 / 8 = 2 is
    // still below the band, 24 / 8 = 3 opens it, 87 / 8 = 10 closes it and 88 / 8 = 11 is past it.
    const struct {
        int x;
        TextureCell expected;
    } cells[] = {
        {0, {3, 1}},   {15, {3, 1}},   // heights 0 and 1
        {16, {0, 0}},  {23, {0, 0}},   // height 2: outside every band
        {24, {1, 2}},  {87, {1, 2}},   // heights 3 and 10: the band's ends belong to it
        {88, {0, 0}},  {159, {0, 0}},  // heights 11 and 19
        {160, {2, 4}}, {198, {2, 4}},  // heights 20 and 24
    };
    for (const auto& cell : cells) {
        EXPECT_EQ((*map)(cell.x, 37), cell.expected) << "x = " << cell.x;
    }
}

TEST(GradientEntries, BandOutsideItsRangeOrUpsideDownIsRefused) {
    GradientEntries entries;
    // Equal limits are allowed and select a single height; 26 is the highest a limit may be.
    EXPECT_TRUE(entries.AddEntry(Banded(0, 0, 0, 26, 26)));
    EXPECT_TRUE(entries.AddEntry(Banded(0, 0, 0, 0, 0)));
    // An open top does not excuse a lower limit of 27, and an upper limit of 27 is refused as
    // well. The last refusal has both limits in range but the lower one above the upper.
    EXPECT_FALSE(entries.AddEntry(Banded(0, 0, 0, 27, kNoMaxHeight)));
    EXPECT_FALSE(entries.AddEntry(Banded(0, 0, 0, -1, 5)));
    EXPECT_FALSE(entries.AddEntry(Banded(0, 0, 0, 0, 27)));
    EXPECT_FALSE(entries.AddEntry(Banded(0, 0, 0, 6, 5)));
    EXPECT_EQ(entries.EntryCount, 2);
    EXPECT_FALSE(Entry(0, 0, 0).HasBand());
    // Limits of 0 and 26 leave out no level a file can hold, yet they still count as a band.
    EXPECT_TRUE(Banded(0, 0, 0, 0, 26).HasBand());
}

TEST(EditorFiles, NewMapExportsSevenBarsAndLettersA) {
    TempDir dir;
    auto state = std::make_unique<EditorState>();
    const Base::Status saved = ExportTextureMap(*state, dir / "new.tmp");
    ASSERT_TRUE(saved) << saved.text;
    // Each of the seven names ends with a bar, even when empty. The 40000 cells follow with two
    // letters each, where "AA" is slot 0, row 0.
    EXPECT_EQ(ReadBytes(dir / "new.tmp"), "|||||||" + std::string(80000, 'A'));
}

TEST(EditorFiles, TextureMapRoundTripsThroughTheFile) {
    TempDir dir;
    auto state = std::make_unique<EditorState>();
    state->TSetName = {"a.bmp", "", "third.bmp", "", "", "", "g.bmp"};
    state->CurTSet = 6;
    state->CurTexY = 7;
    // Paints with the brush set just above, slot 6 and row 7. Coordinates outside 0 to 199 are
    // refused.
    ASSERT_TRUE(PaintCell(*state, 199, 0));
    EXPECT_FALSE(PaintCell(*state, 200, 0));
    EXPECT_FALSE(PaintCell(*state, 0, -1));
    state->TMap(0, 199) = TextureCell{3, 0};
    std::string error;
    const Base::Status saved = ExportTextureMap(*state, dir / "m.tmp");
    ASSERT_TRUE(saved) << saved.text;
    const std::string bytes = ReadBytes(dir / "m.tmp");
    // The cells have a fixed size, so whatever comes before the last 80000 bytes is the names.
    const std::size_t cells = bytes.size() - 80000;
    EXPECT_EQ(bytes.substr(0, cells), "a.bmp||third.bmp||||g.bmp|");
    // Cell (199, 0) starts at 2 * 200 * 199 = 79600; 'G' is slot 6 and 'H' row 7.
    EXPECT_EQ(bytes.substr(cells + 79600, 2), "GH");
    // Cell (0, 199) starts at 2 * 199 = 398; "DA" is slot 3, row 0.
    EXPECT_EQ(bytes.substr(cells + 398, 2), "DA");

    auto back = std::make_unique<EditorState>();
    // Values other than the defaults, so that an import which reset the brush or the view would
    // show.
    back->CurTSet = 2;
    back->ViewX = 40;
    ASSERT_TRUE(ImportTextureMap(*back, dir / "m.tmp", error)) << error;
    EXPECT_EQ(back->TSetName, state->TSetName);
    EXPECT_EQ(back->TMap, state->TMap);
    EXPECT_EQ(back->CurTSet, 2);  // the brush and the view stay
    EXPECT_EQ(back->ViewX, 40);
}

TEST(EditorFiles, ExportRefusesNamesThatWouldNotReadBack) {
    TempDir dir;
    auto state = std::make_unique<EditorState>();
    state->TSetName[2] = "a,b.bmp";
    const Base::Status refused = ExportTextureMap(*state, dir / "m.tmp");
    EXPECT_FALSE(refused);
    // The message names the slot, and the check comes before any file is left on disk.
    EXPECT_NE(refused.text.find("slot 2"), std::string::npos) << refused.text;
    EXPECT_FALSE(std::filesystem::exists(dir / "m.tmp"));
    std::string why;
    // The leading blank is refused in slot 0 but accepted in slot 1, so the rule depends on the
    // slot as well as the name.
    EXPECT_FALSE(CheckTextureSetName(0, " lead.bmp", why));
    EXPECT_TRUE(CheckTextureSetName(1, " lead.bmp", why)) << why;
}

struct BadTextureMap {
    const char* name;
    std::string bytes;
    const char* reason;
    friend void PrintTo(const BadTextureMap& c, std::ostream* os) { *os << c.name; }
};

class RefusedTextureMap : public ::testing::TestWithParam<BadTextureMap> {};

// An import has to be checked in full before it is applied. The files with a bad code carry the
// name "new.bmp" and 'B' cells, so a reader that stored data as it went would replace "kept.bmp"
// or turn cell (0, 0) into {1, 1}.
TEST_P(RefusedTextureMap, LeavesTheStateAsItWas) {
    TempDir dir;
    WriteBytes(dir / "bad.tmp", GetParam().bytes);
    auto state = std::make_unique<EditorState>();
    state->TSetName[0] = "kept.bmp";
    state->TMap(1, 1) = TextureCell{4, 4};
    std::string error;
    EXPECT_FALSE(ImportTextureMap(*state, dir / "bad.tmp", error));
    EXPECT_NE(error.find("bad.tmp"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    EXPECT_EQ(state->TSetName[0], "kept.bmp");
    EXPECT_EQ(state->TMap(1, 1), (TextureCell{4, 4}));
    EXPECT_EQ(state->TMap(0, 0), (TextureCell{0, 0}));
}

// Builds a map of otherwise valid "BB" cells and overwrites one. Cell (3, 9) starts 2 * (200 * 3 +
// 9) = 1218 bytes after the names.
std::string WithCell(int x, int y, const char* pair) {
    const std::string names = "new.bmp|||||||";
    std::string bytes = names + std::string(80000, 'B');
    bytes.replace(names.size() + 2 * (200 * x + y), 2, pair);
    return bytes;
}

// 'H' is one past the last slot letter, 'I' one past the last row letter and '@' just before 'A'.
// The bad row code sits in the very last cell, after 39999 good ones. In Short, 1000 bytes make
// 500 cells.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedTextureMap,
    ::testing::Values(BadTextureMap{"SetCodeH", WithCell(3, 9, "HA"), "cell (3, 9)"},
                      BadTextureMap{"RowCodeI", WithCell(199, 199, "AI"), "cell (199, 199)"},
                      BadTextureMap{"BelowA", WithCell(0, 0, "@A"), "cell (0, 0)"},
                      BadTextureMap{"Short", "|||||||" + std::string(1000, 'A'),
                                    "1000 of 80000 bytes, 500 of 40000 cells"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditorFiles, HeightMapFillsCellsAndLeavesTheEdgeAtZero) {
    TempDir dir;
    // Bytes after the 40000 cells, here "tail", do not stop the import.
    WriteBytes(dir / "h.hmp", HeightBytes([](int x, int y) { return (x * 7 + y) % 27; }) + "tail");
    auto state = std::make_unique<EditorState>();
    std::string error;
    ASSERT_TRUE(ImportHeightMap(*state, dir / "h.hmp", error)) << error;
    // (5 * 7 + 7) % 27 = 42 % 27 = 15. The last cell gives 1592 % 27 = 26, the highest level.
    EXPECT_EQ(state->HMap(5, 7), 15.0f);
    EXPECT_EQ(state->HMap(199, 199), static_cast<float>((199 * 7 + 199) % 27));
    EXPECT_EQ(state->HMap(200, 5), 0.0f);
    EXPECT_EQ(state->HMap(5, 200), 0.0f);
}

TEST(EditorFiles, RefusedHeightMapKeepsTheHeights) {
    TempDir dir;
    WriteBytes(dir / "short.hmp", std::string(1234, 'C'));
    std::string low = HeightBytes([](int, int) { return 2; });
    // Byte 604 is cell (3, 4), and '!' lies below 'A'. The 604 cells before it are valid, so a
    // reader that stored them before failing would replace the 9 planted in cell (0, 0).
    low[200 * 3 + 4] = '!';
    WriteBytes(dir / "low.hmp", low);
    auto state = std::make_unique<EditorState>();
    state->HMap(0, 0) = 9;
    std::string error;
    EXPECT_FALSE(ImportHeightMap(*state, dir / "short.hmp", error));
    EXPECT_NE(error.find("after 1234 of 40000"), std::string::npos) << error;
    EXPECT_FALSE(ImportHeightMap(*state, dir / "low.hmp", error));
    EXPECT_NE(error.find("cell (3, 4)"), std::string::npos) << error;
    EXPECT_FALSE(ImportHeightMap(*state, dir / "none.hmp", error));
    EXPECT_NE(error.find("none.hmp"), std::string::npos) << error;
    EXPECT_EQ(state->HMap(0, 0), 9.0f);
    EXPECT_EQ(state->HMap(3, 4), 0.0f);
}

TEST(TextureSetFolder, OnlyBareNamesAreLookedUp) {
    // The test compares only the composed path, so the folder need not exist.
    const std::filesystem::path folder = "/prog/textures";
    EXPECT_EQ(TextureSetPath(folder, "grass.bmp"), folder / "grass.bmp");
    EXPECT_EQ(TextureSetPath(folder, "two words.BMP"), folder / "two words.BMP");
    // Refused are the empty name, the two dot names, absolute paths, folders with either kind of
    // slash, a drive prefix and a control character. Backslash and colon are refused even where
    // the platform allows them in file names.
    for (const char* name : {"", ".", "..", "../up.bmp", "/etc/passwd", "sub/a.bmp", "..\\a.bmp",
                             "C:a.bmp", "tab\there.bmp"}) {
        EXPECT_FALSE(TextureSetPath(folder, name)) << name;
    }
}

// Record() takes the state before a change. With room for two steps, 1 is pushed out and 2 and 3
// remain. From 4, the undos give 3 and then 2, and the redo gives 3 again.
TEST(EditHistory, UndoAndRedoSwapStatesWithinTheLimit) {
    EditHistory<int> history(2);
    // With nothing recorded, Undo() returns an empty optional.
    EXPECT_FALSE(history.Undo([](int) { return 0; }));
    int current = 1;
    history.Record(current);
    current = 2;
    history.Record(current);
    current = 3;
    history.Record(current);  // pushes out the oldest
    current = 4;
    // Supplies the state being left, which the opposite direction needs later. The assignments
    // below change current only after the call has returned, so the value captured is still the
    // old one.
    const auto capture = [&current](int) { return current; };
    current = *history.Undo(capture);
    EXPECT_EQ(current, 3);
    current = *history.Undo(capture);
    EXPECT_EQ(current, 2);
    EXPECT_FALSE(history.CanUndo());
    current = *history.Redo(capture);
    EXPECT_EQ(current, 3);
    // At this point 4 could still be redone; recording drops it, since it no longer follows from
    // the new step.
    history.Record(current);  // a new step drops what could be redone
    EXPECT_FALSE(history.CanRedo());
    EXPECT_TRUE(history.CanUndo());
}

}  // namespace
