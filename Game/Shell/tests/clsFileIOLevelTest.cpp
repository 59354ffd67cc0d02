// Loading a level from a real archive into the terrain model, and every way it can fail.
#include <gtest/gtest.h>

#include "Game/Graphics/clsGraphics.h"
#include "testing/SampleLevel.h"
#include "Game/Shell/tests/SharedEnginesFixture.h"
#include "Game/Shell/ModMain.h"
#include "Game/Shell/clsFileIO.h"
#include "testing/ZipFixtures.h"

namespace {

namespace fs = std::filesystem;
using Game::Graphics::RenderOption;

class FileIOLevelTest : public Game::Shell::Tests::SharedEnginesFixture {
protected:
    void SetUp() override {
        SharedEnginesFixture::SetUp();
        NewGraphics(640, 480);
    }
    // levels/<name>.dat holding the sample level's three members (and an object map).
    void PackLevel(const std::string& name) {
        Game::Shell::Tests::PackLevelArchive(Program("levels/" + name + ".dat"),
                                    Game::Shell::Tests::WriteSampleLevelFiles(Program("work"), name));
    }
    bool LoadOnly(Game::Shell::clsFileIO& io) {
        EXPECT_TRUE(io.Initialise());
        return io.LoadCurrentLevel();
    }
    std::vector<std::string> TempFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(program_ / "temp")) {
            names.push_back(e.path().filename().string());
        }
        return names;
    }
public:
    using Game::Shell::Tests::GameTest::Program;
    // Replaces member `member` of levels/hill.dat by `content`.
    void ReplaceMember(const std::string& member, const std::string& content) {
        const fs::path work = Program("work");
        Testing::WriteBytes(work / member, content);
        fs::remove(Program("levels/hill.dat"));
        Game::Shell::Tests::PackLevelArchive(Program("levels/hill.dat"),
                                    {work / "hill.hmp", work / "hill.lmp", work / "hill.tmp"});
    }
};

TEST_F(FileIOLevelTest, LoadsEveryCellAndLeavesNothingInTemp) {
    PackLevel("hill");
    Testing::WriteBytes(Program("temp/other.hmp"), "kept");
    Game::Shell::clsFileIO io;
    ASSERT_TRUE(LoadOnly(io)) << io.LastError();
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{57, 123}, std::pair{199, 199}}) {
        const int level = Testing::SampleLevelAt(x, y);
        EXPECT_EQ(Graphics().CheckHeight(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)),
                  static_cast<float>(3 * level));
        EXPECT_EQ(Graphics().GetTileTexture(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0),
                  level > 13 ? 1 : 0);
        EXPECT_EQ(Graphics().GetTileTexture(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 1),
                  level % 8);
        // Vertex v's colour comes from line v of the cell, passed straight through.
        const int shade = 40 + (x + y + 5) % 160;
        const auto c = Graphics().GetVertexColor(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 5);
        EXPECT_EQ(c.red, (1.0f / 255.0f) * static_cast<float>(shade));
        EXPECT_EQ(c.blue, (1.0f / 255.0f) * static_cast<float>(200 - shade / 4));
    }
    EXPECT_EQ(Graphics().GetTextureSet(0), "grass.bmp");
    EXPECT_EQ(Graphics().GetTextureSet(1), "rock.bmp");
    EXPECT_EQ(TempFiles(), std::vector<std::string>{"other.hmp"});
    EXPECT_TRUE(ErrorLogs().empty());
}

TEST_F(FileIOLevelTest, HeightScalesWithTheDisplayWidth) {
    struct Case { int width; float z; };
    for (const Case c : {Case{640, 75.0f}, Case{800, 100.0f}, Case{1024, 150.0f}, Case{720, -1.0f}}) {
        SCOPED_TRACE(c.width);
        Graphics().SetOptions(RenderOption::kWidth, c.width);
        Graphics().AlterHeight(-1.0f, 0, 0);
        Testing::WriteBytes(Program("z.hmp"), "Z" + std::string(39999, 'A'));
        Game::Shell::clsFileIO io;
        EXPECT_TRUE(io.LoadHeightMap(Program("z.hmp").string()));
        EXPECT_EQ(Graphics().CheckHeight(0, 0), c.z);
    }
}

TEST_F(FileIOLevelTest, ShortFilesFailAfterStoringWhatTheyHeld) {
    Game::Shell::clsFileIO io;
    Testing::WriteBytes(Program("short.hmp"), std::string(39999, 'B'));
    EXPECT_FALSE(io.LoadHeightMap(Program("short.hmp").string()));
    EXPECT_EQ(Graphics().CheckHeight(199, 198), 3.0f);
    EXPECT_EQ(Graphics().CheckHeight(199, 199), 0.0f);

    // The four-corner layout runs out of lines.
    std::string corners;
    for (int i = 0; i < 160000; ++i) corners += "FF8000\r\n";
    Testing::WriteBytes(Program("four.lmp"), corners);
    EXPECT_FALSE(io.LoadLightMap(Program("four.lmp").string()));
    // Red is the low byte.
    const auto c = Graphics().GetVertexColor(0, 0, 0);
    EXPECT_EQ(c.red, 0.0f);
    EXPECT_EQ(c.green, (1.0f / 255.0f) * 128.0f);
    EXPECT_EQ(c.blue, 1.0f);

    const auto logs = ErrorLogs();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_NE(logs[0].find("CFileIO::LoadHeightMap"), std::string::npos);
    EXPECT_NE(logs[1].find("CFileIO::LoadLightMap"), std::string::npos);
    EXPECT_NE(logs[1].find("four.lmp"), std::string::npos);
}

