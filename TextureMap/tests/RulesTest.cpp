/*
 * Pins down what a texture rules file may hold and which message each fault gives. The reading
 * tests put JSON text in a temporary folder, pass its path to ReadTextureRules and compare either
 * the parsed sets and entries or the status code and text. A parameterised table feeds the same
 * check with malformed files. The writing tests go the other way: WriteTextureRules saves rules
 * built in memory, which are then read back or compared byte by byte. Tests that touch the disk
 * make their own folder, so they share no state and may run in any order.
 */
#include "TextureMap/Engine/TextureRules.h"

#include "testing/TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace TextureMap;
using Testing::TempDir;
using Testing::WriteBytes;

// An empty name keeps its place, so "rock.bmp" stays in slot 2, and the slots the file leaves out
// are filled with empty names up to seven.
TEST(TextureRules, ReadsSetsAndEntriesInOrder) {
    TempDir dir;
    WriteBytes(dir / "rules.json", R"({"sets": ["grass.bmp", "", "rock.bmp"],
        "entries": [{"gradient": 0, "slot": 0, "row": 0, "enabled": true},
                    {"gradient": 27, "slot": 6, "row": 7, "enabled": false}]})");
    const Base::Result<TextureRules> rules = ReadTextureRules(dir / "rules.json");
    ASSERT_TRUE(rules) << rules.status().text;
    EXPECT_EQ(rules->sets,
              (std::array<std::string, 7>{"grass.bmp", "", "rock.bmp", "", "", "", ""}));
    // Entries are stored from index 1: the count is 2, yet the file's entries sit at 1 and 2 while
    // index 0 keeps a default entry. The "entry 1" of the error messages is counted the same way.
    ASSERT_EQ(rules->entries.EntryCount, 2);
    EXPECT_EQ(rules->entries.Entries[0], GradientEntry{});
    EXPECT_EQ(rules->entries.Entries[1], (GradientEntry{0, 0, 0, true}));
    EXPECT_EQ(rules->entries.Entries[2], (GradientEntry{27, 6, 7, false}));
}

// The bounds are independent: a missing minHeight reads as 0 and a missing maxHeight as
// kNoMaxHeight. Equal bounds are accepted, and the keys of an entry may come in any order.
TEST(TextureRules, ReadsEitherBoundOfAHeightBand) {
    TempDir dir;
    WriteBytes(dir / "rules.json", R"({"sets": [],
        "entries": [{"gradient": 0, "slot": 0, "row": 0, "enabled": true, "maxHeight": 4},
                    {"gradient": 1, "slot": 1, "row": 1, "enabled": true, "minHeight": 20},
                    {"minHeight": 5, "maxHeight": 5, "gradient": 2, "slot": 2, "row": 2,
                     "enabled": false}]})");
    const Base::Result<TextureRules> rules = ReadTextureRules(dir / "rules.json");
    ASSERT_TRUE(rules) << rules.status().text;
    ASSERT_EQ(rules->entries.EntryCount, 3);
    // Here k is the index into Entries, so 1 means the file's first entry.
    const auto band = [&](int k) {
        const GradientEntry& e = rules->entries.Entries[static_cast<std::size_t>(k)];
        return std::pair<int, int>(e.MinHeight, e.MaxHeight);
    };
    EXPECT_EQ(band(1), (std::pair<int, int>(0, 4)));
    EXPECT_EQ(band(2), (std::pair<int, int>(20, kNoMaxHeight)));
    EXPECT_EQ(band(3), (std::pair<int, int>(5, 5)));
}

// One malformed file: the name becomes part of the test's name, and the reason is a piece to look
// for, not the whole message.
struct BadRules {
    const char* name;
    const char* text;
    const char* reason;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case by its name;
    // without it a failure would show the struct's raw bytes.
    friend void PrintTo(const BadRules& c, std::ostream* os) { *os << c.name; }
};

class RefusedRules : public ::testing::TestWithParam<BadRules> {};

TEST_P(RefusedRules, NamesTheFileAndTheProblem) {
    TempDir dir;
    WriteBytes(dir / "rules.json", GetParam().text);
    const Base::Result<TextureRules> rules = ReadTextureRules(dir / "rules.json");
    ASSERT_FALSE(rules);
    const std::string& error = rules.status().text;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: the message must open with the full path and a colon.
    EXPECT_EQ(error.rfind((dir / "rules.json").string() + ": ", 0), 0U) << error;
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    // Broken JSON, wrong types and values out of range all carry this one code, so only the text
    // tells them apart.
    EXPECT_EQ(Base::StatusCodeName(rules.status().code), "BadValue");
}

