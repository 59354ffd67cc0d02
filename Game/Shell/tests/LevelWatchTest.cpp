// brassvolt --play NAME --watch: when the archive counts as replaced, and the real game
// taking a new archive of its level as it plays, and keeping the old one when the new one
// does not load.
#include "Game/Shell/LevelWatch.h"

#include <gtest/gtest.h>

#include "Game/Shell/tests/GameBinaryHarness.h"
#include "Game/Shell/tests/LevelShot.h"
#include "Platform/Archive/ArchiveUnpacker.h"
#include "testing/TempDir.h"

#include <chrono>
#include <thread>

namespace Game::Shell::Tests {
namespace {

TEST(ReplacementWatch, ALevelIsLoadedAgainOnceItsNewStampHasBeenSeenTwice) {
    using Stamp = std::optional<FileStamp>;
    const Stamp a = FileStamp{1, 10}, b = FileStamp{2, 10}, c = FileStamp{2, 11};
    struct Look {
        std::filesystem::path file;
        Stamp stamp;
        bool load;
    };
    const std::vector<Look> looks = {
        {"Vale.dat", a, false},             // as loaded
        {"Vale.dat", b, false},             // replaced: seen once
        {"Vale.dat", b, true},              // and again: load it
        {"Vale.dat", b, false},             // loaded
        {"Vale.dat", std::nullopt, false},  // taken away: nothing to load
        {"Vale.dat", c, false},             // back, still being written?
        {"Vale.dat", b, false},             // it changed again: wait once more
        {"Vale.dat", b, false},             // ... as it is what was loaded
        {"Other.dat", c, false},            // another level: watched from now on
        {"Other.dat", c, false},
    };
    ReplacementWatch watch;
    watch.Reset("Vale.dat", a);
    for (std::size_t i = 0; i < looks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(watch.Look(looks[i].file, looks[i].stamp), looks[i].load);
    }
}

TEST(ReplacementWatch, StampsTellAReplacedFileFromTheSameOne) {
    Testing::TempDir dir;
    Testing::WriteBytes(dir / "a.dat", "one");
    const auto first = StampOf(dir / "a.dat");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(StampOf(dir / "a.dat"), first);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Testing::WriteBytes(dir / "b.dat", "two");
    std::filesystem::rename(dir / "b.dat", dir / "a.dat");
    EXPECT_NE(StampOf(dir / "a.dat"), first);
    EXPECT_FALSE(StampOf(dir / "none.dat").has_value());
    EXPECT_FALSE(StampOf(dir.Path()).has_value());
}

class LevelWatchPlayTest : public GameBinaryTest {};

// Pixels that differ in rows fromRow.. of two pictures.
int DifferentPixels(const QImage& a, const QImage& b, int fromRow = 0) {
    if (a.size() != b.size()) return a.width() * a.height();
    int different = 0;
    for (int y = fromRow; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) different += a.pixel(x, y) != b.pixel(x, y);
    }
    return different;
}

// The archive replaced as brassvolt-level does: written beside it, renamed over it.
void Replace(const std::filesystem::path& archive, const std::string& bytes) {
    const std::filesystem::path part = archive.string() + ".new";
    Testing::WriteBytes(part, bytes);
    std::filesystem::rename(part, archive);
}

// Level `from`'s archive made over into one of level `to`: its members renamed, the one
// ending in `leaveOut` left out.
std::string RenamedLevel(const std::filesystem::path& from, const std::string& to,
                         const std::filesystem::path& work, const std::string& leaveOut = {}) {
    const std::filesystem::path folder = work / ("renamed" + leaveOut);
    std::filesystem::create_directories(folder);
    Platform::Archive::ArchiveUnpacker unpacker;
    unpacker.SetArchivePath(from.string());
    unpacker.SetTargetDirectory(folder.string() + "/");
    unpacker.SetSetting(0);
    std::string first, second;
    EXPECT_EQ(unpacker.ExtractAll(first, second), 0) << unpacker.ErrorText();
    std::vector<std::filesystem::path> members;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::filesystem::path renamed = folder / (to + entry.path().extension().string());
        std::filesystem::rename(entry.path(), renamed);
        if (renamed.extension() != leaveOut) members.push_back(renamed);
    }
    const std::filesystem::path archive = work / ("renamed" + leaveOut + ".dat");
    PackLevelArchive(archive, members);
    return Testing::ReadBytes(archive);
}

TEST_F(LevelWatchPlayTest, ANewArchiveShowsInTheRunningGameAndABrokenOneLeavesTheOldLevel) {
    StartX();
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_TRUE(CopyBuiltArtwork() && CopyBuiltLevels({"Deepcut", "Frostpeak", "Meadowvale"}))
        << "the build makes the demo levels";
    StoreDisplayChoice(1024, 768, 32, 1);
    ASSERT_FALSE(HasFatalFailure());
    const std::filesystem::path archive = Program("levels/Meadowvale.dat");
    Testing::TempDir work;
    const std::string deepcut =
        RenamedLevel(Program("levels/Deepcut.dat"), "Meadowvale", work.Path());
    StartGame({"--program-dir", program_.Path().string(), "--windowed", "--play", "Meadowvale",
               "--watch"});
    const std::string window = WaitForWindow("Brassvolt", "1024x768");
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(WaitForPicture(window, [](const QImage& shot) {
        return shot.width() == 1024 && ShowsTheLevel(shot, 1024, 768) && PlayerQuadLeft(shot) >= 0;
    }));
    const QImage meadowvale = Shot(window);
    const int quad = PlayerQuadLeft(meadowvale);

    Replace(archive, deepcut);
    ASSERT_TRUE(WaitForPicture(window, [&](const QImage& shot) {
        return shot.width() == 1024 && ShowsTheLevel(shot, 1024, 768) &&
               DifferentPixels(shot, meadowvale) > 1024 * 768 / 10;
    })) << "the new level did not show";
    const QImage replaced = Shot(window);
    // The player stands where it stood.
    EXPECT_NEAR(PlayerQuadLeft(replaced), quad, 2);
    EXPECT_TRUE(ErrorLogs().empty());

    // Its height map reads, then the load stops at the missing light map: what was read
    // must not stay.
    Replace(archive,
            RenamedLevel(Program("levels/Frostpeak.dat"), "Meadowvale", work.Path(), ".lmp"));
    ASSERT_TRUE(WaitForPicture(window, [&](const QImage&) { return !ErrorLogs().empty(); }))
        << "the broken archive wrote no error log";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const QImage kept = Shot(window);
    EXPECT_TRUE(GameRunning());
    EXPECT_TRUE(ShowsTheLevel(kept, 1024, 768)) << "the old level is no longer shown";
    // Deepcut goes on being played: below the failure line's band at the top the picture is
    // the one before (the new heights would have moved every hill).
    EXPECT_LT(DifferentPixels(kept, replaced, 768 / 4), 1024 * 768 / 50);
    EXPECT_GT(DifferentPixels(kept, replaced), 0) << "no failure line over the level";
}

}  // namespace
}  // namespace Game::Shell::Tests
