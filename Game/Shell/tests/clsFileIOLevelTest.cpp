// Loading a level from a real archive into the terrain model, and every way it can fail.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>

#include "Game/Graphics/clsGraphics.h"
#include "Formats/MapGrid.h"
#include "testing/SampleLevel.h"
#include "Game/Shell/tests/SharedEnginesFixture.h"
#include "Game/Shell/ModMain.h"
#include "Game/Core/GameError.h"
#include "Game/Shell/clsFileIO.h"
#include "Game/Shell/UnpackFolder.h"
#include "Platform/Settings/SettingsStore.h"
#include "testing/ZipFixtures.h"
#include "testing/FolderSnapshot.h"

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
        Game::Shell::Tests::PackLevelArchive(
            Program("levels/" + name + ".dat"),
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
        Game::Shell::Tests::PackLevelArchive(
            Program("levels/hill.dat"), {work / "hill.hmp", work / "hill.lmp", work / "hill.tmp"});
    }
};

TEST_F(FileIOLevelTest, LoadsEveryCellAndLeavesNothingInTemp) {
    // Beside its own members the archive holds one named after another level.
    const fs::path work = Program("work");
    auto files = Game::Shell::Tests::WriteSampleLevelFiles(work, "hill");
    Testing::WriteBytes(work / "other.hmp", std::string(40000, 'C'));
    files.push_back(work / "other.hmp");
    Game::Shell::Tests::PackLevelArchive(Program("levels/hill.dat"), files);
    Game::Shell::clsFileIO io;
    ASSERT_TRUE(LoadOnly(io)) << io.LastError();
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{57, 123}, std::pair{199, 199}}) {
        const int level = Testing::SampleLevelAt(x, y);
        EXPECT_EQ(
            Graphics().CheckHeight(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)),
            static_cast<float>(3 * level));
        EXPECT_EQ(Graphics().GetTileTexture(static_cast<std::int16_t>(x),
                                            static_cast<std::int16_t>(y), 0),
                  level > 13 ? 1 : 0);
        EXPECT_EQ(Graphics().GetTileTexture(static_cast<std::int16_t>(x),
                                            static_cast<std::int16_t>(y), 1),
                  level % 8);
        // Vertex v's colour comes from line v of the cell, passed straight through.
        const int shade = 40 + (x + y + 5) % 160;
        const auto c = Graphics().GetVertexColor(static_cast<std::int16_t>(x),
                                                 static_cast<std::int16_t>(y), 5);
        EXPECT_EQ(c.red, (1.0f / 255.0f) * static_cast<float>(shade));
        EXPECT_EQ(c.blue, (1.0f / 255.0f) * static_cast<float>(200 - shade / 4));
    }
    EXPECT_EQ(Graphics().GetTextureSet(0), "grass.bmp");
    EXPECT_EQ(Graphics().GetTextureSet(1), "rock.bmp");
    EXPECT_EQ(TempFiles(), std::vector<std::string>{});
    EXPECT_TRUE(ErrorLogs().empty());
}

// An archive copied from a system that spells the extension in capitals, or written by zip
// to a pipe (sizes in data descriptors, none in the local headers), loads like any.
TEST_F(FileIOLevelTest, ArchivesOfAnySpellingAndFromZipToAPipeLoad) {
    struct Row {
        const char* file;
        bool zipToAPipe;  // else the game's own packer
    };
    for (const Row row : {Row{"Deepcut.DAT", false}, Row{"Deepcut.Dat", false},
                          Row{"Deepcut.dat", true}, Row{"Deepcut.DAT", true}}) {
        SCOPED_TRACE(std::string(row.file) + (row.zipToAPipe ? ", zip to a pipe" : ""));
        fs::remove_all(Program("levels"));
        fs::remove_all(Program("work"));
        fs::create_directories(Program("levels"));
        const auto files = Game::Shell::Tests::WriteSampleLevelFiles(Program("work"), "Deepcut");
        const fs::path archive = Program(std::string("levels/") + row.file);
        if (row.zipToAPipe) {
            const std::string command = "cd '" + Program("work").string() +
                                        "' && zip -q - Deepcut.hmp Deepcut.lmp Deepcut.tmp "
                                        "Deepcut.omp | cat > '" +
                                        archive.string() + "'";
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
        } else {
            Game::Shell::Tests::PackLevelArchive(archive, files);
        }
        Graphics().SetTextureSet(1, "");
        Graphics().AlterHeight(-1.0f, 199, 199);
        Game::Shell::clsFileIO io;
        ASSERT_TRUE(io.Initialise());
        std::int16_t entry = 1;
        EXPECT_EQ(io.QueryLevelList(entry), "Deepcut");
        ASSERT_TRUE(io.LoadCurrentLevel()) << io.LastError();
        EXPECT_EQ(Graphics().GetTextureSet(1), "rock.bmp");
        EXPECT_EQ(Graphics().CheckHeight(199, 199),
                  static_cast<float>(3 * Testing::SampleLevelAt(199, 199)));
        EXPECT_EQ(TempFiles(), std::vector<std::string>{});
        EXPECT_TRUE(ErrorLogs().empty());
    }
}

