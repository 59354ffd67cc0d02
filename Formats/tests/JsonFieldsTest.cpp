// The field reader every hand-written settings file goes through: one wording for every
// problem, the item's place counted from 1, and the first problem the one reported.
#include "Formats/JsonFields.h"

#include "Base/Result.h"
#include "Formats/PackedRgb.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Testing::TempDir;
using Testing::WriteBytes;

// A file of every kind of field, read the way LIGHTS.json and RULES.json are read.
struct Sample {
    int number = 0;
    std::int32_t colour = 0;
    bool flag = false;
    std::string name;
    std::vector<std::string> tags;
    std::vector<int> sizes;
    // One entry for each item, "-" where it has no label, so that it stays in step with `sizes`.
    std::vector<std::string> labels;
    // Tells only whether the key is there; its value is not read, so it may be of any kind.
    bool hasNote = false;
};

// Reads the file in a fixed order: the root object, its plain fields, the two lists, then the
// checks of its own. The calls return values, not statuses. Problems collect in `file`, which
// keeps the first, and one look at the end decides between error and sample. The order of the
// calls therefore decides which of several problems is reported, and moving one changes the
// message.
Base::Result<Sample> ReadSample(const std::filesystem::path& path) {
    // A file that cannot be opened is not caught here. The calls below still run, and the status
    // at the end carries the opening error.
    Formats::JsonFile file(path);
    // The first list holds the keys that must be there, the second those that may be. Unknown keys
    // are found at this step, before any field is read, which is why they are reported ahead of a
    // bad "number".
    Formats::JsonObject root =
        file.Root({{"number", "colour", "flag", "name", "tags", "items"}, {"note"}});
    Sample sample;
    sample.number = root.WholeNumber("number", -5, 5);
    sample.colour = root.Colour("colour");
    sample.flag = root.Boolean("flag");
    sample.name = root.Text("name");
    // 3 is the most items the list may hold, and "tag" is the word its places are named with, as
    // in "tag 2".
    Formats::JsonList tags = root.List("tags", "tag", 3);
    for (std::size_t i = 0; i < tags.size(); ++i) sample.tags.push_back(tags.Text(i));
    Formats::JsonList items = root.List("items", "item");
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Each item has a key list of its own, "size" required and "label" optional, and its
        // problems carry the item's place in front: "item 2: ...".
        Formats::JsonObject item = items.Object(i, {{"size"}, {"label"}});
        sample.sizes.push_back(item.WholeNumber("size", 0, 9));
        // A label that is present goes through Text, so one of the wrong kind is still an error;
        // only an absent one becomes "-".
        sample.labels.push_back(item.Has("label") ? item.Text("label") : "-");
    }
    sample.hasNote = root.Has("note");
    // A check of the format's own, after the shared ones.
    if (sample.name == "forbidden") file.Fail("", "\"name\" may not be \"forbidden\"");
    // The size is tested first because tags[1] exists only from two items on. Place(1) names the
    // second item, which gives "tag 2: is the same as tag 1".
    if (sample.tags.size() > 1 && sample.tags[0] == sample.tags[1]) {
        file.Fail(tags.Place(1), "is the same as tag 1");
    }
    // This has to come after the last check, since a problem found later would not reach the
    // caller.
    if (!file.ok()) return file.status();
    return sample;
}

// A valid file with the required keys only. The tests change it by searching for pieces such as
// "3,", "true" or "{", and the first match is the one replaced, so a new field placed early can
// redirect a case to the wrong spot.
constexpr const char* kSample =
    R"({"number": 3, "colour": "#102030", "flag": true, "name": "n", "tags": ["a"],
        "items": [{"size": 1}]})";

