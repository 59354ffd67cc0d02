// The command line, run as the real built program.
#include "TextureMap/Engine/EditorFiles.h"
#include "TextureMap/Engine/GradientEntries.h"

#include "Platform/ToolUi/PathText.h"

#include "testing/BitmapFiles.h"
#include "testing/TempDir.h"

#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace TextureMap;
using Platform::ToolUi::ToQString;
using Testing::TempDir;
using Testing::WriteBytes;

// Everything a test can observe of a finished run. Tilewright() fills this by position, and err
// and out are both strings, so swapping the two members would still compile and silently exchange
// the streams.
struct ProgramRun {
    int exitCode;
    std::string err;
    std::string out;
};

// Runs the built binary and blocks until it ends or two minutes (120000 ms) have passed. The wait
// is checked with EXPECT, which does not return, so after a timeout the caller still gets a result
// on top of the recorded failure.
ProgramRun Tilewright(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(BRASSVOLT_PROGRAM_DIR "/tilewright"), arguments);
    EXPECT_TRUE(process.waitForFinished(120000));
    return ProgramRun{process.exitCode(), process.readAllStandardError().toStdString(),
                      process.readAllStandardOutput().toStdString()};
}

// Tile row r of slot s is one plain colour, so a shrunk tile keeps it.
QRgb TileColor(int slot, int row) { return qRgb(30 * slot, 30 * row, 200); }

// The mask drops the opaque alpha byte that qRgb sets: slot 1, row 5 is 0xFF1E96C8 as a QRgb and
// 0x1E96C8 here. A failed ASSERT leaves only this helper, so the calling test goes on without the
// picture.
void WriteSet(const std::filesystem::path& path, int slot) {
    ASSERT_TRUE(Testing::WriteTextureSet(
        path, [slot](int row, int, int) { return TileColor(slot, row) & 0xFFFFFFu; }));
}

// Level 0 everywhere but a bump of 3 at corner (10, 11): cells (9..10, 10..11) have gradient 3.
std::string Heights() {
    // One letter per cell, column after column, with 'A' as level 0. Corner (10, 11) is therefore
    // byte 2011, and 'D' gives it level 3.
    std::string bytes(40000, 'A');
    bytes[200 * 10 + 11] = 'D';
    return bytes;
}

// The order of the entries matters, because the last enabled match wins. The disabled third entry
// would match every cell and override the other two, so a reader or generator that ignored
// "enabled" would change the whole map.
const char* kRules = R"({"sets": ["tw-flat.bmp", "tw-steep.bmp"],
  "entries": [{"gradient": 0, "slot": 0, "row": 2, "enabled": true},
              {"gradient": 3, "slot": 1, "row": 5, "enabled": true},
              {"gradient": 0, "slot": 1, "row": 1, "enabled": false}]})";

// Gives each test a valid height map, valid rules and two texture sets that lie in different
// folders. Tests that need bad input add files or overwrite rules.json after SetUp has run.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        WriteBytes(dir / "in.hmp", Heights());
        WriteBytes(dir / "rules.json", kRules);
        std::filesystem::create_directories(dir / "textures");
        WriteSet(dir / "textures" / "tw-flat.bmp", 0);
        WriteSet(dir / "tw-steep.bmp", 1);  // beside the rules file itself
    }
    TempDir dir;
};

