// The command line, run as the real program: its light maps are the reference loop's bytes,
// its preview shows the corner colours, and bad arguments or files end with the right exit
// code, a message naming the file, and no output.

#include "LightMap/Engine/LightSetFile.h"
#include "LightMap/Engine/LightingEngine.h"
#include "testing/TempDir.h"

#include "Formats/HeightMapFile.h"
#include "Formats/LightMapFile.h"
#include "Platform/ToolUi/PathText.h"

#include <QImage>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace LightMap {

namespace {

using Platform::ToolUi::ToQString;

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the program to its end, waiting at most two minutes, and then collects both streams. A
// timeout fails the test but still returns, so the caller's own checks run too.
ProgramRun Glowsmith(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(BRASSVOLT_PROGRAM_DIR "/glowsmith"), arguments);
    EXPECT_TRUE(process.waitForFinished(120000)) << "glowsmith did not finish";
    // QProcess gives a meaningful exit code only after a normal exit. A crash becomes -1, which
    // matches none of the codes 0, 1 and 2 that the tests expect.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

// The ambient #140A1E is 20, 10, 30 and is written out again in Expected, so the two must change
// together. Among the lights are one of range 0, one of range 999 in a corner of the map, and two
// whose start and end colours are equal.
const char* kLights = R"({"ambient": "#140A1E", "lights": [
  {"x": 20, "y": 30, "z": 12, "range": 90, "start": "#FF0000", "end": "#200000"},
  {"x": 100, "y": 100, "z": 40, "range": 150, "start": "#00FF80", "end": "#000000"},
  {"x": 0, "y": 199, "z": 0, "range": 999, "start": "#101010", "end": "#FFFFFF"},
  {"x": 150, "y": 40, "z": 5, "range": 0, "start": "#FFFFFF", "end": "#FFFFFF"},
  {"x": 170, "y": 170, "z": 30, "range": 60, "start": "#0000FF", "end": "#0000FF"}]})";

class GlowsmithCommand : public ::testing::Test {
protected:
    // The seed is fixed, so each test starts from the same map: one byte per cell, 'A' plus a
    // level from 0 to 26.
    void SetUp() override {
        std::mt19937 random(5);
        std::uniform_int_distribution<int> level(0, 26);
        std::string bytes;
        for (int i = 0; i < Formats::kCellCount; ++i)
            bytes += static_cast<char>('A' + level(random));
        Testing::WriteBytes(heightMap, bytes);
        Testing::WriteBytes(lights, kLights);
    }

    // What the straightforward loop makes of the same files.
    std::string Expected(CompileVersion version) {
        // Reads the same two files the program is given and runs the single-threaded reference
        // method on them in this process. The ambient colour comes from the constants below and
        // not from the file, so the result holds for kLights and not for a test that writes lights
        // with another ambient.
        LightingEngine engine;
        engine.SetOptions({LightingMethod::Reference, 1});
        Formats::HeightLevels levels{};
        const Base::Status read = Formats::ReadHeightMap(heightMap, levels);
        EXPECT_TRUE(read) << read.text;
        for (int x = 0; x < Formats::kMapSize; ++x) {
            for (int y = 0; y < Formats::kMapSize; ++y) {
                engine.HMap.Set(x, y, levels[Formats::CellIndex(x, y)]);
            }
        }
        const Base::Result<LightSet> set = ReadLightSet(lights);
        EXPECT_TRUE(set) << set.status().text;
        // A failed result holds no set to read. The empty string then differs from any light map
        // with lines in it, so the caller's comparison fails as well.
        if (!set) return {};
        return Formats::EncodeLightMap(
            engine.ComputeLightMap(version, {0x14, 0x0A, 0x1E}, set->lights));
    }

    // Members are built in the order they are declared, so dir has to stand before the paths made
    // from it.
    Testing::TempDir dir;
    std::filesystem::path heightMap = dir / "in.hmp";
    std::filesystem::path lights = dir / "lights.json";
    std::filesystem::path out = dir / "out.lmp";
};