// temp/ is not the game's alone: whatever a user or another program put there (a file, a
// file named like a level's member, a folder, a link and what it leads to, another game's
// folder) is left as it was at the start and at every load, passed or failed. Only the
// folder a game that is no longer running left goes.
TEST_F(FileIOLevelTest, OnlyAKilledGamesOwnFolderGoesFromTemp) {
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    const std::string deadFolder = "brassvolt-" + std::to_string(gone) + "-0123abcd";
    const std::string liveFolder = "brassvolt-" + std::to_string(getppid()) + "-0123abcd";
    Testing::TempDir outside;
    Testing::WriteBytes(outside / "precious.txt", "precious");
    struct Planted {
        std::string name;
        std::function<void(const fs::path&)> plant;
    };
    auto file = [](std::string text) {
        return [text](const fs::path& p) { Testing::WriteBytes(p, text); };
    };
    auto folderWith = [](std::string text) {
        return [text](const fs::path& p) {
            fs::create_directories(p);
            Testing::WriteBytes(p / "hill.hmp", text);
        };
    };
    const std::vector<Planted> planted = {
        {"notes.txt", file("the user's notes")},
        {"hill.hmp", file("not the game's")},
        {".hill.lmp.42.part", file("partial")},
        {"folder", folderWith("inside")},
        {"link.hmp", [&](const fs::path& p) { fs::create_symlink(outside / "precious.txt", p); }},
        // A running game's folder.
        {liveFolder, folderWith("running")},
        // Near the pattern, or the pattern as a file or a link: none of them a game's folder.
        {deadFolder + "0", folderWith("x")},
        {"brassvolt-x-0123abcd", folderWith("x")},
        {"brassvolt-" + std::to_string(gone) + "-0123abcE", folderWith("x")},
        {"brassvolt-" + std::to_string(gone) + "-0123abce", file("a file")},
        {"brassvolt-" + std::to_string(gone) + "-0123abcf",
         [&](const fs::path& p) { fs::create_directory_symlink(outside.Path(), p); }},
    };
    // Everything under temp/ by name, with file contents and link targets.
    auto snapshot = [&] { return Testing::FolderSnapshot(Program("temp")); };
    PackLevel("hill");
    for (const Planted& p : planted) p.plant(Program("temp") / p.name);
    ASSERT_FALSE(HasFatalFailure());
    const auto before = snapshot();
    fs::create_directories(Program("temp") / deadFolder);
    Testing::WriteBytes(Program("temp") / deadFolder / "hill.hmp", "killed mid-load");

    Game::Shell::clsFileIO io;
    ASSERT_TRUE(io.Initialise());
    EXPECT_FALSE(fs::exists(Program("temp") / deadFolder)) << "a killed game's folder stays";
    EXPECT_EQ(snapshot(), before) << "at the start";
    ASSERT_TRUE(io.LoadCurrentLevel()) << io.LastError();
    EXPECT_EQ(snapshot(), before) << "after a load";
    ReplaceMember("hill.hmp", "AAAA");
    EXPECT_FALSE(io.LoadCurrentLevel());
    // The failed load's members stay in the game's own folder, until the next load or its end.
    EXPECT_TRUE(fs::exists(Game::Shell::UnpackFolder() / "hill.lmp"));
    EXPECT_EQ(Game::Shell::UnpackFolderOwner(Game::Shell::UnpackFolder().filename().string()),
              static_cast<long>(getpid()));
    Game::Shell::RemoveUnpackFolder();
    EXPECT_EQ(snapshot(), before) << "after a failed load";
    EXPECT_EQ(Testing::ReadBytes(outside / "precious.txt"), "precious");
}