// The # operator turns each argument into text, so ENTRY(0, 0, 1.5) gives an entry whose row is
// 1.5. The result is a plain string literal, which the compiler joins to the literals beside it; a
// function's result could not be joined that way.
#define ENTRY(g, s, r) \
    "{\"gradient\": " #g ", \"slot\": " #s ", \"row\": " #r ", \"enabled\": true}"

// The numeric cases sit just past a limit: gradient 28 of 27, slot 7 of 6, row -1, height 27 of
// 26. Messages count sets and entries from 1 but slots from 0, so in SetWithComma the second name
// is both "set 2" and "slot 1". The lambda at the end builds the test names, which GoogleTest
// requires to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedRules,
    ::testing::Values(
        BadRules{"NotJson", "{\"sets\": [", "not valid JSON"},
        // Found by fuzzing: a number beyond a double threw an exception nothing caught.
        BadRules{"NumberOverflow", R"({"entr": 6e78739, "e": 1})", "number overflow"},
        BadRules{"NotObject", "[1, 2]", ": the file must hold one JSON object, not [1,2]"},
        BadRules{"MissingEntries", R"({"sets": []})", ": \"entries\" is missing"},
        BadRules{"UnknownKey", R"({"sets": [], "entries": [], "extra": 1})",
                 ": unknown key \"extra\""},
        BadRules{"EightSets", R"({"sets": ["a","b","c","d","e","f","g","h"], "entries": []})",
                 ": \"sets\" holds 8 items, more than 7"},
        BadRules{"SetWithDirectory", R"({"sets": ["../x.bmp"], "entries": []})",
                 ": set 1: \"../x.bmp\" is not a file name alone"},
        BadRules{"SetWithComma", R"({"sets": ["", "a,b.bmp"], "entries": []})",
                 ": set 2: texture set name of slot 1 holds a bar, a comma or a line break"},
        BadRules{"SetNotText", R"({"sets": [3], "entries": []})", ": set 1 must be a text, not 3"},
        BadRules{"SetsNotList", R"({"sets": "grass.bmp", "entries": []})",
                 ": \"sets\" must be a list, not \"grass.bmp\""},
        BadRules{"GradientHigh", "{\"sets\": [], \"entries\": [" ENTRY(28, 0, 0) "]}",
                 ": entry 1: \"gradient\" is 28, outside 0 to 27"},
        BadRules{"SlotHigh",
                 "{\"sets\": [], \"entries\": [" ENTRY(0, 0, 0) ", " ENTRY(0, 7, 0) "]}",
                 ": entry 2: \"slot\" is 7, outside 0 to 6"},
        BadRules{"RowNegative", "{\"sets\": [], \"entries\": [" ENTRY(0, 0, -1) "]}",
                 ": entry 1: \"row\" is -1, outside 0 to 7"},
        BadRules{"RowFraction", "{\"sets\": [], \"entries\": [" ENTRY(0, 0, 1.5) "]}",
                 ": entry 1: \"row\" must be a whole number, not 1.5"},
        BadRules{
            "EnabledText",
            R"({"sets": [], "entries": [{"gradient": 0, "slot": 0, "row": 0, "enabled": "yes"}]})",
            ": entry 1: \"enabled\" must be true or false, not \"yes\""},
        BadRules{"EntryMissingKey",
                 R"({"sets": [], "entries": [{"gradient": 0, "slot": 0, "enabled": true}]})",
                 ": entry 1: \"row\" is missing"},
        BadRules{
            "EntryUnknownKey",
            R"({"sets": [], "entries": [{"gradient": 0, "slot": 0, "row": 0, "enabled": true, "extra": 1}]})",
            ": entry 1: unknown key \"extra\""},
        BadRules{
            "BandHigh",
            R"({"sets": [], "entries": [{"gradient": 0, "slot": 0, "row": 0, "enabled": true, "maxHeight": 27}]})",
            ": entry 1: \"maxHeight\" is 27, outside 0 to 26"},
        BadRules{
            "BandNotNumber",
            R"({"sets": [], "entries": [{"gradient": 0, "slot": 0, "row": 0, "enabled": true, "minHeight": "low"}]})",
            ": entry 1: \"minHeight\" must be a whole number, not \"low\""},
        BadRules{
            "BandUpsideDown",
            "{\"sets\": [], \"entries\": [" ENTRY(
                0, 0, 0) ", {\"gradient\": 0, \"slot\": 0, "
                         "\"row\": 0, \"enabled\": true, \"minHeight\": 9, \"maxHeight\": 3}]}",
            ": entry 2: \"minHeight\" 9 is above \"maxHeight\" 3, so no cell could match"},
        BadRules{"EntryNotObject", R"({"sets": [], "entries": [[]]})",
                 ": entry 1 must be an object, not []"}),
    [](const auto& info) { return std::string(info.param.name); });