TEST_F(FileIOLevelTest, TextureCodesOutsideTheTablesArePassedOn) {
    std::string text = "a.bmp|b.bmp|||||ZA";
    for (int i = 1; i < 40000; ++i) text += "AH";
    Testing::WriteBytes(Program("codes.tmp"), text);
    Game::Shell::clsFileIO io;
    ASSERT_TRUE(io.LoadTextureMap(Program("codes.tmp").string()));
    EXPECT_EQ(Graphics().GetTileTexture(0, 0, 0), 25);
    EXPECT_EQ(Graphics().GetTileTexture(0, 1, 1), 7);
    EXPECT_EQ(Graphics().GetTextureSet(1), "b.bmp");
}

TEST_F(FileIOLevelTest, ATextureMapWithoutBarsKeepsTheSlotNames) {
    Graphics().SetTextureSet(0, "old.bmp");
    std::string text;
    for (int i = 0; i < 40000; ++i) text += "CD";
    Testing::WriteBytes(Program("nobar.tmp"), text);
    Game::Shell::clsFileIO io;
    ASSERT_TRUE(io.LoadTextureMap(Program("nobar.tmp").string()));
    EXPECT_EQ(Graphics().GetTextureSet(0), "old.bmp");
    EXPECT_EQ(Graphics().GetTileTexture(10, 10, 0), 2);
    EXPECT_EQ(Graphics().GetTileTexture(10, 10, 1), 3);
}

struct Broken {
    const char* what;
    std::function<void(FileIOLevelTest&)> breakIt;
    std::vector<const char*> chain;
};

TEST_F(FileIOLevelTest, BrokenLevelsFailWithTheirLogChainAndKeepTheUnpackedFiles) {
    const std::vector<Broken> cases = {
        {"not an archive", [](FileIOLevelTest& t) { Testing::WriteBytes(t.Program("levels/hill.dat"), "PK garbage"); },
         {"CFileIO::LoadCurrentLevel"}},
        {"hostile member name",
         [](FileIOLevelTest& t) {
             Testing::MakeZip(t.Program("levels/hill.dat"), {{"../hill.hmp", "A"}});
         },
         {"CFileIO::LoadCurrentLevel"}},
        {"missing light map",
         [](FileIOLevelTest& t) {
             t.ReplaceMember("hill.hmp", std::string(40000, 'A'));
             fs::remove(t.Program("levels/hill.dat"));
             Game::Shell::Tests::PackLevelArchive(t.Program("levels/hill.dat"),
                                         {t.Program("work/hill.hmp"), t.Program("work/hill.tmp")});
         },
         {"CFileIO::LoadLightMap", "CFileIO::LoadCurrentLevel"}},
        {"short height map", [](FileIOLevelTest& t) { t.ReplaceMember("hill.hmp", "AAAA"); },
         {"CFileIO::LoadHeightMap", "CFileIO::LoadCurrentLevel"}},
        {"short texture map",
         [](FileIOLevelTest& t) { t.ReplaceMember("hill.tmp", "a.bmp||||||" + std::string(7999, 'A')); },
         {"CFileIO::LoadTextureMap", "CFileIO::LoadCurrentLevel"}},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Program("levels"));
        fs::remove_all(Program("temp"));
        fs::create_directories(Program("levels"));
        fs::create_directories(Program("temp"));
        const std::size_t logsBefore = ErrorLogs().size();
        PackLevel("hill");
        c.breakIt(*this);
        Game::Shell::clsFileIO io;
        EXPECT_FALSE(LoadOnly(io));
        EXPECT_FALSE(io.LastError().empty());
        const std::vector<const char*>& chain = c.chain;
        const auto logs = ErrorLogs();
        ASSERT_EQ(logs.size(), logsBefore + chain.size());
        for (std::size_t i = 0; i < chain.size(); ++i) {
            const std::string& log = logs[logsBefore + i];
            EXPECT_NE(log.find(std::string("Procedure: ") + chain[i]), std::string::npos) << log;
        }
        // Nothing escapes the temporary folder.
        EXPECT_FALSE(fs::exists(Program("hill.hmp")));
        if (std::string(c.what) == "short height map") {
            EXPECT_TRUE(fs::exists(Program("temp/hill.lmp")));
        }
    }
}

}  // namespace