// A temp/ that is a link is never followed: nothing is unpacked through it, nothing it leads
// to is removed, and the load fails saying why.
TEST_F(FileIOLevelTest, ATempFolderThatIsALinkFailsTheLoadAndIsNotFollowed) {
    Testing::TempDir elsewhere;
    Testing::WriteBytes(elsewhere / "hill.hmp", "the user's");
    Testing::WriteBytes(elsewhere / "notes.txt", "the user's notes");
    fs::create_directories(elsewhere /
                           ("brassvolt-" + std::to_string(getpid() + 100000) + "-0123abcd"));
    fs::remove_all(Program("temp"));
    fs::create_directory_symlink(elsewhere.Path(), Program("temp"));
    PackLevel("hill");
    const std::size_t logsBefore = ErrorLogs().size();
    Game::Shell::clsFileIO io;
    ASSERT_TRUE(io.Initialise());
    EXPECT_FALSE(io.LoadCurrentLevel());
    EXPECT_EQ(io.LastReason(), "the temp folder is a link; it must be a folder");
    const auto logs = ErrorLogs();
    ASSERT_EQ(logs.size(), logsBefore + 1);
    EXPECT_NE(logs.back().find("Procedure: CFileIO::LoadCurrentLevel"), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.Path()), fs::directory_iterator()), 3);
    EXPECT_EQ(Testing::ReadBytes(elsewhere / "hill.hmp"), "the user's");
    EXPECT_TRUE(fs::is_symlink(Program("temp")));
}

