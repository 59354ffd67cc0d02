// The installed game, as a user who cannot write where it is installed: the build is
// installed into a prefix of the test's own (cmake --install), made read-only, and run (as
// nobody when the test runs as root) with a home folder of its own. The level plays with the
// player's quad, F12 saves a picture under XDG_DATA_HOME, a broken level writes its log chain
// under XDG_STATE_HOME and leaves the menu (with a settings store it cannot write, too),
// brassvolt-level writes a level into the user's levels, which the installed game then lists and
// plays; nothing is written inside the prefix.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Game/Shell/tests/GameBinaryHarness.h"
#include "Game/Shell/tests/LevelShot.h"
#include "Game/Shell/tests/MenuShot.h"

namespace Game::Shell::Tests {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Serves as both the user id and the group id when files are handed over and privileges dropped.
constexpr uid_t kNobody = 65534;
constexpr std::int32_t kWidth = 1024;

// Every entry under folder by name, with its size and modification time.
std::map<std::string, std::string> Listing(const fs::path& folder) {
    std::map<std::string, std::string> seen;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::end(it); ++it) {
        struct stat info {};
        // lstat describes a symbolic link itself, not its target, so a replaced link shows up as
        // well.
        lstat(it->path().c_str(), &info);
        // An entry reads like "1234 1700000000.5": size, seconds, nanoseconds. The nanoseconds are
        // not padded, which is enough for comparing two listings but not for sorting by time.
        seen[fs::relative(it->path(), folder).string()] =
            std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec) + "." +
            std::to_string(info.st_mtim.tv_nsec);
    }
    return seen;
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // With the error code, a folder that does not exist yet gives an empty list instead of an
    // exception, so callers can poll for a folder the game has still to create. Subfolders are not
    // entered.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        files.push_back(it->path());
    }
    return files;
}