// kSample with the first `from` replaced by `to`.
std::string Changed(const std::string& from, const std::string& to) {
    std::string text = kSample;
    const auto at = text.find(from);
    // A piece that is not found fails the test by name. The check below then skips the
    // replacement, since replace() at npos would throw, and the text comes back unchanged.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Uses the edges of what is allowed: -5 for "number", 0 and 9 for "size", three tags, an empty
// tag, and hex digits in both cases. "note" stands first in the file although it is asked for
// last, so the order of keys does not matter.
TEST(JsonFields, ReadsEveryKindOfField) {
    TempDir dir;
    WriteBytes(dir / "s.json",
               R"({"note": 0, "number": -5, "colour": "#fF8000", "flag": false, "name": "héllo",
                   "tags": ["a", "b", ""], "items": [{"size": 0}, {"size": 9, "label": "big"}]})");
    const Base::Result<Sample> read = ReadSample(dir / "s.json");
    ASSERT_TRUE(read) << read.status().text;
    EXPECT_EQ(read->number, -5);
    EXPECT_EQ(read->colour, Formats::PackRGB(255, 128, 0));
    EXPECT_FALSE(read->flag);
    EXPECT_EQ(read->name, "héllo");
    EXPECT_EQ(read->tags, (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(read->sizes, (std::vector<int>{0, 9}));
    EXPECT_EQ(read->labels, (std::vector<std::string>{"-", "big"}));
    EXPECT_TRUE(read->hasNote);

    // Overwrites the same file with the plain sample, to show that leaving out the optional "note"
    // is no error.
    WriteBytes(dir / "s.json", kSample);
    const Base::Result<Sample> plain = ReadSample(dir / "s.json");
    ASSERT_TRUE(plain) << plain.status().text;
    EXPECT_EQ(plain->number, 3);
    EXPECT_TRUE(plain->flag);
    EXPECT_FALSE(plain->hasNote);
}

TEST(JsonFields, NamesEveryProblemInOneWording) {
    // Nearly every case breaks one piece of kSample. The numbers far outside the range guard
    // against narrowing before the comparison: 18446744073709551615 cast to a signed 64-bit number
    // is -1, which lies within -5 to 5 and would pass.
    const struct {
        const char* name;
        std::string text;
        // A quoted value is cut after 40 characters, its opening quote included: "long value"
        // keeps the quote, the "#" and 38 of its 100 F before the dots.
        std::string problem;  // after "<file>: "
    } cases[] = {
        {"above the range", Changed("3,", "6,"), "\"number\" is 6, outside -5 to 5"},
        {"below the range", Changed("3,", "-6,"), "\"number\" is -6, outside -5 to 5"},
        {"text for a number", Changed("3,", "\"abc\","),
         "\"number\" must be a whole number, not \"abc\""},
        {"fraction", Changed("3,", "2.5,"), "\"number\" must be a whole number, not 2.5"},
        // JSON has one kind of number: -1e9 is a whole number, too small, not a fraction.
        {"whole number with an exponent, too small", Changed("3,", "-1e9,"),
         "\"number\" is -1000000000, outside -5 to 5"},
        {"whole number past 64 bits as a double", Changed("3,", "1e300,"),
         "\"number\" is 1e+300, outside -5 to 5"},
        {"a key twice", Changed("\"flag\": true", "\"flag\": true, \"flag\": false"),
         "the key \"flag\" is given twice in one object"},
        {"a key twice in an item", Changed("{\"size\": 1}", "{\"size\": 1, \"size\": 2}"),
         "the key \"size\" is given twice in one object"},
        {"past 64 bits signed", Changed("3,", "18446744073709551615,"),
         "\"number\" is 18446744073709551615, outside -5 to 5"},
        {"most negative", Changed("3,", "-9223372036854775808,"),
         "\"number\" is -9223372036854775808, outside -5 to 5"},
        {"short colour", Changed("#102030", "#10203"),
         "\"colour\" must be a colour \"#RRGGBB\", not \"#10203\""},
        {"colour not hex", Changed("#102030", "#10203G"),
         "\"colour\" must be a colour \"#RRGGBB\", not \"#10203G\""},
        {"colour as a number", Changed("\"#102030\"", "1056816"),
         "\"colour\" must be a colour \"#RRGGBB\", not 1056816"},
        {"flag as text", Changed("true", "\"yes\""), "\"flag\" must be true or false, not \"yes\""},
        {"flag as number", Changed("true", "1"), "\"flag\" must be true or false, not 1"},
        {"name as number", Changed("\"n\"", "3"), "\"name\" must be a text, not 3"},
        {"list as object", Changed("[\"a\"]", "{}"), "\"tags\" must be a list, not {}"},
        {"list too long", Changed("[\"a\"]", "[\"a\", \"b\", \"c\", \"d\"]"),
         "\"tags\" holds 4 items, more than 3"},
        {"item of a wrong kind", Changed("[\"a\"]", "[\"a\", 7]"), "tag 2 must be a text, not 7"},
        {"item not an object", Changed("[{\"size\": 1}]", "[{\"size\": 1}, 5]"),
         "item 2 must be an object, not 5"},
        {"item field out of range", Changed("[{\"size\": 1}]", "[{\"size\": 1}, {\"size\": 10}]"),
         "item 2: \"size\" is 10, outside 0 to 9"},
        {"item field missing", Changed("[{\"size\": 1}]", "[{\"label\": \"x\"}]"),
         "item 1: \"size\" is missing"},
        {"item key unknown", Changed("{\"size\": 1}", "{\"size\": 1, \"extra\": 2}"),
         "item 1: unknown key \"extra\""},
        {"optional field mistyped", Changed("{\"size\": 1}", "{\"size\": 1, \"label\": false}"),
         "item 1: \"label\" must be a text, not false"},
        {"key missing", Changed("\"name\": \"n\", ", ""), "\"name\" is missing"},
        {"key unknown", Changed("{", "{\"extra\": 1, "), "unknown key \"extra\""},
        {"not an object", "[1, 2]", "the file must hold one JSON object, not [1,2]"},
        {"a format's own check", Changed("\"n\"", "\"forbidden\""),
         "\"name\" may not be \"forbidden\""},
        {"a format's own check at an item", Changed("[\"a\"]", "[\"a\", \"a\"]"),
         "tag 2: is the same as tag 1"},
        // The first problem in reading order is the one named; what follows is not read.
        {"unknown key before a bad field", Changed("3,", "6, \"extra\": 1,"),
         "unknown key \"extra\""},
        {"two bad fields",
         R"({"number": 6, "colour": "#102030", "flag": "yes", "name": "n", "tags": [], "items": []})",
         "\"number\" is 6, outside -5 to 5"},
        {"bad field, then own check",
         R"({"number": 6, "colour": "#102030", "flag": true, "name": "forbidden", "tags": [],
             "items": []})",
         "\"number\" is 6, outside -5 to 5"},
        {"two bad items", Changed("[{\"size\": 1}]", "[{\"size\": 10}, {\"size\": 11}]"),
         "item 1: \"size\" is 10, outside 0 to 9"},
        {"long value", Changed("#102030", "#" + std::string(100, 'F')),
         "\"colour\" must be a colour \"#RRGGBB\", not \"#" + std::string(38, 'F') + "..."},
        {"not JSON", "{\"number\": ", "not valid JSON: "},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir / "s.json", c.text);
        const Base::Result<Sample> read = ReadSample(dir / "s.json");
        // Stops the whole test if a bad file is accepted, because the lines below need the status
        // of a failed read.
        ASSERT_FALSE(read);
        EXPECT_EQ(Base::StatusCodeName(read.status().code), "BadValue");
        const std::string expected = (dir / "s.json").string() + ": " + c.problem;
        EXPECT_EQ(read.status().text.substr(0, expected.size()), expected);
        // Broken JSON is compared only up to this point, as the parser's own words follow. The
        // others must match to the end, so extra words fail too.
        if (c.problem != "not valid JSON: ") {
            EXPECT_EQ(read.status().text, expected);
        }
    }
}