// The reader quotes a name from the file only in part, however long it is.
TEST(TextureRules, QuotesAShortPieceOfALongBadName) {
    TempDir dir;
    // The quote stops after 40 characters: the four of "dir/" and 36 of the n's, then three dots.
    // The slash is also what makes the name unacceptable as a set.
    const std::string longName = "dir/" + std::string(100000, 'n') + ".bmp";
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {R"({"sets": [")" + longName + R"("], "entries": []})",
         "set 1: \"dir/" + std::string(36, 'n') + "...\" is not a file name alone"},
        {"{\"" + longName + "\": 1}", "unknown key \"dir/" + std::string(36, 'n') + "...\""},
        {"{\"sets\": " + std::string(100, '[') + std::string(100, ']') + "}",
         "line 1: lists and objects nested more than 64 deep"},
    };
    // The whole message is compared, so no further part of the long name can slip in. The last
    // case nests 100 lists and is refused for its depth before the contents of "sets" are judged.
    for (const auto& c : cases) {
        WriteBytes(dir / "rules.json", c.text);
        const Base::Result<TextureRules> rules = ReadTextureRules(dir / "rules.json");
        ASSERT_FALSE(rules);
        EXPECT_EQ(rules.status().text, (dir / "rules.json").string() + ": " + c.reason);
    }
}

// Only what the file allows but can hardly mean is warned of.
TEST(TextureRules, WarnsOfAllEntriesDisabledAndOfEntriesOnEmptySlots) {
    TextureRules rules;
    EXPECT_TRUE(RulesWarnings(rules).empty());  // no entries at all is an error of its own
    rules.sets[0] = "grass.bmp";
    // The second entry points at slot 2, which has no set, but it is disabled, so the only warning
    // is that nothing is enabled.
    rules.entries.AddEntry({0, 0, 0, false});
    rules.entries.AddEntry({3, 2, 0, false});
    EXPECT_EQ(RulesWarnings(rules),
              std::vector<std::string>{"every entry is disabled: every cell gets slot 0, row 0"});
    // One enabled entry is enough to end the first warning. Slot 6 is empty, so this entry is
    // reported, as number 3 because disabled entries are counted too; the next one uses slot 0,
    // which has a set, and stays silent.
    rules.entries.AddEntry({5, 6, 1, true});
    rules.entries.AddEntry({6, 0, 1, true});
    EXPECT_EQ(RulesWarnings(rules),
              std::vector<std::string>{"entry 3 uses slot 6, which names no texture set: its "
                                       "cells get an empty tile"});
}

TEST(TextureRules, MissingFileIsNamed) {
    TempDir dir;
    const Base::Result<TextureRules> absent = ReadTextureRules(dir / "absent.json");
    ASSERT_FALSE(absent);
    EXPECT_EQ(Base::StatusCodeName(absent.status().code), "CannotOpen");
    EXPECT_NE(absent.status().text.find("absent.json"), std::string::npos) << absent.status().text;
    // A folder given in place of a file is refused as well.
    EXPECT_FALSE(ReadTextureRules(dir.Path()));
}

