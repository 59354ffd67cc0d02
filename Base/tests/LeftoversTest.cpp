// What a killed writer leaves is removed by the next writer in the folder, and nothing else
// is: on real files, with a writer really killed mid-save.
#include "Base/Leftovers.h"
#include "Base/SafeFileWriter.h"

#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Testing::TempDir;
using Testing::WriteBytes;

// The id of a process that has ended and been waited for.
pid_t GonePid() {
    // The child leaves through _exit so that it runs none of the test program's exit handlers and
    // does not flush its copied output buffers a second time. The wait matters too: an ended child
    // nobody has waited for still counts as an existing process.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order. Sorting lets callers compare whole lists and
    // rely on a name with a leading dot coming before one that starts with a letter.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Leftovers, AWriterKilledMidSaveLeavesAFileTheNextSaveInTheFolderRemoves) {
    TempDir dir;
    WriteBytes(dir / "level.dat", "the last good archive");
    // The pipe tells the parent when the child has content in its temporary file, so the kill
    // surely lands between Write and Commit.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        Base::SafeFileWriter file;
        if (!file.Open(dir / "level.dat") || !file.Write("half an archive")) ::_exit(1);
        (void)!::write(ready[1], "r", 1);
        // The child must neither commit nor run the writer's destructor, so it sleeps here until
        // it is killed.
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    // If the child could not open or write, it exits and the read returns 0 instead of 1. The
    // parent closed its own write end first, as otherwise this read would wait for ever.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    // While it writes, its temporary file is no leftover.
    Base::RemoveLeftoverParts(dir.Path());
    // The two names are level.dat and the live writer's temporary file.
    ASSERT_EQ(Names(dir.Path()).size(), 2u);
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    const std::vector<std::string> left = Names(dir.Path());
    ASSERT_EQ(left.size(), 2u);
    // The temporary name is a dot, the target's name, the writer's process id and a further part.
    // For process 4242 it starts with ".level.dat.4242.", which sorts before "level.dat" and so is
    // left[0].
    EXPECT_TRUE(left[0].starts_with(".level.dat." + std::to_string(writer) + ".")) << left[0];
    EXPECT_EQ(Testing::ReadBytes(dir / "level.dat"), "the last good archive");

    // The next save goes to a different name on purpose: the cleaning covers the folder, not just
    // leftovers of the file being saved.
    ASSERT_TRUE(Base::WriteFileWhole(dir / "other.hmp", "the next save"));
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"level.dat", "other.hmp"}));
}

TEST(Leftovers, OnlyAGoneWritersUnlockedFileOfTheWritersPatternGoes) {
    TempDir dir;
    const std::string gone = std::to_string(GonePid());
    // The parent process is sure to be running while the test does, and its id is not the test's
    // own.
    const std::string alive = std::to_string(::getppid());
    const struct {
        std::string name;
        bool removed;
    } cases[] = {
        {".out.hmp." + gone + ".123.part", true},
        {".out.hmp." + alive + ".123.part", false},              // its writer still runs
        {".locked.hmp." + gone + ".9.part", false},              // someone holds its lock
        {".old.hmp.123456.part", false},                         // no process id in it
        {"out.hmp." + gone + ".123.part", false},                // not hidden
        {".out.hmp." + gone + ".123.partial", false},            // another suffix
        {".notes." + gone + ".x.part", false},                   // not a number
        {".folder." + gone + ".1.part", false},                  // a folder, not a file
        {".chowned.hmp." + gone + ".2.part", ::geteuid() != 0},  // another user's, as root
    };
    for (const auto& c : cases) {
        if (c.name.starts_with(".folder.")) {
            fs::create_directories(dir / c.name);
        } else {
            WriteBytes(dir / c.name, "content");
        }
    }
    // Only root can give a file away, so the last row expects two outcomes: as root the file
    // belongs to another user and stays, otherwise it is still the test's own and goes. This and
    // the lock below pick rows by index, so a new row must not shift them.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown((dir / cases[8].name).c_str(), 65534, 65534), 0);
    }
    const int locked = ::open((dir / cases[2].name).c_str(), O_RDONLY);
    ASSERT_GE(locked, 0);
    // A flock belongs to the opened file rather than to the process, so it also holds against a
    // second open made by this same process. It is kept until the cleaning is over.
    ASSERT_EQ(::flock(locked, LOCK_EX), 0);
    Base::RemoveLeftoverParts(dir.Path());
    ::close(locked);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(!fs::exists(dir / c.name), c.removed);
    }
}

TEST(Leftovers, ScratchFoldersOfGoneProcessesGoWithWhatTheyHold) {
    TempDir dir;
    const std::string gone = std::to_string(GonePid());
    const fs::path dead = dir / ("brassvolt-level-" + gone + "-abc");
    const fs::path running = dir / ("brassvolt-level-" + std::to_string(::getppid()) + "-def");
    const fs::path marked = dir / ("brassvolt-level-" + gone + "-ghi");
    const fs::path unrelated = dir / ("other-" + gone + "-abc");
    for (const fs::path& folder : {dead, running, marked, unrelated}) {
        // The nested file makes sure a folder is removed with its contents, which a plain rmdir
        // could not do.
        fs::create_directories(folder / "inner");
        WriteBytes(folder / "inner" / "map.hmp", "AAAA");
    }
    {
        // The marked folder carries the id of a gone process, so only this mark can save it. The
        // block keeps the mark alive during the cleaning and drops it afterwards.
        const Base::InUseMark inUse(marked);
        Base::RemoveLeftoverFolders(dir.Path(), "brassvolt-level-");
    }
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(running / "inner" / "map.hmp"));
    EXPECT_TRUE(fs::exists(marked / "inner" / "map.hmp"));
    EXPECT_TRUE(fs::exists(unrelated / "inner" / "map.hmp"));
}

}  // namespace