class InstalledGameTest : public GameBinaryTest {
protected:
    void TearDown() override {
        GameBinaryTest::TearDown();
        // Writable again, so the test's folder can be removed by any user.
        std::error_code error;
        // A test that was skipped or failed before Install has no prefix to restore.
        if (!fs::exists(prefix_, error)) return;
        // The recursive iterator visits only what lies below the prefix, so the prefix itself is
        // changed separately.
        fs::permissions(prefix_, fs::perms::owner_write, fs::perm_options::add, error);
        for (auto it = fs::recursive_directory_iterator(prefix_, error);
             !error && it != fs::end(it); it.increment(error)) {
            // fs::permissions follows links and would change the target, which may lie outside the
            // prefix.
            if (!it->is_symlink())
                fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, error);
        }
    }

    bool Install() {
        // The output of both streams goes to install.log, which the test prints when the
        // installation fails.
        const std::string command = "cmake --install '" + std::string(BRASSVOLT_BUILD_DIR) +
                                    "' --prefix '" + prefix_.string() + "' >'" +
                                    (work_ / "install.log").string() + "' 2>&1";
        if (std::system(command.c_str()) != 0) return false;
        // Read-only to everyone, the programs still runnable.
        for (const auto& entry : fs::recursive_directory_iterator(prefix_)) {
            if (entry.is_symlink()) continue;
            // Only the write bits are taken away, so files keep the execute bits they were
            // installed with.
            fs::permissions(
                entry.path(),
                fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                fs::perm_options::remove);
            // Folders need read and execute for everyone, or the unprivileged user could neither
            // list nor enter them.
            if (entry.is_directory()) {
                fs::permissions(entry.path(),
                                fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec,
                                fs::perm_options::add);
            }
        }
        fs::permissions(prefix_,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        // A successful exit status is not enough: the game and the level the test plays must
        // really be there.
        return fs::exists(prefix_ / "bin" / "brassvolt") &&
               fs::exists(prefix_ / "share" / "brassvolt" / "levels" / "Deepcut.dat");
    }

    // The home folder the user owns, with the XDG folders named in it.
    void MakeHome() {
        for (const char* sub : {"data", "state", "runtime", "src"})
            fs::create_directories(home_ / sub);
        // The XDG rules want the runtime folder open to its owner alone.
        fs::permissions(home_ / "runtime", fs::perms::owner_all, fs::perm_options::replace);
        // Only root can give files away, and only then does the game run as another user. This
        // comes after the folders are made, so that they are all handed over.
        if (geteuid() == 0) {
            lchown(home_.c_str(), kNobody, kNobody);
            for (const auto& entry : fs::recursive_directory_iterator(home_)) {
                lchown(entry.path().c_str(), kNobody, kNobody);
            }
        }
        // The game and the level tool are both started with these values, so a level written by
        // one is found by the other. MakeHome therefore has to run before either is started.
        environment_ = {{"HOME", home_.string()},
                        {"XDG_DATA_HOME", (home_ / "data").string()},
                        {"XDG_STATE_HOME", (home_ / "state").string()},
                        {"XDG_RUNTIME_DIR", (home_ / "runtime").string()}};
    }

    void StartInstalledGame(const std::string& level) {
        EndGame();
        // Clears the exit status of the previous run, so that it cannot be taken for this one's.
        gameStatus_ = -1;
        game_ = SpawnGame({"--windowed", "--play", level}, true,
                          {(prefix_ / "bin" / "brassvolt").string(), environment_});
    }

    // brassvolt-level from the prefix on a level folder, as the user; its exit status.
    int RunLevelTool(const fs::path& folder) {
        const std::string binary = (prefix_ / "bin" / "brassvolt-level").string();
        const pid_t child = fork();
        if (child == 0) {
            // Set after the fork, so the test process keeps its own environment.
            for (const auto& [name, value] : environment_) setenv(name.c_str(), value.c_str(), 1);
            // Opened before the privileges are dropped; the descriptors stay usable afterwards,
            // and fchown below passes the file to the user.
            const int out = open((home_ / "level.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out >= 0) {
                dup2(out, 1);
                dup2(out, 2);
            }
            if (geteuid() == 0) {
                if (nobodyStage_) nobodyStage_->UseInChild();
                if (out >= 0) fchown(out, kNobody, kNobody);
                // The order matters: setgroups and setgid need root's privileges, which setuid
                // gives up for good. If any of them fails the child exits with 126 rather than run
                // the tool as root.
                if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
                    _exit(126);
                }
            }
            execl(binary.c_str(), binary.c_str(), folder.c_str(), static_cast<char*>(nullptr));
            // Reached only when execl fails. _exit skips the exit handlers and stream buffers
            // copied from the test process.
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // Follows the shell's convention for a killed process: signal 11 gives 128 + 11 = 139, so
        // a crash is never read as success.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    bool ShowsTheLevelWithThePlayer(const std::string& window) {
        // Both conditions must hold in the same picture; a level drawn without the player's quad
        // does not count.
        return WaitForPicture(window, [](const QImage& image) {
            return ShowsTheLevel(image, kWidth, 768) && PlayerQuadLeft(image) >= 0;
        });
    }

    int QuitFromBegin(const std::string& window) {
        // Escape leads from "Begin" to the main page with row 6 still highlighted. If it does not,
        // -1 makes the caller's comparison with 0 fail.
        if (!MenuTo(window, kWidth, "Escape", 0, 6)) return -1;
        return QuitThroughTheMenu(window, kWidth);
    }

    // Declared before prefix_ and home_, whose initializers use it; members are initialized in the
    // order of declaration.
    Testing::TempDir work_;
    fs::path prefix_ = work_ / "prefix";
    fs::path home_ = work_ / "home";
    std::vector<std::pair<std::string, std::string>> environment_;
};

TEST_F(InstalledGameTest, AReadOnlyInstallPlaysAndWritesOnlyToTheUsersFolders) {
    StartX();
    if (HasFatalFailure() || IsSkipped()) return;
    // The user must reach the prefix through the test's folder.
    fs::permissions(work_.Path(),
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::replace);
    ASSERT_TRUE(Install()) << Testing::ReadBytes(work_ / "install.log");
    MakeHome();
    // Taken once the prefix is complete and before anything from it runs; the same listing is
    // compared after all three runs.
    const auto installed = Listing(prefix_);
    // The size stored here is the one the window searches below wait for, "1024x768".
    StoreDisplayChoice(kWidth, 768, 32, 1);
    ASSERT_FALSE(HasFatalFailure());

    {
        SCOPED_TRACE("--play Deepcut, then F12");
        StartInstalledGame("Deepcut");
        const std::string window = WaitForWindow("Brassvolt", "1024x768");
        ASSERT_FALSE(window.empty());
        ASSERT_TRUE(ShowsTheLevelWithThePlayer(window));
        Tap(window, "F12");
        const fs::path shots = home_ / "data" / "brassvolt" / "screenshots";
        // Polls for up to about ten seconds, since the picture is written by another process some
        // time after the key.
        for (int look = 0; look < 100 && FilesIn(shots).empty(); ++look)
            std::this_thread::sleep_for(100ms);
        ASSERT_EQ(FilesIn(shots).size(), 1u) << "a screenshot under XDG_DATA_HOME";
        EXPECT_EQ(FilesIn(shots).front().extension(), ".png");
        EXPECT_FALSE(QImage(QString::fromStdString(FilesIn(shots).front().string())).isNull());
        ASSERT_TRUE(MenuTo(window, kWidth, "Escape", 1, 6));
        EXPECT_EQ(QuitFromBegin(window), 0);
    }
    {
        SCOPED_TRACE("a broken level of the user's");
        const fs::path levels = home_ / "data" / "brassvolt" / "levels";
        fs::create_directories(levels);
        auto files = WriteSampleLevelFiles(work_ / "Broken", "Broken");
        // Overwrites the height map with four bytes after the sample files are written. The paths
        // in files stay valid, so the archive is packed with three good files and one that cannot
        // be loaded.
        Testing::WriteBytes(work_ / "Broken" / "Broken.hmp", "AAAA");
        PackLevelArchive(levels / "Broken.dat", files);
        // The archive was packed by the test process, so as root it has to be handed to the user.
        if (geteuid() == 0) {
            lchown(levels.c_str(), kNobody, kNobody);
            lchown((levels / "Broken.dat").c_str(), kNobody, kNobody);
        }
        // A settings store that cannot be written costs the counter, not the logs or the menu.
        const std::string settingsBefore = Testing::ReadBytes(config_ / "Kestrelworks.conf");
        fs::permissions(config_ / "Kestrelworks.conf",
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                        fs::perm_options::replace);
        // The folder is closed too: in a writable folder a read-only file could still be replaced
        // by a new one.
        fs::permissions(config_.Path(),
                        fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
                        fs::perm_options::replace);
        StartInstalledGame("Broken");
        const std::string window = WaitForWindow("Brassvolt", "1024x768");
        ASSERT_FALSE(window.empty());
        const fs::path logs = home_ / "state" / "brassvolt" / "ErrorLog";
        // Waits up to about twenty seconds for all three logs, as each is a file of its own.
        for (int look = 0; look < 200 && FilesIn(logs).size() < 3; ++look)
            std::this_thread::sleep_for(100ms);
        ASSERT_EQ(FilesIn(logs).size(), 3u) << "the log chain under XDG_STATE_HOME";
        // The innermost procedure logs first, so ErrorLog_1.txt names LoadHeightMap and
        // ErrorLog_3.txt LoadNewLevel. The numbers must still advance although the counter cannot
        // be stored.
        const std::vector<std::string> chain = {
            "CFileIO::LoadHeightMap", "CFileIO::LoadCurrentLevel", "ModMain::LoadNewLevel"};
        for (std::size_t i = 0; i < chain.size(); ++i) {
            const std::string text =
                Testing::ReadBytes(logs / ("ErrorLog_" + std::to_string(i + 1) + ".txt"));
            EXPECT_NE(text.find("Procedure: " + chain[i]), std::string::npos) << text;
        }
        EXPECT_TRUE(WaitForPicture(window, [](const QImage& image) {
            const MenuView view = ReadMenu(image, kWidth);
            return view.page == 1 && view.highlightedRow == 6;
        })) << "the menu on Begin";
        EXPECT_EQ(QuitFromBegin(window), 0);
        EXPECT_EQ(Testing::ReadBytes(config_ / "Kestrelworks.conf"), settingsBefore);
        // Restores the store before the next start, so the last run has ordinary settings again.
        fs::permissions(config_.Path(), fs::perms::owner_all, fs::perm_options::add);
        fs::permissions(config_ / "Kestrelworks.conf", fs::perms::owner_write,
                        fs::perm_options::add);
    }
    {
        SCOPED_TRACE("brassvolt-level, then the game plays its level");
        const fs::path source = home_ / "src" / "Userhill";
        // Deepcut's source under another folder name: the tool names the level after the folder,
        // which is why Userhill.dat is expected below.
        fs::copy(fs::path(BRASSVOLT_SOURCE_DIR) / "assets" / "levels" / "Deepcut", source);
        if (geteuid() == 0) {
            lchown(source.c_str(), kNobody, kNobody);
            for (const auto& entry : fs::directory_iterator(source)) {
                lchown(entry.path().c_str(), kNobody, kNobody);
            }
        }
        ASSERT_EQ(RunLevelTool(source), 0) << Testing::ReadBytes(home_ / "level.log");
        EXPECT_TRUE(fs::exists(home_ / "data" / "brassvolt" / "levels" / "Userhill.dat"));
        StartInstalledGame("Userhill");
        const std::string window = WaitForWindow("Brassvolt", "1024x768");
        ASSERT_FALSE(window.empty());
        ASSERT_TRUE(ShowsTheLevelWithThePlayer(window));
        ASSERT_TRUE(MenuTo(window, kWidth, "Escape", 1, 6));
        EXPECT_EQ(QuitFromBegin(window), 0);
    }
    // Entries added, removed, resized or modified by any of the three runs make the listings
    // differ.
    EXPECT_EQ(Listing(prefix_), installed) << "written inside the prefix";
    // What the games unpacked went with them.
    EXPECT_TRUE(FilesIn(home_ / "runtime").empty());
}

}  // namespace
}  // namespace Game::Shell::Tests
