// Saving through the one writer, on real files: what ends up where, with which mode, what a
// failure leaves, and that no temporary file outlives a save either way.
#include "Base/SafeFileWriter.h"

#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Base::LinkPolicy;
using Base::WriteOptions;
using Testing::ReadBytes;
using Testing::TempDir;
using Testing::WriteBytes;

// Searches below the folder as well, since a save through a link may put its temporary file beside
// the real file in a subfolder. Only the last suffix counts, so ".map.hmp.12.3.part" is found.
std::vector<std::string> TemporaryFilesIn(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".part") found.push_back(entry.path().string());
    }
    return found;
}

// Follows links, so for a link this is the mode of the file behind it. The mask drops the file
// type and keeps the permission bits. A failed stat gives 0xFFFF, which is larger than 07777 and
// so equals no real mode.
unsigned ModeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0xFFFFu;
}

// The mode a newly made file should get. The umask can be read only by setting another, so it is
// changed and put back at once. With a umask of 022 the result is 0666 & ~022 = 0644.
unsigned NewFileMode() {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666u & ~mask;
}

// A folder no file can be created in: read-only, or for root (whom permissions do not
// stop) a folder of the kernel's that takes no new files.
fs::path ReadOnlyFolder(const TempDir& dir) {
    // The folder's name matters: the loop that runs the rows restores the permissions of "locked"
    // after each one.
    const fs::path folder = dir / "locked";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    return ::access(folder.c_str(), W_OK) == 0 ? fs::path("/proc") : folder;
}

// One save and what must come of it. setUp arranges the folder and picks the name, the test saves
// kNew there with the options, and check then looks at the disk, after a refusal as well as after
// a success. Every row gets a fresh TempDir, so rows may reuse names.
struct SaveRow {
    const char* what;
    WriteOptions options;
    // Prepares dir and returns the name to save under.
    std::function<fs::path(const TempDir& dir)> setUp;
    // Matched anywhere in the message, so a row may give the whole reason or just the part that
    // does not depend on the system.
    const char* failure;  // nullptr: the save succeeds; else a part of the message
    // Checks what is on disk afterwards.
    std::function<void(const TempDir& dir, const fs::path& target)> check;
};

const std::string kNew = "new content\n";

// The defaults: links are followed to the file they name, and an existing file is replaced.
const WriteOptions kFollow{};
const WriteOptions kRefuseLinks{LinkPolicy::Refuse, true};
// The false turns replacing off, so the save succeeds only where the name is still free.
const WriteOptions kExclusive{LinkPolicy::Refuse, false};
const WriteOptions kReplaceLinks{LinkPolicy::ReplaceLink, true};

