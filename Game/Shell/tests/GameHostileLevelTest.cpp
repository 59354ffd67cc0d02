// The game's row of the hostile-input table, played on the real binary from its menu: level
// archives that are empty, cut in half, random bytes, a hundred times too long (the whole
// archive, and one member), listed at start but gone when started, and a folder in place of
// the archive; then a good level with its temp/ folder missing, and read-only. One game runs
// every row in turn (it reads its level list once, at start). A failed start leaves its log
// chain and the menu; a level the format's rules accept plays. Either way nothing is written
// outside temp/, nothing stays in temp/, and the game quits through its menu with status 0.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "testing/BitmapFiles.h"
#include "Game/Shell/tests/GameBinaryHarness.h"
#include "testing/HostileInputs.h"
#include "Game/Shell/tests/LevelShot.h"
#include "Game/Shell/tests/MenuShot.h"
#include "Game/Shell/clsFileIO.h"

namespace {

namespace fs = std::filesystem;
using Game::Shell::Tests::ReadMenu;
using Testing::Hostile;
using namespace std::chrono_literals;

constexpr std::int32_t kWidth = 800;
constexpr std::int32_t kHeight = 600;

enum class TempFolder { Present, Missing, ReadOnly };

struct Row {
    std::string level;  // levels/<level>.dat
    TempFolder temp = TempFolder::Present;
    // The procedures of the log chain, innermost first; empty when the level plays.
    std::vector<std::string> chain;
    // What the chain's first entry says.
    std::vector<std::string> named;
};

const std::vector<std::string> kRefused = {"CFileIO::LoadCurrentLevel", "ModMain::LoadNewLevel"};
// A refused archive is a failure the unpacker reports, not a runtime error: the routines
// that log it only saw a step fail, so their entries carry the reason the menu shows, and no
// DirectX result.
std::vector<std::string> Reason(const std::string& text) {
    return {"   {0}  " + text + "\r\r\n", "   {<NONE>}  Error number did no match a DirectDraw"};
}
const std::vector<std::string> kNotAnArchive =
    Reason("the level archive was refused (not a level archive)");
const std::vector<std::string> kCannotOpen = Reason("the level archive cannot be opened");

// Every file under folder (temp/ and ErrorLog/ left out) by its size and a hash of its
// bytes; folders as "/".
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::end(it); ++it) {
        const std::string relative = fs::relative(it->path(), folder).string();
        if (relative == "temp" || relative == "ErrorLog") {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_directory()) {
            files[relative] = "/";
            continue;
        }
        const std::string bytes = Testing::ReadBytes(it->path());
        files[relative] =
            std::to_string(bytes.size()) + " " + std::to_string(std::hash<std::string>{}(bytes));
    }
    return files;
}

