// The game's temp/ holds files that are not the game's: the real binary reaches its menu,
// plays a level (or, through a temp/ that is a link, fails it saying why) and quits, and every
// file that was there is still there, unchanged, and nothing of the game's is left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "Game/Shell/tests/GameBinaryHarness.h"
#include "Game/Shell/tests/LevelShot.h"
#include "Game/Shell/tests/MenuShot.h"
#include "testing/FolderSnapshot.h"

namespace Game::Shell::Tests {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::int32_t kWidth = 1024;

class TempFolderPlayTest : public GameBinaryTest {
protected:
    // From the main page to "Begin" of the new-game page, then Enter once.
    bool Begin(const std::string& window) {
        if (!MenuTo(window, kWidth, "Return", 1, 0) || !MenuTo(window, kWidth, "Up", 1, 6)) {
            return false;
        }
        Tap(window, "Return");
        return true;
    }
    // Back to the main page from the new-game page, then the menu's quit.
    int Quit(const std::string& window) {
        if (!MenuTo(window, kWidth, "Escape", 0, 6)) return -1;
        return QuitThroughTheMenu(window, kWidth);
    }
    std::string StartTheGame() {
        StoreDisplayChoice(kWidth, 768, 32, 1);
        StartGame({"--program-dir", program_.Path().string(), "--windowed"});
        return WaitForMainPage(kWidth);
    }
    Testing::TempDir outside_;
};

TEST_F(TempFolderPlayTest, AUsersFilesInTempStayThroughAPlayedLevel) {
    StartX();
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(CopyBuiltArtwork() && CopyBuiltLevels({"Deepcut"})) << "the demo content";
    Testing::WriteBytes(outside_ / "precious.txt", "precious");
    struct Planted {
        const char* what;
        std::string name;
        std::function<void(const fs::path&)> plant;
    };
    const std::vector<Planted> planted = {
        {"a file of the user's", "notes.txt",
         [](const fs::path& p) { Testing::WriteBytes(p, "the user's notes"); }},
        {"a file named like a member of the level", "Deepcut.hmp",
         [](const fs::path& p) { Testing::WriteBytes(p, "not a height map"); }},
        {"a folder with a file", "mine",
         [](const fs::path& p) {
             fs::create_directories(p);
             Testing::WriteBytes(p / "Deepcut.lmp", "inside");
         }},
        {"a link to a file elsewhere", "link.tmp",
         [&](const fs::path& p) { fs::create_symlink(outside_ / "precious.txt", p); }},
        // This test process runs: the folder is a running game's as far as the game can tell.
        {"a running game's folder", "brassvolt-" + std::to_string(getpid()) + "-0123abcd",
         [](const fs::path& p) {
             fs::create_directories(p);
             Testing::WriteBytes(p / "Deepcut.hmp", "another game's");
         }},
    };
    for (const Planted& p : planted) p.plant(Program("temp") / p.name);
    const auto before = Testing::FolderSnapshot(Program("temp"));

    const std::string window = StartTheGame();
    ASSERT_FALSE(window.empty()) << "the menu";
    EXPECT_EQ(Testing::FolderSnapshot(Program("temp")), before) << "at the menu";
    ASSERT_TRUE(Begin(window));
    EXPECT_TRUE(WaitForPicture(window, [](const QImage& image) {
        return ShowsTheLevel(image, kWidth, 768) && PlayerQuadLeft(image) >= 0;
    })) << "the level";
    EXPECT_TRUE(ErrorLogs().empty()) << ErrorLogs().front();
    ASSERT_TRUE(MenuTo(window, kWidth, "Escape", 1, 6));
    EXPECT_EQ(Quit(window), 0);
    EXPECT_EQ(Testing::FolderSnapshot(Program("temp")), before) << "after the game";
    EXPECT_EQ(Testing::ReadBytes(outside_ / "precious.txt"), "precious");
}

TEST_F(TempFolderPlayTest, ATempFolderThatIsALinkIsNeverFollowed) {
    StartX();
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(CopyBuiltArtwork() && CopyBuiltLevels({"Deepcut"})) << "the demo content";
    Testing::WriteBytes(outside_ / "notes.txt", "the user's notes");
    Testing::WriteBytes(outside_ / "Deepcut.hmp", "not a height map");
    fs::create_directories(outside_ / "folder");
    Testing::WriteBytes(outside_ / "folder" / "Deepcut.tmp", "inside");
    const auto before = Testing::FolderSnapshot(outside_.Path());
    fs::remove_all(Program("temp"));
    fs::create_directory_symlink(outside_.Path(), Program("temp"));

    const std::string window = StartTheGame();
    ASSERT_FALSE(window.empty()) << "the menu";
    EXPECT_EQ(Testing::FolderSnapshot(outside_.Path()), before) << "at the menu";
    ASSERT_TRUE(Begin(window));
    // The start fails with its log chain, and the menu stays on "Begin".
    for (int look = 0; look < 100 && ErrorLogs().size() < 2; ++look)
        std::this_thread::sleep_for(100ms);
    const auto logs = ErrorLogs();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_NE(logs[0].find("Procedure: CFileIO::LoadCurrentLevel"), std::string::npos) << logs[0];
    EXPECT_NE(logs[1].find("Procedure: ModMain::LoadNewLevel"), std::string::npos) << logs[1];
    EXPECT_TRUE(WaitForPicture(window, [](const QImage& image) {
        const MenuView view = ReadMenu(image, kWidth);
        return view.page == 1 && view.highlightedRow == 6;
    }));
    EXPECT_EQ(Quit(window), 0);
    EXPECT_EQ(Testing::FolderSnapshot(outside_.Path()), before) << "after the game";
    EXPECT_TRUE(fs::is_symlink(Program("temp")));
}

}  // namespace
}  // namespace Game::Shell::Tests