TEST(TextureRules, WrittenRulesReadBackAsTheyWere) {
    TempDir dir;
    TextureRules named;
    named.sets = {"grass.bmp", "", "rock.bmp", "", "", "", "snow.bmp"};
    named.entries.AddEntry({0, 0, 0, true});
    named.entries.AddEntry({27, 6, 7, false});
    named.entries.AddEntry({3, 2, 5, true});
    // The fifth and sixth values are the lowest and highest height. The three bands differ in
    // their upper end: 12, left open, and 0, which must survive as a real limit and not be taken
    // for an absent one.
    named.entries.AddEntry({1, 1, 1, true, 4, 12});
    named.entries.AddEntry({1, 1, 1, true, 4});
    named.entries.AddEntry({1, 1, 1, true, 0, 0});
    TextureRules one;
    one.sets[0] = "grass.bmp";
    one.entries.AddEntry({4, 1, 2, true});
    // Each pass overwrites the same file, and the exact bytes checked after the loop are those of
    // the last item, so "one" has to stay last.
    for (const TextureRules& rules : {TextureRules{}, named, one}) {
        const Base::Status saved = WriteTextureRules(dir / "rules.json", rules);
        ASSERT_TRUE(saved) << saved.text;
        const Base::Result<TextureRules> back = ReadTextureRules(dir / "rules.json");
        ASSERT_TRUE(back) << back.status().text;
        EXPECT_EQ(back->sets, rules.sets);
        EXPECT_EQ(back->entries.EntryCount, rules.entries.EntryCount);
        // The whole container is compared, including index 0 and whatever lies past the count, so
        // reading must leave unused places at their defaults.
        EXPECT_EQ(back->entries.Entries, rules.entries.Entries);
    }
    // The form a person reads: every slot, then one entry to a line with the keys in order.
    EXPECT_EQ(Testing::ReadBytes(dir / "rules.json"),
              "{\n  \"sets\": [\"grass.bmp\",\"\",\"\",\"\",\"\",\"\",\"\"],\n  \"entries\": [\n"
              "    {\"gradient\":4,\"slot\":1,\"row\":2,\"enabled\":true}\n  ]\n}\n");
    // A band's bounds follow, each only where it is set.
    TextureRules banded;
    // Only the lower bound is set here, so no maxHeight is written. In the next entry a minimum of
    // 0 equals the default and is left out, while the 9 is written.
    banded.entries.AddEntry({4, 1, 2, true, 3});
    banded.entries.AddEntry({4, 1, 2, true, 0, 9});
    ASSERT_TRUE(WriteTextureRules(dir / "rules.json", banded));
    EXPECT_EQ(Testing::ReadBytes(dir / "rules.json"),
              "{\n  \"sets\": [\"\",\"\",\"\",\"\",\"\",\"\",\"\"],\n  \"entries\": [\n"
              "    {\"gradient\":4,\"slot\":1,\"row\":2,\"enabled\":true,\"minHeight\":3},\n"
              "    {\"gradient\":4,\"slot\":1,\"row\":2,\"enabled\":true,\"maxHeight\":9}\n"
              "  ]\n}\n");
}

TEST(TextureRules, WritingRefusesWhatCouldNotBeReadBackAndKeepsTheOldFile) {
    TempDir dir;
    // The set name goes into index 2, which the messages call "set 3", and the entry into index 1.
    struct Case {
        const char* name;
        std::string set;
        GradientEntry entry;
        std::string reason;
    };
    // The byte 0xFF never occurs in UTF-8, and gradient 28 is one above the highest allowed.
    for (const Case& c : {
             Case{"Folder",
                  "sets/a.bmp",
                  {},
                  "cannot be written: set 3: \"sets/a.bmp\" is not a file name alone"},
             Case{"NotUtf8",
                  "\xFF.bmp",
                  {},
                  "cannot be written: a texture-set name is not UTF-8 text"},
             Case{"EntryOutOfRange",
                  "",
                  {28, 0, 0, true},
                  "cannot be written: entry 1 holds a value out of range"},
         }) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir / "rules.json", "older rules");
        TextureRules rules;
        rules.sets[2] = c.set;
        // Adding a default entry first raises the count to 1, so that the entry put in its place
        // counts as part of the rules.
        rules.entries.AddEntry({});
        rules.entries.Entries[1] = c.entry;  // as a caller might leave it, past AddEntry's check
        const Base::Status refused = WriteTextureRules(dir / "rules.json", rules);
        EXPECT_EQ(refused.code, Base::StatusCode::BadValue);
        EXPECT_EQ(refused.text, (dir / "rules.json").string() + ": " + c.reason);
        // The old bytes must be intact after a refusal, so the rules have to be checked before the
        // existing file is emptied or replaced.
        EXPECT_EQ(Testing::ReadBytes(dir / "rules.json"), "older rules");
    }
    // The rules are acceptable this time but the folder does not exist, so the code is CannotWrite
    // and not BadValue. What follows the last colon is left unchecked.
    const Base::Status refused = WriteTextureRules(dir / "missing" / "rules.json", TextureRules{});
    EXPECT_EQ(refused.code, Base::StatusCode::CannotWrite);
    EXPECT_NE(refused.text.find("rules.json: cannot be written: "), std::string::npos)
        << refused.text;
}

}  // namespace