TEST_F(CommandLine, GeneratesTheMapAndItsPreview) {
    // The preview needs the pictures of both sets, so this run succeeds only if the lookup reaches
    // textures/ as well as the folder of the rules file.
    const ProgramRun run = Tilewright(
        {"--heightmap", ToQString(dir / "in.hmp"), "--rules", ToQString(dir / "rules.json"),
         "--export", ToQString(dir / "out.tmp"), "--preview", ToQString(dir / "out.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    auto state = std::make_unique<EditorState>();
    std::string error;
    // Reading the export back through the editor's own importer proves that the file is well
    // formed before single cells are compared.
    ASSERT_TRUE(ImportTextureMap(*state, dir / "out.tmp", error)) << error;
    EXPECT_EQ(state->TSetName[0], "tw-flat.bmp");
    EXPECT_EQ(state->TSetName[1], "tw-steep.bmp");
    // The rules list two sets only; the slots after them stay without a name.
    EXPECT_EQ(state->TSetName[2], "");
    // The same generation inside the editor gives the same map.
    auto expected = std::make_unique<EditorState>();
    ASSERT_TRUE(ImportHeightMap(*expected, dir / "in.hmp", error)) << error;
    // The rules are repeated in code, as gradient, slot, row and enabled, so that this side does
    // not pass through the JSON reader and a misread field shows up as a different map.
    expected->entries.AddEntry({0, 0, 2, true});
    expected->entries.AddEntry({3, 1, 5, true});
    expected->entries.AddEntry({0, 1, 1, false});
    GenerateTextureMap(expected->entries, expected->HMap, expected->TMap);
    EXPECT_EQ(state->TMap, expected->TMap);
    // Cells (10, 10) and (9, 11) both have the raised corner (10, 11), so their gradient is 3 and
    // the second entry wins. Cell (50, 50) is flat and matches only the first.
    EXPECT_EQ(state->TMap(10, 10), (TextureCell{1, 5}));
    EXPECT_EQ(state->TMap(9, 11), (TextureCell{1, 5}));
    EXPECT_EQ(state->TMap(50, 50), (TextureCell{0, 2}));

    QImage preview(ToQString(dir / "out.png"));
    // 200 cells at 4 pixels each make 800 pixels a side.
    ASSERT_EQ(preview.size(), QSize(800, 800));
    // Pixel (42, 41) lies in cell (10, 10), which covers 40 to 43 both ways. The three samples use
    // different offsets within their cells, among them the left column and the bottom row.
    EXPECT_EQ(preview.pixel(4 * 10 + 2, 4 * 10 + 1), TileColor(1, 5));
    EXPECT_EQ(preview.pixel(4 * 50 + 3, 4 * 50 + 3), TileColor(0, 2));
    EXPECT_EQ(preview.pixel(4 * 9, 4 * 11 + 3), TileColor(1, 5));
}

// Rules that are allowed but can hardly be meant are named on stderr; the map is written and
// the exit code stays 0.
TEST_F(CommandLine, WarnsOfRulesThatCannotBeMeantAndStillWritesTheMap) {
    const QString rules = ToQString(dir / "rules.json");
    const struct {
        const char* name;
        const char* rules;
        // Each text is what follows the path of the rules file on its line. Entries are counted
        // from 1, so "entry 2" is the second in the list. In "empty slots" the third entry also
        // uses a nameless slot but is disabled, so no warning is expected for it.
        std::vector<std::string> warnings;  // in the order printed
    } cases[] = {
        {"sensible", kRules, {}},
        {"all disabled",
         R"({"sets": ["tw-flat.bmp"], "entries": [{"gradient": 0, "slot": 0, "row": 1, "enabled": false},
             {"gradient": 2, "slot": 0, "row": 3, "enabled": false}]})",
         {": every entry is disabled: every cell gets slot 0, row 0"}},
        {"empty slots",
         R"({"sets": ["tw-flat.bmp", "", "tw-steep.bmp"], "entries": [
             {"gradient": 0, "slot": 0, "row": 1, "enabled": true},
             {"gradient": 1, "slot": 1, "row": 3, "enabled": true},
             {"gradient": 2, "slot": 4, "row": 3, "enabled": false},
             {"gradient": 3, "slot": 5, "row": 0, "enabled": true}]})",
         {": entry 2 uses slot 1, which names no texture set: its cells get an empty tile",
          ": entry 4 uses slot 5, which names no texture set: its cells get an empty tile"}},
        // A misspelt set: the map is made, and the game would refuse it.
        {"a set found nowhere",
         R"({"sets": ["tw-flat.bmp", "raod.bmp"], "entries": [
             {"gradient": 0, "slot": 0, "row": 1, "enabled": true},
             {"gradient": 1, "slot": 1, "row": 3, "enabled": true}]})",
         {": raod.bmp: texture set of slot 1 is in none of " +
          (std::filesystem::path(BRASSVOLT_PROGRAM_DIR) / "textures").string() + ", " +
          (dir / "textures").string() + ", " + dir.Path().string()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir / "rules.json", c.rules);
        // Without this, the map of the previous case would satisfy the check below even if this
        // run wrote nothing.
        std::filesystem::remove(dir / "out.tmp");
        const ProgramRun run = Tilewright({"--heightmap", ToQString(dir / "in.hmp"), "--rules",
                                           rules, "--export", ToQString(dir / "out.tmp")});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(std::filesystem::is_regular_file(dir / "out.tmp"));
        std::string expected;
        for (const std::string& warning : c.warnings) {
            expected += "tilewright: warning: " + (dir / "rules.json").string() + warning + "\n";
        }
        // The whole of stderr is compared, so an extra, missing or reordered warning fails. For
        // "sensible" it has to be empty.
        EXPECT_EQ(run.err, expected);
    }
}