TEST_F(GlowsmithCommand, VersionTwoWritesTheReferenceLoopsBytes) {
    const ProgramRun run = Glowsmith({"--heightmap", ToQString(heightMap), "--lights",
                                      ToQString(lights), "--v2", "--out", ToQString(out)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string written = Testing::ReadBytes(out);
    // A failed size check prints two numbers. The bytes are compared inside EXPECT_TRUE, so that a
    // difference does not print both whole files.
    EXPECT_EQ(written.size(), Expected(CompileVersion::V2).size());
    EXPECT_TRUE(written == Expected(CompileVersion::V2));
}

TEST_F(GlowsmithCommand, VersionOneWritesTheReferenceLoopsBytesAndItsPreview) {
    const auto preview = dir / "preview.png";
    const ProgramRun run =
        Glowsmith({"--heightmap", ToQString(heightMap), "--lights", ToQString(lights), "--v1",
                   "--out", ToQString(out), "--preview", ToQString(preview)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string expected = Expected(CompileVersion::V1);
    EXPECT_TRUE(Testing::ReadBytes(out) == expected);

    const QImage picture(ToQString(preview));
    // Two pixels per cell each way: 200 cells make 400 pixels. Fatal, because the loops below read
    // pixels up to (399, 399).
    ASSERT_EQ(picture.size(), QSize(400, 400));
    std::vector<std::int32_t> colours;
    ASSERT_TRUE(Formats::ReadLightMap(out, Formats::LightMapLayout::FourCorner, colours));
    for (int x : {0, 10, 57, 199}) {
        for (int y : {0, 15, 120, 199}) {
            for (int k = 0; k < 4; ++k) {
                // Corner k lies in column k % 2 and row k / 2 of its cell: corner 3 of cell (57,
                // 120) is pixel (115, 241).
                const std::int32_t c = colours[Formats::LightMapLineIndex(
                    Formats::LightMapLayout::FourCorner, x, y, k)];
                // Red sits in the lowest byte of a packed colour, so 0x0000FF is pure red, while
                // qRgb takes red as its first argument.
                EXPECT_EQ(picture.pixel(2 * x + k % 2, 2 * y + k / 2),
                          qRgb(c & 255, (c >> 8) & 255, (c >> 16) & 255))
                    << x << "," << y << " corner " << k;
            }
        }
    }
}

TEST_F(GlowsmithCommand, RedAmbientWithoutLightsWritesFF) {
    Testing::WriteBytes(lights, R"({"ambient": "#FF0000", "lights": []})");
    const ProgramRun run = Glowsmith({"--heightmap", ToQString(heightMap), "--lights",
                                      ToQString(lights), "--v2", "--out", ToQString(out)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string expected;
    // 200 x 200 cells with six vertices each make 240000 lines. Pure red packs to 0xFF, written
    // without leading zeros and ended by CR LF. With no lights, the random heights do not matter.
    for (int i = 0; i < 240000; ++i) expected += "FF\r\n";
    EXPECT_TRUE(Testing::ReadBytes(out) == expected);
}

TEST_F(GlowsmithCommand, UsageErrorsExitTwoAndWriteNothing) {
    const QString h = ToQString(heightMap), l = ToQString(lights), o = ToQString(out);
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"--heightmap", h, "--lights", l, "--out", o}, "exactly one of --v1 and --v2"},
        {{"--heightmap", h, "--lights", l, "--v1", "--v2", "--out", o},
         "exactly one of --v1 and --v2"},
        {{"--heightmap", h, "--lights", l, "--v1"}, "--out is required"},
        {{"--lights", l, "--v1", "--out", o}, "--heightmap is required"},
        {{"--heightmap", h, "--lights", l, "--v1", "--out", o, "extra"},
         "unexpected argument 'extra'"},
        {{"--heightmap", h, "--lights", l, "--v3", "--out", o}, "v3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ProgramRun run = Glowsmith(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // The rows share this path, so a file left by one row would fail the later ones too.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

TEST_F(GlowsmithCommand, BadFilesExitOneNamingTheFileAndWriteNothing) {
    const auto badLights = dir / "bad.json";
    Testing::WriteBytes(badLights, R"({"ambient": "#000000", "lights": [{"x": 1}]})");
    const auto missing = dir / "missing.hmp";
    // The parent folder is never created, so the file cannot be opened for writing. This one path
    // is both the name the message must carry and the output that must not appear.
    const auto unwritable = dir / "no-such-folder" / "out.lmp";
    const struct {
        QStringList arguments;
        std::filesystem::path named;
        std::filesystem::path output;
    } cases[] = {
        {{"--heightmap", ToQString(missing), "--lights", ToQString(lights), "--v2", "--out",
          ToQString(out)},
         missing,
         out},
        {{"--heightmap", ToQString(heightMap), "--lights", ToQString(badLights), "--v2", "--out",
          ToQString(out)},
         badLights,
         out},
        {{"--heightmap", ToQString(heightMap), "--lights", ToQString(lights), "--v1", "--out",
          ToQString(unwritable)},
         unwritable,
         unwritable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named.string());
        const ProgramRun run = Glowsmith(c.arguments);
        EXPECT_EQ(run.exitCode, 1);
        // The path must follow the program's name directly, spelled as it was given.
        EXPECT_NE(run.err.find("glowsmith: " + c.named.string()), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(c.output));
    }
}

TEST(GlowsmithHelp, ListsEveryFlag) {
    const ProgramRun run = Glowsmith({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* flag : {"--heightmap", "--lights", "--v1", "--v2", "--out", "--preview"}) {
        EXPECT_NE(run.out.find(flag), std::string::npos) << flag;
    }
    // What it says of a short height map is what the command does with one.
    // (--help wraps its lines, so the words are looked for one line at a time.)
    EXPECT_NE(run.out.find("one shorter than the"), std::string::npos) << run.out;
    // A new wrapping of the help that splits one of these phrases over two lines fails here, even
    // if the words stay the same.
    EXPECT_NE(run.out.find("whole map is refused."), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("stay at height 0"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace LightMap