std::vector<SaveRow> SaveRows() {
    return {
        {"a new file", kFollow, [](const TempDir& d) { return d / "map.hmp"; }, nullptr,
         [](const TempDir&, const fs::path& t) {
             EXPECT_EQ(ReadBytes(t), kNew);
             EXPECT_EQ(ModeOf(t), NewFileMode());
         }},
        {"an existing file replaced", kFollow,
         [](const TempDir& d) {
             // The old text is longer than the new one, so writing over it in place without
             // cutting it off would leave a tail that the comparison notices.
             WriteBytes(d / "map.hmp", "old content that is longer than the new one");
             return d / "map.hmp";
         },
         nullptr, [](const TempDir&, const fs::path& t) { EXPECT_EQ(ReadBytes(t), kNew); }},
        {"a link to a file in another folder", kFollow,
         [](const TempDir& d) {
             fs::create_directory(d / "shared");
             WriteBytes(d / "shared" / "real.hmp", "old");
             // The link's text is relative to the folder that holds the link. The save must land
             // in shared/ while the link itself keeps its exact text.
             fs::create_symlink("shared/real.hmp", d / "link.hmp");
             return d / "link.hmp";
         },
         nullptr,
         [](const TempDir& d, const fs::path& t) {
             EXPECT_EQ(ReadBytes(d / "shared" / "real.hmp"), kNew);
             EXPECT_TRUE(fs::is_symlink(t));
             EXPECT_EQ(fs::read_symlink(t), "shared/real.hmp");
         }},
        {"a chain of two links", kFollow,
         [](const TempDir& d) {
             fs::create_directories(d / "a" / "b");
             WriteBytes(d / "a" / "b" / "real.hmp", "old");
             // This target counts from a/, where the second link lies. Resolved from the folder of
             // first.hmp it would be b/real.hmp at the top, in a folder that does not exist, so
             // each step of the chain needs its own base.
             fs::create_symlink("b/real.hmp", d / "a" / "second.hmp");
             fs::create_symlink(d / "a" / "second.hmp", d / "first.hmp");
             return d / "first.hmp";
         },
         nullptr,
         [](const TempDir& d, const fs::path& t) {
             EXPECT_EQ(ReadBytes(d / "a" / "b" / "real.hmp"), kNew);
             EXPECT_TRUE(fs::is_symlink(t));
             EXPECT_TRUE(fs::is_symlink(d / "a" / "second.hmp"));
         }},
        {"a link to a file not made yet makes that file", kFollow,
         [](const TempDir& d) {
             // Nothing exists behind the link yet. The new file must appear under the name the
             // link gives, and the link must not be turned into a file.
             fs::create_symlink("later.hmp", d / "link.hmp");
             return d / "link.hmp";
         },
         nullptr,
         [](const TempDir& d, const fs::path& t) {
             EXPECT_EQ(ReadBytes(d / "later.hmp"), kNew);
             EXPECT_TRUE(fs::is_symlink(t));
         }},
        {"a file of mode 0600 stays 0600", kFollow,
         [](const TempDir& d) {
             WriteBytes(d / "private.hmp", "old");
             // Replacing the file must not widen its permissions: with a umask of 022 a new file
             // would get 0644 and be readable by everyone.
             fs::permissions(d / "private.hmp", fs::perms::owner_read | fs::perms::owner_write);
             return d / "private.hmp";
         },
         nullptr,
         [](const TempDir&, const fs::path& t) {
             EXPECT_EQ(ReadBytes(t), kNew);
             EXPECT_EQ(ModeOf(t), 0600u);
         }},
        {"a file of mode 0750 behind a link stays 0750", kFollow,
         [](const TempDir& d) {
             WriteBytes(d / "tool.sh", "old");
             // The execute bits show that the mode is taken from the old file, as a new file's
             // 0666 has none. The link checks that it comes from the file behind the link.
             fs::permissions(d / "tool.sh", static_cast<fs::perms>(0750));
             fs::create_symlink("tool.sh", d / "link.sh");
             return d / "link.sh";
         },
         nullptr,
         [](const TempDir& d, const fs::path&) { EXPECT_EQ(ModeOf(d / "tool.sh"), 0750u); }},
        {"a read-only folder", kFollow,
         [](const TempDir& d) { return ReadOnlyFolder(d) / "map.hmp"; }, "cannot be written: ",
         [](const TempDir&, const fs::path& t) {
             // symlink_status does not follow links, so even a dangling link left under that name
             // would be noticed.
             EXPECT_FALSE(fs::exists(fs::symlink_status(t)));
         }},
        {"a missing folder", kFollow, [](const TempDir& d) { return d / "gone" / "map.hmp"; },
         "cannot be written: No such file or directory",
         [](const TempDir& d, const fs::path&) { EXPECT_FALSE(fs::exists(d / "gone")); }},
        {"a folder in the file's place", kFollow,
         [](const TempDir& d) {
             // The inner folder shows afterwards that the whole tree was left alone, not removed
             // and made anew.
             fs::create_directories(d / "map.hmp" / "inside");
             return d / "map.hmp";
         },
         "cannot be written: it is a folder, not a regular file",
         [](const TempDir&, const fs::path& t) { EXPECT_TRUE(fs::is_directory(t / "inside")); }},
        {"a named pipe in the file's place", kFollow,
         [](const TempDir& d) {
             // Opening a pipe for writing normally waits until somebody reads from it, so the
             // writer has to recognise the pipe by its type or the save would hang here.
             EXPECT_EQ(::mkfifo((d / "map.hmp").c_str(), 0600), 0);
             return d / "map.hmp";
         },
         "cannot be written: it is a named pipe, not a regular file",
         [](const TempDir&, const fs::path& t) { EXPECT_TRUE(fs::is_fifo(t)); }},
        // A device node of the writer's own (a copy of /dev/null where mknod is allowed, a
        // link to the real one elsewhere): never replaced by a plain file, which as root
        // would take the device away from everyone.
        {"a device behind the name", kFollow,
         [](const TempDir& d) {
             if (::mknod((d / "null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
                 fs::create_symlink("/dev/null", d / "null");
             }
             // The name saved under is a link to the device, so the type has to be judged after
             // following links, not on the name itself.
             fs::create_symlink("null", d / "out.dat");
             return d / "out.dat";
         },
         "cannot be written: it is a device, not a regular file",
         [](const TempDir& d, const fs::path&) {
             EXPECT_TRUE(fs::is_character_file(d / "null"));
             EXPECT_TRUE(fs::is_character_file("/dev/null"));
         }},
        {"a socket in the file's place", kFollow,
         [](const TempDir& d) {
             const fs::path socket = d / "s";
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const std::string path = socket.string();
             // A socket address has room for a short path only. A temporary folder with a very
             // long name fails here rather than binding to a cut-off path.
             EXPECT_LT(path.size(), sizeof address.sun_path);
             // copy adds no terminating zero. The address starts out zeroed and one byte is held
             // back, so the path stays terminated.
             path.copy(address.sun_path, sizeof address.sun_path - 1);
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             // bind is what makes the socket file, and the file stays after the descriptor is
             // closed.
             EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
             return socket;
         },
         "cannot be written: it is a socket, not a regular file",
         [](const TempDir&, const fs::path& t) { EXPECT_TRUE(fs::is_socket(t)); }},
        {"a link that leads round in a circle", kFollow,
         [](const TempDir& d) {
             // a.hmp leads to b.hmp and back, so following never reaches a file. The writer must
             // give up with the system's error and leave both links.
             fs::create_symlink("b.hmp", d / "a.hmp");
             fs::create_symlink("a.hmp", d / "b.hmp");
             return d / "a.hmp";
         },
         "cannot be written: Too many levels of symbolic links",
         [](const TempDir&, const fs::path& t) { EXPECT_TRUE(fs::is_symlink(t)); }},
        {"refusing links: a planted link", kRefuseLinks,
         [](const TempDir& d) {
             WriteBytes(d / "precious.txt", "precious");
             // With links followed, this save would overwrite precious.txt. Under the refusing
             // policy both the link and the file behind it must be untouched.
             fs::create_symlink(d / "precious.txt", d / "log.txt");
             return d / "log.txt";
         },
         "cannot be written: it is a symbolic link, not a regular file",
         [](const TempDir& d, const fs::path& t) {
             EXPECT_TRUE(fs::is_symlink(t));
             EXPECT_EQ(ReadBytes(d / "precious.txt"), "precious");
         }},
        {"refusing links: a planted link to nothing", kRefuseLinks,
         [](const TempDir& d) {
             // A check that follows links would see nothing here and take the name for free. The
             // save must still be refused, or it would make made.txt through the link.
             fs::create_symlink(d / "made.txt", d / "log.txt");
             return d / "log.txt";
         },
         "it is a symbolic link",
         [](const TempDir& d, const fs::path&) { EXPECT_FALSE(fs::exists(d / "made.txt")); }},
        {"refusing links: an old file is still replaced", kRefuseLinks,
         [](const TempDir& d) {
             // Refusing links is separate from refusing to replace: a regular file of that name is
             // still overwritten.
             WriteBytes(d / "log.txt", "old entry");
             return d / "log.txt";
         },
         nullptr, [](const TempDir&, const fs::path& t) { EXPECT_EQ(ReadBytes(t), kNew); }},
        {"exclusive: a new file", kExclusive, [](const TempDir& d) { return d / "shot.png"; },
         nullptr,
         [](const TempDir&, const fs::path& t) {
             EXPECT_EQ(ReadBytes(t), kNew);
             EXPECT_EQ(ModeOf(t), NewFileMode());
         }},
        {"exclusive: an existing file", kExclusive,
         [](const TempDir& d) {
             WriteBytes(d / "shot.png", "earlier picture");
             return d / "shot.png";
         },
         "cannot be written: something of that name is already there",
         [](const TempDir&, const fs::path& t) { EXPECT_EQ(ReadBytes(t), "earlier picture"); }},
        {"exclusive: a planted link", kExclusive,
         [](const TempDir& d) {
             // An exclusive save must count a dangling link as a taken name. The row expects only
             // the start of the message, so it does not settle whether the link or the taken name
             // is given as the reason.
             fs::create_symlink(d / "made.png", d / "shot.png");
             return d / "shot.png";
         },
         "cannot be written: ",
         [](const TempDir& d, const fs::path& t) {
             EXPECT_TRUE(fs::is_symlink(t));
             EXPECT_FALSE(fs::exists(d / "made.png"));
         }},
        {"replacing links: the link goes, the file it named stays", kReplaceLinks,
         [](const TempDir& d) {
             WriteBytes(d / "precious.txt", "precious");
             // Here the link is treated as an ordinary entry of the folder: a regular file takes
             // its place and nothing is written through it.
             fs::create_symlink(d / "precious.txt", d / "member.hmp");
             return d / "member.hmp";
         },
         nullptr,
         [](const TempDir& d, const fs::path& t) {
             EXPECT_FALSE(fs::is_symlink(t));
             EXPECT_EQ(ReadBytes(t), kNew);
             EXPECT_EQ(ReadBytes(d / "precious.txt"), "precious");
         }},
    };
}

TEST(SafeFileWriter, EachTargetGetsTheContentOrAClearRefusalAndNoTemporaryFileStays) {
    for (const SaveRow& row : SaveRows()) {
        SCOPED_TRACE(row.what);
        TempDir dir;
        const fs::path target = row.setUp(dir);
        ASSERT_FALSE(HasFatalFailure());
        const Base::Status saved = Base::WriteFileWhole(target, kNew, row.options);
        if (row.failure == nullptr) {
            EXPECT_TRUE(saved.ok()) << saved.text;
        } else {
            EXPECT_EQ(saved.code, Base::StatusCode::CannotWrite);
            // rfind from position 0 tests the start of the text. The message must begin with the
            // name the caller gave, even where a link led somewhere else.
            EXPECT_EQ(saved.text.rfind(target.string() + ": ", 0), 0u) << saved.text;
            EXPECT_NE(saved.text.find(row.failure), std::string::npos) << saved.text;
        }
        row.check(dir, target);
        EXPECT_EQ(TemporaryFilesIn(dir.Path()), std::vector<std::string>{});
        std::error_code ignored;
        // Gives back the rights ReadOnlyFolder took away, before TempDir is destroyed. In a row
        // without a "locked" folder this fails, and the error is dropped.
        fs::permissions(dir / "locked", fs::perms::owner_all, ignored);
    }
}

TEST(SafeFileWriter, AnEmptyNameIsRefused) {
    // With no name to put in front, the message is the bare reason, unlike the other refusals.
    const Base::Status saved = Base::WriteFileWhole("", kNew);
    EXPECT_EQ(saved.code, Base::StatusCode::CannotWrite);
    EXPECT_EQ(saved.text, "no file name given");
}

// A write that fails half way (the file size limit stands in for a full disk) leaves the
// old file whole and no temporary file. Run in a child, as the limit is the process's.
TEST(SafeFileWriter, AWriteThatFailsHalfWayLeavesTheOldFileWhole) {
    // The first pass replaces an old file that must survive. The second saves exclusively under a
    // free name, where the half-written file itself must disappear.
    for (const WriteOptions& options : {kFollow, kExclusive}) {
        TempDir dir;
        const fs::path target = dir / (options.replaceExisting ? "old.dat" : "fresh.dat");
        if (options.replaceExisting) WriteBytes(target, "the old file");
        const pid_t child = ::fork();
        if (child == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            // Of the 100000 bytes only the first 4096 fit. With SIGXFSZ ignored, the write beyond
            // them returns an error instead of ending the child, so the writer's own clean-up gets
            // to run.
            const rlimit limit{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            const Base::Status saved =
                Base::WriteFileWhole(target, std::string(100000, 'x'), options);
            const bool named =
                saved.text.find(": cannot be written: File too large") != std::string::npos;
            ::_exit(!saved.ok() && named ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Exit status 0 means the save failed with the expected reason. WIFEXITED comes first
        // because a child ended by a signal has no exit status to read.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        if (options.replaceExisting) {
            EXPECT_EQ(ReadBytes(target), "the old file");
        } else {
            EXPECT_FALSE(fs::exists(target)) << "a cut-off file was left";
        }
        EXPECT_EQ(TemporaryFilesIn(dir.Path()), std::vector<std::string>{});
    }
}

TEST(SafeFileWriter, StreamedContentAppearsOnlyOnCommitAndALetGoWriterChangesNothing) {
    TempDir dir;
    const fs::path one = dir / "one.dat";
    const fs::path two = dir / "two.dat";
    WriteBytes(one, "old one");
    {
        Base::SafeFileWriter first;
        // Two writers are open at once in one folder: their temporary files need different names,
        // and neither writer may take the other's for a leftover.
        Base::SafeFileWriter second;
        ASSERT_TRUE(first.Open(one).ok());
        ASSERT_TRUE(second.Open(two).ok());
        ASSERT_TRUE(first.Write("new ").ok());
        ASSERT_TRUE(first.Write("one").ok());
        ASSERT_TRUE(second.Write("two").ok());
        // Until Commit the content sits only in the temporary files, so a reader sees the complete
        // old file or none.
        EXPECT_EQ(ReadBytes(one), "old one");
        EXPECT_FALSE(fs::exists(two));
        EXPECT_EQ(TemporaryFilesIn(dir.Path()).size(), 2u);
        const Base::Status committed = first.Commit();
        EXPECT_TRUE(committed.ok()) << committed.text;
        EXPECT_EQ(ReadBytes(one), "new one");
        // second is let go uncommitted.
    }
    EXPECT_FALSE(fs::exists(two));
    EXPECT_EQ(TemporaryFilesIn(dir.Path()), std::vector<std::string>{});

    // An exclusive file let go uncommitted goes too.
    {
        Base::SafeFileWriter writer;
        // An exclusive save has no old file to fall back on, so letting the writer go must leave
        // the name free again.
        ASSERT_TRUE(writer.Open(two, kExclusive).ok());
        ASSERT_TRUE(writer.Write("half").ok());
    }
    EXPECT_FALSE(fs::exists(two));
}

// The name is free when Open looks at it and taken by the time Commit runs. Commit therefore has
// to check again, fail, and remove its temporary file.
TEST(SafeFileWriter, SomethingThatTakesTheNameBeforeCommitIsNotReplaced) {
    const struct {
        const char* what;
        WriteOptions options;
        std::function<void(const fs::path&)> plant;
        const char* reason;
    } rows[] = {
        {"a folder", kFollow, [](const fs::path& t) { fs::create_directories(t / "inside"); },
         "cannot be replaced: "},
        {"a named pipe", kFollow, [](const fs::path& t) { ::mkfifo(t.c_str(), 0600); },
         "cannot be replaced: it is a named pipe, not a regular file"},
        {"a link where links are refused", kRefuseLinks,
         [](const fs::path& t) { fs::create_symlink("/etc/passwd", t); },
         "cannot be replaced: it is a symbolic link, not a regular file"},
    };
    // For the folder only the start of the reason is compared, while the other two rows fix the
    // full wording.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TempDir dir;
        const fs::path target = dir / "late.dat";
        Base::SafeFileWriter writer;
        ASSERT_TRUE(writer.Open(target, row.options).ok());
        ASSERT_TRUE(writer.Write(kNew).ok());
        row.plant(target);
        const Base::Status committed = writer.Commit();
        EXPECT_FALSE(committed.ok());
        EXPECT_NE(committed.text.find(target.string() + ": " + row.reason), std::string::npos)
            << committed.text;
        // The link must not be followed here: /etc/passwd is a regular file, so following it would
        // fail the check although the planted link is still in place.
        EXPECT_NE(fs::symlink_status(target).type(), fs::file_type::regular);
        EXPECT_EQ(TemporaryFilesIn(dir.Path()), std::vector<std::string>{});
        // The first failure stands.
        EXPECT_EQ(writer.Write("more").text, committed.text);
    }
}

}  // namespace