std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class GameHostileLevelTest : public Game::Shell::Tests::GameBinaryTest {
protected:
    // levels/<name>.dat: the sample level packed under its own member names, then made
    // hostile; the valid archive's bytes are the base of each form.
    void MakeLevel(const std::string& name, Hostile kind) {
        Game::Shell::Tests::PackLevelArchive(
            work_ / (name + ".dat"), Game::Shell::Tests::WriteSampleLevelFiles(work_ / name, name));
        const std::string valid = Testing::ReadBytes(work_ / (name + ".dat"));
        // A level listed at start and gone when started is there while the game lists it.
        if (kind == Hostile::Missing) {
            Testing::WriteBytes(Program("levels/" + name + ".dat"), valid);
        } else {
            Testing::MakeHostile(kind, valid, Program("levels/" + name + ".dat"));
        }
    }
    // levels/<name>.dat holding a height map a hundred times its 40000 bytes.
    void MakeLongMemberLevel(const std::string& name) {
        auto files = Game::Shell::Tests::WriteSampleLevelFiles(work_ / name, name);
        const std::string height = Testing::ReadBytes(files[0]);
        Testing::MakeHostile(Hostile::TooLong, height, files[0]);
        Game::Shell::Tests::PackLevelArchive(Program("levels/" + name + ".dat"), files);
    }
    // levels/<name>.dat whose texture map names, in slot 0, textures/<set> holding `bitmap`.
    void MakeTextureSetLevel(const std::string& name, const std::string& set,
                             const std::string& bitmap) {
        auto files = Game::Shell::Tests::WriteSampleLevelFiles(work_ / name, name);
        std::string texture = Testing::ReadBytes(files[2]);
        texture.replace(0, std::string("grass.bmp").size(), set);
        Testing::WriteBytes(files[2], texture);
        Testing::WriteBytes(Program("textures") / set, bitmap);
        Game::Shell::Tests::PackLevelArchive(Program("levels/" + name + ".dat"), files);
    }
    // The most memory the game has held so far, in KiB (0 when it cannot be read).
    long GamePeakKib() const {
        std::ifstream status("/proc/" + std::to_string(game_) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
        }
        return 0;
    }
    // The levels as the game lists them, by the game's own file engine.
    static std::vector<std::string> GameLevelList() {
        Game::Shell::clsFileIO io;
        std::vector<std::string> names;
        if (!io.Initialise()) return names;
        for (std::int16_t entry = 1; entry <= io.LevelCount(); ++entry) {
            std::int16_t at = entry;
            names.push_back(io.QueryLevelList(at));
        }
        return names;
    }

    bool Menu(const std::string& key, int page, int row) {
        return MenuTo(window_, kWidth, key, page, row);
    }
    QImage LevelRow() { return Game::Shell::Tests::MenuRow(Shot(window_), kWidth, 0); }
    // The level row's text for each level of the list, in the list's order, read by walking
    // the list once from its first level, one tap of Right a level.
    bool LearnLevelRows(std::size_t count) {
        levelRows_ = {LevelRow()};
        while (levelRows_.size() < count) {
            const QImage last = levelRows_.back();
            QImage next;
            if (!TapUntil(window_, "Right", [&](const QImage& image) {
                    next = Game::Shell::Tests::MenuRow(image, kWidth, 0);
                    return ReadMenu(image, kWidth).highlightedRow == 0 &&
                           !Game::Shell::Tests::SameText(next, last);
                })) {
                return false;
            }
            // One tap is one level: the row does not move on once more.
            std::this_thread::sleep_for(300ms);
            if (!Game::Shell::Tests::SameText(LevelRow(), next)) return false;
            levelRows_.push_back(next);
        }
        return true;
    }
    // Steps along the list, one tap a level, until the level row shows level `wanted`.
    bool SelectLevel(std::size_t wanted) {
        for (int step = 0; step < 40; ++step) {
            const QImage row = LevelRow();
            std::size_t shown = levelRows_.size();
            for (std::size_t i = 0; i < levelRows_.size(); ++i) {
                if (Game::Shell::Tests::SameText(row, levelRows_[i])) shown = i;
            }
            if (shown == wanted) return true;
            if (shown == levelRows_.size()) {
                std::this_thread::sleep_for(100ms);
                continue;
            }
            TapUntil(window_, shown < wanted ? "Right" : "Left", [&](const QImage& image) {
                return !Game::Shell::Tests::SameText(Game::Shell::Tests::MenuRow(image, kWidth, 0),
                                                     row);
            });
        }
        return false;
    }
    // Back on the new-game page's level row from "Begin", where a failed start and the
    // Escape from a level both leave the menu.
    bool ToLevelRow() {
        const Game::Shell::Tests::MenuView view = ReadMenu(Shot(window_), kWidth);
        return view.page == 1 && view.highlightedRow == 6 && Menu("Up", 1, 3) && Menu("Up", 1, 2) &&
               Menu("Up", 1, 1) && Menu("Up", 1, 0);
    }
    bool ToBegin() {
        return Menu("Down", 1, 1) && Menu("Down", 1, 2) && Menu("Down", 1, 3) && Menu("Down", 1, 6);
    }

    enum class Outcome { Played, Failed, GameEnded, Nothing };
    // One tap of Enter on "Begin": the load runs inside the key handler, so the game either
    // logs a failed start (ending in "ModMain::LoadNewLevel") and shows the menu again, or
    // goes into the level.
    Outcome Begin(std::size_t logsBefore) {
        Tap(window_, "Return");
        for (int look = 0; look < 600; ++look) {
            if (!GameRunning()) return Outcome::GameEnded;
            const auto logs = ErrorLogs();
            if (logs.size() > logsBefore &&
                logs.back().find("Procedure: ModMain::LoadNewLevel") != std::string::npos) {
                return Outcome::Failed;
            }
            if (InTheLevel(Shot(window_))) return Outcome::Played;
            std::this_thread::sleep_for(100ms);
        }
        return Outcome::Nothing;
    }
    static bool InTheLevel(const QImage& shot) {
        return Game::Shell::Tests::ShowsTheLevel(shot, kWidth, kHeight);
    }
    // From the level back to the menu, on the new-game page with "Begin" highlighted: the
    // Escape that left the level does not act in the menu.
    bool LeaveTheLevel() {
        if (!TapUntil(window_, "Escape",
                      [](const QImage& image) { return ReadMenu(image, kWidth).textLeft >= 0; })) {
            return false;
        }
        std::this_thread::sleep_for(300ms);
        const auto view = ReadMenu(Shot(window_), kWidth);
        return view.page == 1 && view.highlightedRow == 6;
    }

    void SetTemp(TempFolder state) {
        const fs::path temp = Program("temp");
        if (state == TempFolder::Missing) {
            fs::remove_all(temp);
            return;
        }
        if (fs::create_directories(temp)) {
            // Made again for the game: its owner is the program directory's.
            struct stat owner {};
            ASSERT_EQ(stat(program_.Path().c_str(), &owner), 0);
            ASSERT_EQ(chown(temp.c_str(), owner.st_uid, owner.st_gid), 0);
        }
        fs::permissions(
            temp, state == TempFolder::ReadOnly
                      ? fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec
                      : fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
    }

    Testing::TempDir work_;
    std::string window_;
    std::vector<QImage> levelRows_;
};

TEST_F(GameHostileLevelTest, EachHostileLevelFromTheMenuFailsWithItsLogChainOrPlays) {
    StartX();
    if (HasFatalFailure() || IsSkipped()) return;
    Game::Shell::Tests::WriteFrontEndArtwork(program_.Path());
    for (const char* set : {"grass.bmp", "rock.bmp"}) {
        ASSERT_TRUE(Testing::WriteBitmap(Program("textures") / set, 2, 2,
                                         {0x30A030, 0x208020, 0x208020, 0x30A030}));
    }
    for (const Hostile kind : Testing::kHostileKinds) {
        MakeLevel(Testing::HostileName(kind), kind);
    }
    MakeLongMemberLevel("LongMember");
    // 25 bytes of an OS/2 bitmap declaring 62868 x 13502 pixels, as a texture set: refused
    // from its header, before any of the 3 GB it declares is asked for.
    const std::string os2Huge("BM\x19\0\0\0\0\0\0\0\x1A\0\0\0\x0C\0\0\0\x94\xF5\xBE\x34\x01\0\x18",
                              25);
    MakeTextureSetLevel("HugeBitmap", "os2-huge.bmp", os2Huge);
    Game::Shell::Tests::PackLevelArchive(
        Program("levels/Good.dat"),
        Game::Shell::Tests::WriteSampleLevelFiles(work_ / "Good", "Good"));
    ASSERT_FALSE(HasFatalFailure());

    const std::vector<Row> rows = {
        {"Empty", TempFolder::Present, kRefused, kNotAnArchive},
        {"Truncated", TempFolder::Present, kRefused, kNotAnArchive},
        {"RandomBytes", TempFolder::Present, kRefused, kNotAnArchive},
        // A ZIP file is read from its end, and what comes before its last copy is data
        // prepended to it (as a self-extractor's is): the last copy plays, every member
        // checked against its checksum.
        {"TooLong", TempFolder::Present, {}, {}},
        // Height map text past its 40000th character is ignored: the level plays.
        {"LongMember", TempFolder::Present, {}, {}},
        {"Missing", TempFolder::Present, kRefused, kCannotOpen},
        {"Directory", TempFolder::Present, kRefused, kCannotOpen},
        // The game's own temp folder is made again when it has gone.
        {"Good", TempFolder::Missing, {}, {}},
        {"Good", TempFolder::ReadOnly, kRefused, Reason("its files cannot be unpacked into temp/")},
        {"HugeBitmap",
         TempFolder::Present,
         {"CGraphics::SetupGraphicsForNewLevel", "ModMain::LoadNewLevel"},
         {"os2-huge.bmp: is too short to be a bitmap: 25 bytes"}},
    };
    const std::vector<std::string> levels = GameLevelList();
    ASSERT_EQ(levels.size(), 9u);

    StoreDisplayChoice(kWidth, kHeight, 16, 1);
    ASSERT_FALSE(HasFatalFailure());
    StartGame({"--program-dir", program_.Path().string(), "--windowed"}, true);
    ASSERT_FALSE(HasFatalFailure());
    window_ = WaitForWindow("Brassvolt", std::to_string(kWidth) + "x" + std::to_string(kHeight));
    ASSERT_FALSE(window_.empty());
    // The display opens after the level list was read.
    fs::remove(Program("levels/Missing.dat"));
    const auto before = Contents(program_.Path());

    ASSERT_TRUE(Menu("Escape", 0, 0));
    ASSERT_TRUE(Menu("Return", 1, 0));
    // The game starts on the first level of its list.
    ASSERT_TRUE(LearnLevelRows(levels.size()));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level + (row.temp == TempFolder::Missing    ? ", temp/ missing"
                                  : row.temp == TempFolder::ReadOnly ? ", temp/ read-only"
                                                                     : ""));
        ASSERT_TRUE(SelectLevel(static_cast<std::size_t>(
            std::find(levels.begin(), levels.end(), row.level) - levels.begin())));
        ASSERT_TRUE(ToBegin());
        SetTemp(row.temp);
        ASSERT_FALSE(HasFatalFailure());
        const std::size_t logsBefore = ErrorLogs().size();
        const long peakBefore = GamePeakKib();
        const Outcome outcome = Begin(logsBefore);
        ASSERT_NE(outcome, Outcome::GameEnded) << "the game ended";
        ASSERT_NE(outcome, Outcome::Nothing) << "Begin did nothing";
        if (row.chain.empty()) {
            EXPECT_EQ(outcome, Outcome::Played);
            const auto logs = ErrorLogs();
            EXPECT_EQ(logs.size(), logsBefore) << (logs.empty() ? "" : logs.back());
            ASSERT_TRUE(LeaveTheLevel());
        } else {
            ASSERT_EQ(outcome, Outcome::Failed);
            // The menu comes back where it was, once the load has given up; the Enter that
            // started it started it once.
            EXPECT_TRUE(WaitForPicture(window_, [](const QImage& image) {
                const auto view = ReadMenu(image, kWidth);
                return view.page == 1 && view.highlightedRow == 6;
            }));
            std::this_thread::sleep_for(500ms);
            const auto logs = ErrorLogs();
            ASSERT_EQ(logs.size() - logsBefore, row.chain.size()) << logs.back();
            for (std::size_t i = 0; i < row.chain.size(); ++i) {
                EXPECT_NE(logs[logsBefore + i].find("Procedure: " + row.chain[i]),
                          std::string::npos)
                    << logs[logsBefore + i];
            }
            for (const std::string& text : row.named) {
                EXPECT_NE(logs[logsBefore].find(text), std::string::npos) << logs[logsBefore];
            }
            // A log of a failure never reads as a success.
            for (std::size_t i = logsBefore; i < logs.size(); ++i) {
                EXPECT_EQ(logs[i].find("completed successfully"), std::string::npos) << logs[i];
            }
        }
        EXPECT_TRUE(GameRunning());
        // No row makes the game hold much more than it did: a hostile file is refused before
        // what it declares is allocated.
        EXPECT_LT(GamePeakKib() - peakBefore, 150 * 1024) << "KiB more at the peak";
        EXPECT_TRUE(fs::is_directory(Program("temp")));
        EXPECT_EQ(Listing(Program("temp")), std::vector<std::string>{}) << "left in temp/";
        EXPECT_EQ(Contents(program_.Path()), before) << "written outside temp/";
        SetTemp(TempFolder::Present);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(ToLevelRow());
    }

    ASSERT_TRUE(Menu("Escape", 0, 0));
    EXPECT_EQ(QuitThroughTheMenu(window_, kWidth), 0);
}

// The one path the command line hands the game: a program directory that is not there, or
// is a file. Both end before any window opens, naming the path.
TEST(GameHostileCommandLineTest, AProgramDirectoryThatIsMissingOrAFileIsRefused) {
    Testing::TempDir dir;
    const fs::path missing = dir / "no-such-folder";
    const fs::path file = dir / "program.dat";
    Testing::WriteBytes(file, "");
    const std::vector<Testing::HostileRow> rows = {
        {"program directory missing",
         {"--program-dir", missing.string()},
         1,
         missing.string() + " does not exist",
         missing},
        {"program directory is a file",
         {"--program-dir", file.string()},
         1,
         file.string() + " is not a folder",
         file / "ErrorLog"},
    };
    for (const auto& row : rows) Testing::ExpectRow(BRASSVOLT_GAME_BINARY, row, dir.Path());
    EXPECT_EQ(Testing::ReadBytes(file), "");
}

}  // namespace
