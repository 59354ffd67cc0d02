// LIGHTS.json: what is written reads back the same, and every kind of bad file is refused
// with a message that names the file and the problem.

#include "LightMap/tests/EngineTestSupport.h"
#include "LightMap/Engine/LightSetFile.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace LightMap {
namespace {

using Tests::MakeLight;

// Drives WriteLightSet and ReadLightSet through real files, each in a temporary folder of its own.
// The first test writes a set, checks the text for how colours are spelled, then reads it back and
// compares lights with SameLight, field by field and exactly. The refusal tests are tables: each
// row becomes one file, ReadLightSet must fail on it, and the status text is matched against the
// row's wording. Changing a message in the reader therefore means changing its row here.
bool SameLight(const LightSource& a, const LightSource& b) {
    return a.X == b.X && a.Y == b.Y && a.Z == b.Z && a.Range == b.Range && a.StartR == b.StartR &&
           a.StartG == b.StartG && a.StartB == b.StartB && a.EndR == b.EndR && a.EndG == b.EndG &&
           a.EndB == b.EndB && a.Enabled == b.Enabled;
}

TEST(LightSetFile, WritesTheEnabledLightsAndReadsThemBack) {
    Testing::TempDir dir;
    LightSet set;
    set.ambient = Formats::PackRGB(16, 32, 48);
    // The first and last lights sit on the limits the refusal table below names, 0 and 199 for a
    // coordinate and 0 and 999 for the range, so an off-by-one in the bounds shows up here as a
    // failed read.
    set.lights = {MakeLight(0, 199, 7, 999, {255, 0, 15}, {1, 2, 3}),
                  MakeLight(5, 5, 5, 5, {9, 9, 9}, {9, 9, 9}, false),
                  MakeLight(199, 0, 199, 0, {0, 0, 0}, {255, 255, 255})};
    const Base::Status saved = WriteLightSet(dir / "lights.json", set);
    ASSERT_TRUE(saved) << saved.text;
    std::string error;
    const std::string text = Testing::ReadBytes(dir / "lights.json");
    // PackRGB(16, 32, 48) is 10, 20 and 30 in hex, so the file must hold red first, then green,
    // then blue.
    EXPECT_NE(text.find("\"ambient\": \"#102030\""), std::string::npos) << text;
    // 255, 0, 15 must come out as FF, 00, 0F: upper case, and each part padded to two digits.
    EXPECT_NE(text.find("\"start\": \"#FF000F\""), std::string::npos) << text;

    const Base::Result<LightSet> read = ReadLightSet(dir / "lights.json");
    ASSERT_TRUE(read) << read.status().text;
    EXPECT_EQ(read->ambient, set.ambient);
    ASSERT_EQ(read->lights.size(), 2U);  // the deleted light is not saved
    EXPECT_TRUE(SameLight(read->lights[0], set.lights[0]));
    // Leaving out the disabled light closes the gap, so the second light read is the third one
    // written.
    EXPECT_TRUE(SameLight(read->lights[1], set.lights[2]));
}

TEST(LightSetFile, ReadsLowerCaseColoursAndAnEmptyList) {
    Testing::TempDir dir;
    Testing::WriteBytes(dir / "l.json", R"({"ambient": "#ff8000", "lights": []})");
    const Base::Result<LightSet> read = ReadLightSet(dir / "l.json");
    ASSERT_TRUE(read) << read.status().text;
    EXPECT_EQ(read->ambient, Formats::PackRGB(255, 128, 0));
    EXPECT_TRUE(read->lights.empty());
}

TEST(LightSetFile, RefusesBadFilesNamingTheFileAndTheProblem) {
    // The inside of one valid light object, without its braces. The second table puts it in front
    // of each bad light.
    const std::string light =
        R"("x": 1, "y": 2, "z": 3, "range": 4, "start": "#000000", "end": "#FFFFFF")";
    const struct {
        const char* content;  // nullptr: no file at all
        const char* problem;
        bool folder = false;  // a folder in the file's place
    } cases[] = {
        {nullptr, "cannot be opened"},
        // Found by glowsmith's hostile-input table: reading a folder threw out of the reader.
        {nullptr, "is a folder", true},
        {"{\"ambient\": \"#000000\", \"lights\": [", ": not valid JSON"},
        {"[]", ": the file must hold one JSON object, not []"},
        {"{\"lights\": []}", ": \"ambient\" is missing"},
        {"{\"ambient\": \"#000000\"}", ": \"lights\" is missing"},
        {"{\"ambient\": \"red\", \"lights\": []}",
         ": \"ambient\" must be a colour \"#RRGGBB\", not \"red\""},
        {"{\"ambient\": \"#000000\", \"lights\": {}}", ": \"lights\" must be a list, not {}"},
        {"{\"ambient\": \"#000000\", \"lights\": [], \"extra\": 1}", ": unknown key \"extra\""},
        {"{\"ambient\": \"#000000\", \"lights\": [5]}", ": light 1 must be an object, not 5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        Testing::TempDir dir;
        const auto path = dir / "lights.json";
        // A row without content writes nothing, which leaves the path missing, or free for the
        // folder made on the next line.
        if (c.content) Testing::WriteBytes(path, c.content);
        if (c.folder) std::filesystem::create_directories(path);
        const Base::Result<LightSet> read = ReadLightSet(path);
        ASSERT_FALSE(read);
        const std::string& error = read.status().text;
        // rfind with position 0 can match only at the very start, so this checks that the message
        // begins with the path, not merely that it holds it somewhere.
        EXPECT_EQ(error.rfind(path.string() + ": ", 0), 0U) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }

    // Each row is the second light of its file and breaks one rule. The messages count lights from
    // 1, so all of them say light 2.
    const struct {
        std::string field;
        const char* problem;
    } fields[] = {
        {R"("x": 200, "y": 2, "z": 3, "range": 4, "start": "#000000", "end": "#FFFFFF")",
         "light 2: \"x\" is 200, outside 0 to 199"},
        {R"("x": 1, "y": -1, "z": 3, "range": 4, "start": "#000000", "end": "#FFFFFF")",
         "light 2: \"y\" is -1, outside 0 to 199"},
        {R"("x": 1, "y": 2, "z": 3, "range": 1000, "start": "#000000", "end": "#FFFFFF")",
         "light 2: \"range\" is 1000, outside 0 to 999"},
        {R"("x": 1, "y": 2, "z": 3.5, "range": 4, "start": "#000000", "end": "#FFFFFF")",
         "light 2: \"z\" must be a whole number, not 3.5"},
        {R"("x": "abc", "y": 2, "z": 3, "range": 4, "start": "#000000", "end": "#FFFFFF")",
         "light 2: \"x\" must be a whole number, not \"abc\""},
        // Past the signed 64-bit range: named as written, not wrapped round to a negative.
        {R"("x": 18446744073709551615, "y": 2, "z": 3, "range": 4, "start": "#000000", "end": "#FFFFFF")",
         "light 2: \"x\" is 18446744073709551615, outside 0 to 199"},
        {R"("x": 1, "y": 2, "z": 3, "start": "#000000", "end": "#FFFFFF")",
         "light 2: \"range\" is missing"},
        {R"("x": 1, "y": 2, "z": 3, "range": 4, "start": "#00000", "end": "#FFFFFF")",
         "light 2: \"start\" must be a colour \"#RRGGBB\", not \"#00000\""},
        {R"("x": 1, "y": 2, "z": 3, "range": 4, "start": "#000000", "end": "#FFFFFF", "rang": 4)",
         "light 2: unknown key \"rang\""},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.problem);
        Testing::TempDir dir;
        const auto path = dir / "lights.json";
        // The valid light comes first, so a reader that always named the first light, or counted
        // from 0, would fail every row.
        Testing::WriteBytes(
            path, "{\"ambient\": \"#000000\", \"lights\": [{" + light + "}, {" + f.field + "}]}");
        const Base::Result<LightSet> read = ReadLightSet(path);
        ASSERT_FALSE(read);
        // Compared whole, unlike the table above: nothing may follow the problem, and no second
        // problem may be added.
        EXPECT_EQ(read.status().text, path.string() + ": " + f.problem);
        EXPECT_EQ(Base::StatusCodeName(read.status().code), "BadValue");
    }
}

// "1,1,...,1": count ones.
std::string ManyOnes(int count) {
    std::string text = "1";
    // Starts at 1 because the first one is already in the text: a count of 3 gives "1,1,1". A
    // count of 0 would still give "1".
    for (int i = 1; i < count; ++i) text += ",1";
    return text;
}

// Files no person or tool writes: each refused, none exhausting memory or the stack, and the
// message quoting at most a short piece of what the file held.
TEST(LightSetFile, RefusesHugeOrDeepFilesAndQuotesLittleOfABadValue) {
    // Long enough to flood a message, yet well below 1 MiB, so the rows using it are refused for
    // their content and not for their size.
    const std::string longText(100000, '7');
    // Only the first row is over the size limit. The quoted values pin where the cut falls: 40
    // characters, then three dots. For the colour that is the opening quote and 39 sevens, for the
    // list the bracket, 20 ones and 19 commas. A key is cut before it is quoted, so 40 sevens
    // remain and the closing quote follows the dots.
    const struct {
        const char* name;
        std::string content;
        std::string problem;
    } cases[] = {
        {"zeros", std::string(2 * 1024 * 1024, '\0'), "is larger than 1 MiB"},
        {"deep", R"({"ambient": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "nested more than 64 deep"},
        {"long colour", R"({"ambient": ")" + longText + R"(", "lights": []})",
         "\"ambient\" must be a colour \"#RRGGBB\", not \"" + std::string(39, '7') + "..."},
        {"long list", R"({"ambient": [)" + ManyOnes(50000) + R"(], "lights": []})",
         "not [1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1..."},
        {"long number",
         R"({"ambient": "#000000", "lights": [{"x": 1, "y": 2, "z": 3, "start": "#000000", )"
         R"("end": "#FFFFFF", "range": )" +
             longText + "}]}",
         "not valid JSON"},
        {"long key", "{\"" + longText + "\": 1}",
         "unknown key \"" + std::string(40, '7') + "...\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::TempDir dir;
        const auto path = dir / "lights.json";
        Testing::WriteBytes(path, c.content);
        const Base::Result<LightSet> read = ReadLightSet(path);
        ASSERT_FALSE(read);
        const std::string& error = read.status().text;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error.substr(0, 500);
        // The path may be long and differs from run to run, so it is left out of the count: 200
        // bytes remain for everything else the message says.
        EXPECT_LE(error.size(), path.string().size() + 200) << error.substr(0, 500);
    }
}

}  // namespace
}  // namespace LightMap