TEST_F(FileIOLevelTest, HeightScalesWithTheDisplayWidth) {
    struct Case {
        int width;
        float z;
    };
    for (const Case c :
         {Case{640, 75.0f}, Case{800, 100.0f}, Case{1024, 150.0f}, Case{720, -1.0f}}) {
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
    // One byte short, so the last cell alone goes without: its neighbour gets 'B', level 1 and
    // height 3, while (199, 199) stays at 0.
    Testing::WriteBytes(Program("short.hmp"), std::string(39999, 'B'));
    EXPECT_FALSE(io.LoadHeightMap(Program("short.hmp").string()));
    EXPECT_EQ(Graphics().CheckHeight(199, 198), 3.0f);
    EXPECT_EQ(Graphics().CheckHeight(199, 199), 0.0f);

    // The four-corner layout runs out of lines.
    std::string corners;
    // Four lines for each of 40000 cells, where the reader takes six, one per vertex. The lines
    // run out after 26666 full cells, long after cell (0, 0) was stored.
    for (int i = 0; i < 160000; ++i) corners += "FF8000\r\n";
    Testing::WriteBytes(Program("four.lmp"), corners);
    EXPECT_FALSE(io.LoadLightMap(Program("four.lmp").string()));
    // Red is the low byte.
    const auto c = Graphics().GetVertexColor(0, 0, 0);
    // In FF8000 the low byte 00 is red, the middle byte 80 (128) green and the high byte FF (255)
    // blue.
    EXPECT_EQ(c.red, 0.0f);
    EXPECT_EQ(c.green, (1.0f / 255.0f) * 128.0f);
    EXPECT_EQ(c.blue, 1.0f);

    // The entries come in the order of the two failed calls, height map first.
    const auto logs = ErrorLogs();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_NE(logs[0].find("CFileIO::LoadHeightMap"), std::string::npos);
    EXPECT_NE(logs[0].find("   {62}  Input past end of file\r\r\n"), std::string::npos);
    EXPECT_NE(logs[1].find("CFileIO::LoadLightMap"), std::string::npos);
    EXPECT_NE(logs[1].find("   {62}  Input past end of file\r\r\n"), std::string::npos);
    // Why it failed, file and all, is the caller's to show.
    EXPECT_NE(io.LastError().find("four.lmp"), std::string::npos);
}

// What each kind of file failure is logged as: the runtime's number and text, never a
// DirectX code.
TEST_F(FileIOLevelTest, EachFileFailureIsLoggedAsItsRuntimeError) {
    using Read = bool (Game::Shell::clsFileIO::*)(const std::string&);
    // `read` is the loader under test and `procedure` the name it must put in the log. `line` is
    // the complete error line expected there.
    struct Row {
        const char* what;
        Read read;
        const char* procedure;
        std::string file;     // under the program directory; "" is passed as it is
        std::string content;  // written to `file` unless empty
        const char* line;
    };
    std::string overflow;
    // The fourth line has nine hex digits and needs 33 bits. With 240000 lines, six for each cell,
    // the file has its full length, so the value is the cause and not an early end of file.
    for (int i = 0; i < 240000; ++i) overflow += i == 3 ? "1FFFFFFFF\r\n" : "FF\r\n";
    // A missing file gives 53 when its folder exists and 76 when the folder is missing too. In the
    // short texture map the six bars end the six texture names, and the four letters after them
    // cover just two cells at two letters each.
    const Row rows[] = {
        {"missing height map", &Game::Shell::clsFileIO::LoadHeightMap, "CFileIO::LoadHeightMap",
         "temp/none.hmp", "", "   {53}  File not found\r\r\n"},
        {"folder missing", &Game::Shell::clsFileIO::LoadLightMap, "CFileIO::LoadLightMap",
         "gone/none.lmp", "", "   {76}  Path not found\r\r\n"},
        {"a folder in its place", &Game::Shell::clsFileIO::LoadTextureMap,
         "CFileIO::LoadTextureMap", "temp", "", "   {75}  Path/File access error\r\r\n"},
        {"a folder in its place, read line by line", &Game::Shell::clsFileIO::LoadLightMap,
         "CFileIO::LoadLightMap", "levels", "", "   {75}  Path/File access error\r\r\n"},
        {"no name", &Game::Shell::clsFileIO::LoadHeightMap, "CFileIO::LoadHeightMap", "", "",
         "   {52}  Bad file name or number\r\r\n"},
        {"short height map", &Game::Shell::clsFileIO::LoadHeightMap, "CFileIO::LoadHeightMap",
         "s.hmp", "ABC", "   {62}  Input past end of file\r\r\n"},
        {"short texture map", &Game::Shell::clsFileIO::LoadTextureMap, "CFileIO::LoadTextureMap",
         "s.tmp", "a.bmp||||||AAAA", "   {62}  Input past end of file\r\r\n"},
        {"light map value past 32 bits", &Game::Shell::clsFileIO::LoadLightMap,
         "CFileIO::LoadLightMap", "o.lmp", overflow, "   {13}  Type mismatch\r\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // An empty name is kept empty; put under the program directory it would name a folder and
        // meet a different error.
        const std::string file = row.file.empty() ? "" : Program(row.file).string();
        if (!row.content.empty()) Testing::WriteBytes(file, row.content);
        // Entries pile up over the rows, so each row counts from here and looks at the newest.
        const std::size_t logsBefore = ErrorLogs().size();
        Game::Shell::clsFileIO io;
        EXPECT_FALSE((io.*row.read)(file));
        EXPECT_FALSE(io.LastError().empty());
        const auto logs = ErrorLogs();
        ASSERT_EQ(logs.size(), logsBefore + 1);
        const std::string& log = logs.back();
        EXPECT_NE(log.find(std::string("Procedure: ") + row.procedure + "\r\n"), std::string::npos);
        EXPECT_NE(log.find(row.line), std::string::npos) << log;
        // Shows that the runtime number was not taken for a DirectDraw code.
        EXPECT_NE(log.find("   {<NONE>}  Error number did no match a DirectDraw Error Code\r\r\n"),
                  std::string::npos)
            << log;
    }
}

// The first log entry that cannot be written ends the load there, and with it the game (the
// start-up routine's fatal error): no later entry is tried.
TEST_F(FileIOLevelTest, ALogThatCannotBeWrittenEndsTheLoadAtTheFirstEntry) {
    struct Row {
        const char* what;
        std::function<void(FileIOLevelTest&)> breakLog;
    };
    const std::vector<Row> rows = {
        {"no ErrorLog folder", [](FileIOLevelTest& t) { fs::remove_all(t.Program("ErrorLog")); }},
        {"a file in place of the folder",
         [](FileIOLevelTest& t) {
             fs::remove_all(t.Program("ErrorLog"));
             Testing::WriteBytes(t.Program("ErrorLog"), "");
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(Platform::Settings::SaveSetting("LastErrorLog", "0"));
        fs::remove_all(Program("ErrorLog"));
        fs::create_directories(Program("ErrorLog"));
        PackLevel("hill");
        ReplaceMember("hill.hmp", "AAAA");
        row.breakLog(*this);
        Game::Shell::clsFileIO io;
        ASSERT_TRUE(io.Initialise());
        EXPECT_THROW(io.LoadCurrentLevel(), Game::Core::GameError);
        // The counter is stored only once a log is written. (A link planted under the next
        // log's name is not a failure: the log takes the next number, see clsDX7ErrTest.)
        EXPECT_EQ(Platform::Settings::GetSetting("LastErrorLog", ""), "0");
    }
}

// A map is valid or not everywhere: the codes tilewright and glowsmith refuse fail the load
// too, logged as the type mismatch they are, with the cell and its code in the reason.
TEST_F(FileIOLevelTest, CodesTheToolsRefuseFailTheLoad) {
    using Read = bool (Game::Shell::clsFileIO::*)(const std::string&);
    std::string setZ = "a.bmp|b.bmp|||||ZA";
    std::string rowI = "a.bmp|b.bmp|||||AA";
    for (int i = 1; i < 40000; ++i) {
        setZ += "AH";
        rowI += i == 7 ? "AI" : "GH";
    }
    std::string lowHeight(40000, 'K');
    lowHeight[Formats::CellIndex(3, 4)] = '@';
    const struct {
        const char* file;
        std::string content;
        Read read;
        const char* procedure;
        const char* reason;
    } rows[] = {
        {"set.tmp", setZ, &Game::Shell::clsFileIO::LoadTextureMap, "CFileIO::LoadTextureMap",
         "cell (0, 0): texture set code 90 is not one of A to G"},
        {"row.tmp", rowI, &Game::Shell::clsFileIO::LoadTextureMap, "CFileIO::LoadTextureMap",
         "cell (0, 7): tile row code 73 is not one of A to H"},
        {"low.hmp", lowHeight, &Game::Shell::clsFileIO::LoadHeightMap, "CFileIO::LoadHeightMap",
         "cell (3, 4) holds code 64, below \"A\""},
        {"blanks.hmp", std::string(40000, ' '), &Game::Shell::clsFileIO::LoadHeightMap,
         "CFileIO::LoadHeightMap", "cell (0, 0) holds code 32 (a blank), below \"A\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        Testing::WriteBytes(Program(row.file), row.content);
        const std::size_t logsBefore = ErrorLogs().size();
        Game::Shell::clsFileIO io;
        EXPECT_FALSE((io.*row.read)(Program(row.file).string()));
        EXPECT_NE(io.LastError().find(row.reason), std::string::npos) << io.LastError();
        EXPECT_NE(io.LastReason().find("holds a value it may not"), std::string::npos)
            << io.LastReason();
        const auto logs = ErrorLogs();
        ASSERT_EQ(logs.size(), logsBefore + 1);
        EXPECT_NE(logs.back().find(std::string("Procedure: ") + row.procedure), std::string::npos);
        EXPECT_NE(logs.back().find("   {13}  Type mismatch\r\r\n"), std::string::npos)
            << logs.back();
    }
}

TEST_F(FileIOLevelTest, ATextureMapWithoutBarsKeepsTheSlotNames) {
    // Gives the slot a known name first, so that keeping it can be told from clearing it.
    Graphics().SetTextureSet(0, "old.bmp");
    std::string text;
    // With no bars the first letter already belongs to cell (0, 0). The 80000 letters fill the
    // map, with 'C' as code 2 for the first texture and 'D' as code 3 for the second.
    for (int i = 0; i < 40000; ++i) text += "CD";
    Testing::WriteBytes(Program("nobar.tmp"), text);
    Game::Shell::clsFileIO io;
    ASSERT_TRUE(io.LoadTextureMap(Program("nobar.tmp").string()));
    EXPECT_EQ(Graphics().GetTextureSet(0), "old.bmp");
    EXPECT_EQ(Graphics().GetTileTexture(10, 10, 0), 2);
    EXPECT_EQ(Graphics().GetTileTexture(10, 10, 1), 3);
}

// One way to damage a good level. `breakIt` runs after the level is packed, and `chain` lists the
// procedures in the order they log: the routine that failed first, then its caller.
struct Broken {
    const char* what;
    std::function<void(FileIOLevelTest&)> breakIt;
    std::vector<const char*> chain;
    // The error line of the chain's first entry; every later entry, from a routine that
    // only saw a step fail, carries number 0 and the reason the player is told.
    const char* firstError;
    // What the player is told.
    const char* reason;
};

TEST_F(FileIOLevelTest, BrokenLevelsFailWithTheirLogChainAndKeepTheUnpackedFiles) {
    const std::vector<Broken> cases = {
        {"not an archive",
         [](FileIOLevelTest& t) {
             Testing::WriteBytes(t.Program("levels/hill.dat"), "PK garbage");
         },
         {"CFileIO::LoadCurrentLevel"},
         "   {0}  the level archive was refused (not a level archive)\r\r\n",
         "the level archive was refused (not a level archive)"},
        {"hostile member name",
         [](FileIOLevelTest& t) {
             Testing::MakeZip(t.Program("levels/hill.dat"), {{"../hill.hmp", "A"}});
         },
         {"CFileIO::LoadCurrentLevel"},
         "   {0}  the level archive was refused (unsafe member name)\r\r\n",
         "the level archive was refused (unsafe member name)"},
        {"missing light map",
         [](FileIOLevelTest& t) {
             t.ReplaceMember("hill.hmp", std::string(40000, 'A'));
             fs::remove(t.Program("levels/hill.dat"));
             Game::Shell::Tests::PackLevelArchive(
                 t.Program("levels/hill.dat"),
                 {t.Program("work/hill.hmp"), t.Program("work/hill.tmp")});
         },
         {"CFileIO::LoadLightMap", "CFileIO::LoadCurrentLevel"},
         "   {53}  File not found\r\r\n",
         "the level archive holds no light map"},
        {"short height map",
         [](FileIOLevelTest& t) { t.ReplaceMember("hill.hmp", "AAAA"); },
         {"CFileIO::LoadHeightMap", "CFileIO::LoadCurrentLevel"},
         "   {62}  Input past end of file\r\r\n",
         "the height map is too short"},
        {"short texture map",
         [](FileIOLevelTest& t) {
             t.ReplaceMember("hill.tmp", "a.bmp||||||" + std::string(7999, 'A'));
         },
         {"CFileIO::LoadTextureMap", "CFileIO::LoadCurrentLevel"},
         "   {62}  Input past end of file\r\r\n",
         "the texture map is too short"},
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
        EXPECT_EQ(io.LastReason(), c.reason);
        const std::vector<const char*>& chain = c.chain;
        const auto logs = ErrorLogs();
        ASSERT_EQ(logs.size(), logsBefore + chain.size());
        for (std::size_t i = 0; i < chain.size(); ++i) {
            const std::string& log = logs[logsBefore + i];
            EXPECT_NE(log.find(std::string("Procedure: ") + chain[i]), std::string::npos) << log;
            // The entry of the routine that only saw a step fail gives that step's reason.
            const std::string reasonLine = std::string("   {0}  ") + c.reason + "\r\r\n";
            EXPECT_NE(log.find(i == 0 ? std::string(c.firstError) : reasonLine), std::string::npos)
                << log;
            EXPECT_EQ(log.find("completed successfully"), std::string::npos) << log;
        }
        // Nothing escapes the temporary folder.
        EXPECT_FALSE(fs::exists(Program("hill.hmp")));
        if (std::string(c.what) == "short height map") {
            EXPECT_TRUE(fs::exists(Game::Shell::UnpackFolder() / "hill.lmp"));
        }
    }
}

}  // namespace