TEST(JsonFields, KeepsTheReadingStepsCodesAndNamesTheFileAsGiven) {
    TempDir dir;
    const Base::Result<Sample> absent = ReadSample(dir / "absent.json");
    ASSERT_FALSE(absent);
    EXPECT_EQ(Base::StatusCodeName(absent.status().code), "CannotOpen");
    // rfind from position 0 can match only at the start, so 0 means the text begins with this path
    // and wording.
    EXPECT_EQ(absent.status().text.rfind((dir / "absent.json").string() + ": cannot be opened", 0),
              0U)
        << absent.status().text;

    // A folder does exist, so it must fail with another code than the absent file.
    const Base::Result<Sample> folder = ReadSample(dir.Path());
    ASSERT_FALSE(folder);
    EXPECT_EQ(Base::StatusCodeName(folder.status().code), "CannotRead");

    WriteBytes(dir / "s.json", Changed("3,", "6,"));
    // The same file under a path relative to the current folder: the message must repeat the path
    // as passed, not an absolute form of it.
    const std::filesystem::path relative = std::filesystem::relative(dir / "s.json");
    const Base::Result<Sample> named = ReadSample(relative);
    ASSERT_FALSE(named);
    EXPECT_EQ(named.status().text, relative.string() + ": \"number\" is 6, outside -5 to 5");
}

TEST(JsonFields, CountsItemsFromOne) {
    EXPECT_EQ(Formats::JsonItemPlace("light", 0), "light 1");
    EXPECT_EQ(Formats::JsonItemPlace("entry", 1), "entry 2");
    EXPECT_EQ(Formats::JsonItemPlace("set", 6), "set 7");
}

}  // namespace