// The help goes to stdout with exit code 0. The last two words have no dashes because they are
// keys of the rules file, which the help has to explain too.
TEST_F(CommandLine, HelpListsEveryFlag) {
    const ProgramRun run = Tilewright({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* flag :
         {"--heightmap", "--rules", "--export", "--preview", "minHeight", "maxHeight"}) {
        EXPECT_NE(run.out.find(flag), std::string::npos) << flag;
    }
}

// Heights rising by one level every eight columns: cells inside the band get the banded
// entry's set, cells outside it the entry before.
TEST_F(CommandLine, HeightBandTexturesOnlyTheCellsInsideIt) {
    // Appended column by column, the order of the file. Letters run from 'A' in columns 0 to 7 up
    // to 'Y' (level 24) in columns 192 to 199.
    std::string bytes;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 200; ++y) bytes += static_cast<char>('A' + x / 8);
    WriteBytes(dir / "ramp.hmp", bytes);
    // Both entries have gradient 0 and so match any slope; only the band limits the second. Levels
    // 5 to 9 are columns 40 to 79.
    WriteBytes(dir / "band.json", R"({"sets": ["tw-flat.bmp", "tw-steep.bmp"],
      "entries": [{"gradient": 0, "slot": 0, "row": 2, "enabled": true},
                  {"gradient": 0, "slot": 1, "row": 5, "enabled": true,
                   "minHeight": 5, "maxHeight": 9}]})");
    const ProgramRun run =
        Tilewright({"--heightmap", ToQString(dir / "ramp.hmp"), "--rules",
                    ToQString(dir / "band.json"), "--export", ToQString(dir / "out.tmp")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto state = std::make_unique<EditorState>();
    std::string error;
    ASSERT_TRUE(ImportTextureMap(*state, dir / "out.tmp", error)) << error;
    // One row is enough, since the heights depend on x alone.
    for (int x = 0; x < 200; ++x) {
        const int height = x / 8;
        const TextureCell expected =
            height >= 5 && height <= 9 ? TextureCell{1, 5} : TextureCell{0, 2};
        // ASSERT stops at the first wrong column instead of reporting up to 200 of them.
        ASSERT_EQ(state->TMap(x, 100), expected) << "x = " << x;
    }
}

// One command line that has to be refused; message need only occur somewhere in stderr.
struct Failure {
    const char* name;
    QStringList arguments;  // "@" stands for the test folder
    int exitCode;
    const char* message;
    // gtest finds this by argument-dependent lookup and prints the case's name for the parameter.
    friend void PrintTo(const Failure& c, std::ostream* os) { *os << c.name; }
};

// The SetUp files come from the fixture, GetParam() from the parameter interface.
class CommandLineFailure : public CommandLine, public ::testing::WithParamInterface<Failure> {};

TEST_P(CommandLineFailure, WritesNothingAndSaysWhy) {
    // Every byte is a valid level, so only the length can be at fault.
    WriteBytes(dir / "short.hmp", std::string(999, 'B'));
    WriteBytes(dir / "empty.json", R"({"sets": ["tw-flat.bmp"], "entries": []})");
    WriteBytes(
        dir / "bad.json",
        R"({"sets": [], "entries": [{"gradient": 40, "slot": 0, "row": 0, "enabled": true}]})");
    // No entry uses slot 2, yet the case with --preview expects a refusal, where a set found
    // nowhere is only a warning when the map alone is written.
    WriteBytes(
        dir / "missing.json",
        R"({"sets": ["", "", "tw-absent.bmp"], "entries": [{"gradient": 0, "slot": 0, "row": 0, "enabled": true}]})");
    QStringList arguments;
    // Taken by value because replace() edits the string in place; "@/in.hmp" becomes the test
    // folder followed by "/in.hmp".
    for (QString a : GetParam().arguments) arguments << a.replace('@', ToQString(dir.Path()));
    const ProgramRun run = Tilewright(arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err;
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    // Both outputs are checked in each case. With the preview's set missing, the map must not be
    // left behind on its own either.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.tmp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out.png"));
}

// Exit code 2 stands for a wrong command line, 1 for input that was refused. The closing lambda
// turns each name into the test's suffix, so names have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineFailure,
    ::testing::Values(
        Failure{"NoRules",
                {"--heightmap", "@/in.hmp", "--export", "@/out.tmp"},
                2,
                "--rules is required"},
        Failure{"UnknownOption", {"--heightmap", "@/in.hmp", "--colour"}, 2, "colour"},
        Failure{
            "StrayArgument",
            {"--heightmap", "@/in.hmp", "--rules", "@/rules.json", "--export", "@/out.tmp", "x"},
            2,
            "unexpected argument 'x'"},
        Failure{"RuleOutOfRange",
                {"--heightmap", "@/in.hmp", "--rules", "@/bad.json", "--export", "@/out.tmp"},
                1,
                "bad.json: entry 1: \"gradient\" is 40, outside 0 to 27"},
        Failure{"NoEntries",
                {"--heightmap", "@/in.hmp", "--rules", "@/empty.json", "--export", "@/out.tmp"},
                1,
                "no gradient-texture lookup entries"},
        Failure{"ShortHeightMap",
                {"--heightmap", "@/short.hmp", "--rules", "@/rules.json", "--export", "@/out.tmp"},
                1,
                "after 999 of 40000"},
        Failure{"MissingHeightMap",
                {"--heightmap", "@/none.hmp", "--rules", "@/rules.json", "--export", "@/out.tmp"},
                1,
                "none.hmp"},
        Failure{"PreviewSetMissing",
                {"--heightmap", "@/in.hmp", "--rules", "@/missing.json", "--export", "@/out.tmp",
                 "--preview", "@/out.png"},
                1,
                "tw-absent.bmp: texture set of slot 2"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
