/*
 * Drives the packer on real files in a fresh temporary folder and checks what ends up on disk: the
 * archive's member names and data, the status and error text, and the absence of leftover .part
 * files. Good archives are read back through the unpacker, through libzip directly and through the
 * unzip tool, so a mistake shared by packer and unpacker can still show. Failures run through one
 * parameterized test whose cases differ in how they prepare the folder. The order that matters
 * throughout is path, settings, files, error check, then Release, which is the step that puts the
 * archive under its final name.
 */
#include "Platform/Archive/ArchivePacker.h"
#include "Platform/Archive/ArchiveUnpacker.h"
#include "testing/SampleLevel.h"
#include "testing/TempDir.h"
#include "testing/ZipFixtures.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

using Platform::Archive::ArchivePacker;
using Platform::Archive::ArchiveStatus;
using Platform::Archive::ArchiveUnpacker;
using Testing::ReadBytes;
using Testing::TempDir;
using Testing::WriteBytes;

// Packs the files in the given order the way the archiver does; returns the error flag.
std::int32_t Pack(const std::filesystem::path& archive,
                  const std::vector<std::filesystem::path>& files, std::string* error = nullptr) {
    ArchivePacker packer;
    packer.SetArchivePath(archive);
    packer.SetFirstSetting(0);
    packer.SetSecondSetting(0);
    for (const auto& file : files) packer.AddFile(file);
    // The flag and text are taken before Release, so they cover adding the files but not the final
    // rename. A test about the rename has to drive an ArchivePacker itself and look at what
    // Release returns.
    const std::int32_t flag = packer.ErrorFlag();
    if (error != nullptr) *error = packer.ErrorText();
    packer.Release();
    return flag;
}

// The target folder must exist beforehand, otherwise the unpacker answers kTargetUnusable; callers
// therefore create "temp" first.
std::int32_t Unpack(const std::filesystem::path& archive, const std::filesystem::path& target) {
    ArchiveUnpacker unpacker;
    unpacker.SetArchivePath(archive);
    unpacker.SetTargetDirectory(target);
    unpacker.SetSetting(0);
    return unpacker.ExtractAll("", "");
}

bool NoTemporaryFilesIn(const std::filesystem::path& folder) {
    // Looks at the folder's direct entries and not into subfolders, which is enough where the
    // archive is written straight into that folder.
    return std::none_of(std::filesystem::directory_iterator(folder),
                        std::filesystem::directory_iterator(),
                        [](const auto& entry) { return entry.path().extension() == ".part"; });
}

TEST(ArchivePacker, AllFourMembersComeBackByteForByteUnderBareNames) {
    TempDir dir;
    const auto level = Testing::WriteSampleLevel(dir.Path(), "hill");
    const auto objects = dir / "hill.omp";
    // The explicit length keeps the bytes after the embedded NUL, where a plain C string would
    // stop after "any". The literal has 12 characters and the 13th byte is its terminating NUL, so
    // the data also ends in a zero byte. Together with the CR LF pair and 0xFF this would expose
    // text-mode or string-based copying.
    WriteBytes(objects, std::string("any\0bytes\r\n\xff", 13));
    const auto archive = dir / "hill.dat";

    ASSERT_EQ(Pack(archive, {level.light, level.texture, level.height, objects}), 0);

    // Compared as a vector, so the members must be stored in the order they were added; the
    // extracted files below are compared as a set, since a folder has no order.
    EXPECT_EQ(Testing::StoredNames(archive),
              (std::vector<std::string>{"hill.lmp", "hill.tmp", "hill.hmp", "hill.omp"}));
    // A second opinion from a separate ZIP reader, which tests each member's checksum. It needs
    // unzip on the search path; the quotes keep a path with blanks in one piece.
    EXPECT_EQ(std::system(("unzip -tq '" + archive.string() + "' >/dev/null").c_str()), 0);
    std::filesystem::create_directory(dir / "temp");
    ASSERT_EQ(Unpack(archive, dir / "temp"), 0);
    EXPECT_EQ(Testing::ListTree(dir / "temp"),
              (std::set<std::string>{"hill.lmp", "hill.tmp", "hill.hmp", "hill.omp"}));
    for (const auto& original : {level.light, level.texture, level.height, objects}) {
        EXPECT_EQ(ReadBytes(dir / "temp" / original.filename()), ReadBytes(original))
            << original.filename();
    }
    const std::string light = ReadBytes(dir / "temp" / "hill.lmp");
    // The byte comparison above would also hold for two empty files, so the line count makes sure
    // that a full-sized light map made the trip.
    EXPECT_EQ(std::count(light.begin(), light.end(), '\n'), 240000);
}

TEST(ArchivePacker, MembersAreDeflated) {
    TempDir dir;
    const auto level = Testing::WriteSampleLevel(dir.Path(), "hill");
    ASSERT_EQ(Pack(dir / "hill.dat", {level.light}), 0);
    int error = 0;
    // Opened with libzip directly because the unpacker does not report how a member was
    // compressed.
    zip_t* zip = zip_open((dir / "hill.dat").c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(zip, nullptr);
    zip_stat_t stat;
    ASSERT_EQ(zip_stat_index(zip, 0, 0, &stat), 0);
    EXPECT_EQ(stat.comp_method, ZIP_CM_DEFLATE);
    // The method alone does not show that anything shrank: a member of 1000 bytes must take fewer
    // than 250 in the archive to pass.
    EXPECT_LT(stat.comp_size * 4, stat.size);
    zip_discard(zip);
}

TEST(ArchivePacker, NoFilesMakesAnEmptyArchiveThatExtractsNothing) {
    TempDir dir;
    ASSERT_EQ(Pack(dir / "hill.dat", {}), 0);
    ASSERT_TRUE(std::filesystem::exists(dir / "hill.dat"));
    EXPECT_TRUE(Testing::StoredNames(dir / "hill.dat").empty());
    std::filesystem::create_directory(dir / "temp");
    // Success here also proves that the packer wrote a real ZIP structure, because the unpacker
    // refuses a zero-length file as kNotAnArchive before libzip sees it.
    EXPECT_EQ(Unpack(dir / "hill.dat", dir / "temp"), 0);
    EXPECT_TRUE(std::filesystem::is_empty(dir / "temp"));
}

TEST(ArchivePacker, ReplacesAnEarlierArchiveOnlyOnRelease) {
    TempDir dir;
    WriteBytes(dir / "hill.hmp", "new height map");
    // This text is not a ZIP file, so the test also shows that the packer replaces whatever file
    // is there instead of opening it as an archive to update.
    WriteBytes(dir / "hill.dat", "earlier archive");
    {
        ArchivePacker packer;
        packer.SetArchivePath(dir / "hill.dat");
        packer.AddFile(dir / "hill.hmp");
        ASSERT_EQ(packer.ErrorFlag(), 0);
        // The member has been accepted by now, yet the destination must still hold the old bytes.
        EXPECT_EQ(ReadBytes(dir / "hill.dat"), "earlier archive");
        EXPECT_TRUE(packer.Release());
    }
    EXPECT_EQ(Testing::StoredNames(dir / "hill.dat"), std::vector<std::string>{"hill.hmp"});
    EXPECT_TRUE(NoTemporaryFilesIn(dir.Path()));
}

TEST(ArchivePacker, AFailedRenameOnReleaseIsReportedAndLeavesNoTemporaryFile) {
    TempDir dir;
    WriteBytes(dir / "hill.hmp", "height");
    ArchivePacker packer;
    packer.SetArchivePath(dir / "hill.dat");
    packer.AddFile(dir / "hill.hmp");
    // Nothing is wrong up to this point, so the failure below can come from Release alone.
    ASSERT_EQ(packer.ErrorFlag(), 0);
    // Something takes the name meanwhile that a file cannot replace.
    std::filesystem::create_directories(dir / "hill.dat" / "inside");
    EXPECT_FALSE(packer.Release());
    EXPECT_EQ(packer.Status(), ArchiveStatus::kWriteFailed);
    EXPECT_NE(packer.ErrorText().find("hill.dat: cannot be replaced"), std::string::npos)
        << packer.ErrorText();
    // The nested folder shows that the failed rename did not clear away what blocked it.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "hill.dat" / "inside"));
    EXPECT_TRUE(NoTemporaryFilesIn(dir.Path()));
}

// The folder the packer cannot create files in: a read-only folder, or for a user whom
// permissions do not stop (root), a folder of the kernel's that takes no new files.
std::filesystem::path ReadOnlyFolder(const TempDir& dir) {
    const auto folder = dir / "locked";
    std::filesystem::create_directory(folder);
    // Search permission stays on so that the test can still look up hill.dat inside the folder;
    // just the right to create entries is taken away.
    std::filesystem::permissions(
        folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // access returns 0 when writing is allowed in spite of the mode bits, which is how root is
    // recognized without asking for the user id.
    return ::access(folder.c_str(), W_OK) == 0 ? std::filesystem::path("/proc") : folder;
}

// A file that exists but cannot be read: no read permission, or for root, a kernel file
// whose reading fails.
std::filesystem::path UnreadableFile(const TempDir& dir) {
    const auto file = dir / "secret.tmp";
    WriteBytes(file, "texture");
    std::filesystem::permissions(file, std::filesystem::perms::none);
    // For root the file can be opened but reading from its start fails, so the packer meets the
    // error at a later step than with the permission-less file.
    return ::access(file.c_str(), R_OK) == 0 ? std::filesystem::path("/proc/self/mem") : file;
}

struct PackFailure {
    // Becomes the suffix of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* label;
    // Prepares the inputs in dir; returns the destination and the files to add.
    std::function<std::pair<std::filesystem::path, std::vector<std::filesystem::path>>(
        const TempDir&)>
        setUp;
    ArchiveStatus status;
    const char* textPart;  // the error text names this file
};

class ArchivePackerFailure : public ::testing::TestWithParam<PackFailure> {};

TEST_P(ArchivePackerFailure, SetsTheFlagNamesTheFileAndKeepsTheEarlierArchive) {
    TempDir dir;
    WriteBytes(dir / "hill.hmp", "height");
    WriteBytes(dir / "hill.lmp", "light");
    // Runs after hill.hmp and hill.lmp are written, so a case can list them without creating them.
    auto [destination, files] = GetParam().setUp(dir);
    // Decides which promise is checked at the end: a file already at the destination must keep its
    // bytes, and a free name must stay free. An empty path or a folder counts as neither and
    // leaves both checks out.
    const bool hadEarlier = std::filesystem::is_regular_file(destination);
    const std::string earlier = hadEarlier ? ReadBytes(destination) : std::string();

    std::string error;
    const std::int32_t flag = Pack(destination, files, &error);

    EXPECT_EQ(flag, Platform::Archive::ToResult(GetParam().status)) << error;
    EXPECT_NE(error.find(GetParam().textPart), std::string::npos) << error;
    if (hadEarlier) {
        EXPECT_EQ(ReadBytes(destination), earlier);
    } else if (!destination.empty() && !std::filesystem::is_directory(destination)) {
        EXPECT_FALSE(std::filesystem::exists(destination));
    }
    EXPECT_TRUE(NoTemporaryFilesIn(dir.Path()));
}

std::pair<std::filesystem::path, std::vector<std::filesystem::path>> WithEarlier(
    const TempDir& dir, std::vector<std::filesystem::path> files) {
    WriteBytes(dir / "hill.dat", "earlier archive");
    return {dir / "hill.dat", std::move(files)};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArchivePackerFailure,
    ::testing::Values(
        PackFailure{"MissingInput",
                    [](const TempDir& d) {
                        // The good file comes first, so the failure strikes when a member has
                        // already been accepted and a partly filled archive could be left behind.
                        return WithEarlier(d, {d / "hill.lmp", d / "missing.tmp"});
                    },
                    ArchiveStatus::kInputUnreadable, "missing.tmp: cannot be read: No such file"},
        PackFailure{"InputIsAFolder",
                    [](const TempDir& d) {
                        std::filesystem::create_directory(d / "maps.tmp");
                        return WithEarlier(d, {d / "hill.lmp", d / "maps.tmp"});
                    },
                    ArchiveStatus::kInputUnreadable, "maps.tmp: is not a file"},
        PackFailure{"UnreadableInput",
                    [](const TempDir& d) {
                        // The expected text leaves out the file name and the system's reason,
                        // since both depend on whether the test runs as root.
                        return WithEarlier(d, {d / "hill.lmp", UnreadableFile(d)});
                    },
                    ArchiveStatus::kInputUnreadable, ": cannot be read: "},
        PackFailure{"TwoFilesOfOneName",
                    [](const TempDir& d) {
                        // The second file sits in its own folder so that both can exist on a
                        // case-insensitive file system. Their bare names differ in case alone and
                        // so collide as members.
                        std::filesystem::create_directory(d / "other");
                        WriteBytes(d / "other" / "HILL.hmp", "other height");
                        return WithEarlier(d, {d / "hill.hmp", d / "other" / "HILL.hmp"});
                    },
                    ArchiveStatus::kDuplicateMember, "HILL.hmp: a file named hill.hmp"},
        PackFailure{"InputPastTheMemberBound",
                    [](const TempDir& d) {
                        WriteBytes(d / "huge.lmp", "");
                        // Growing an empty file gives 64 * 1024 * 1024 + 1 = 67108865 bytes, one
                        // past the bound, without writing them from the test; many file systems
                        // store such a file as a hole.
                        std::filesystem::resize_file(d / "huge.lmp",
                                                     Platform::Archive::kMaxMemberBytes + 1);
                        return WithEarlier(d, {d / "hill.hmp", d / "huge.lmp"});
                    },
                    ArchiveStatus::kMemberTooLarge, "huge.lmp: is larger than the 64 MiB"},
        PackFailure{"NameNoArchiveCanHold",
                    [](const TempDir& d) {
                        // The colon is legal in a Linux file name but IsBareMemberName refuses it,
                        // so an archive holding this member could not be unpacked.
                        WriteBytes(d / "hill:2.hmp", "height");
                        return WithEarlier(d, {d / "hill:2.hmp"});
                    },
                    ArchiveStatus::kUnsafeMemberName,
                    "hill:2.hmp: has a name that a level archive cannot hold"},
        PackFailure{"InputIsTheDestination",
                    [](const TempDir& d) {
                        // The destination counts as an earlier file here, so the test also checks
                        // that the input survives with its bytes unchanged.
                        WriteBytes(d / "hill.dat", "a height map under the archive's name");
                        return std::pair{d / "hill.dat",
                                         std::vector<std::filesystem::path>{d / "hill.dat"}};
                    },
                    ArchiveStatus::kDestinationUnusable, "hill.dat: is the archive being written"},
        PackFailure{"DestinationFolderMissing",
                    [](const TempDir& d) {
                        // The expected text names the absent folder rather than the archive, as
                        // that is what the user has to create.
                        return std::pair{d / "nowhere" / "hill.dat",
                                         std::vector<std::filesystem::path>{d / "hill.hmp"}};
                    },
                    ArchiveStatus::kDestinationUnusable, "nowhere does not exist"},
        PackFailure{"DestinationFolderReadOnly",
                    [](const TempDir& d) {
                        // The text stops before the system's reason, which can differ between the
                        // locked folder and /proc.
                        return std::pair{ReadOnlyFolder(d) / "hill.dat",
                                         std::vector<std::filesystem::path>{d / "hill.hmp"}};
                    },
                    ArchiveStatus::kDestinationUnusable, "hill.dat: cannot be written: "},
        PackFailure{"DestinationIsAFolder",
                    [](const TempDir& d) {
                        std::filesystem::create_directory(d / "hill.dat");
                        return std::pair{d / "hill.dat",
                                         std::vector<std::filesystem::path>{d / "hill.hmp"}};
                    },
                    ArchiveStatus::kDestinationUnusable, "hill.dat: is a folder"},
        PackFailure{"EmptyDestination",
                    [](const TempDir& d) {
                        // Status and text are the same as those the unpacker gives for an empty
                        // path.
                        return std::pair{std::filesystem::path(),
                                         std::vector<std::filesystem::path>{d / "hill.hmp"}};
                    },
                    ArchiveStatus::kNoArchivePath, "no archive file name given"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ArchivePacker, FirstFailureWinsAndLaterFilesAreNotAdded) {
    TempDir dir;
    WriteBytes(dir / "hill.hmp", "height");
    ArchivePacker packer;
    packer.SetArchivePath(dir / "hill.dat");
    packer.AddFile(dir / "missing.lmp");
    // This file is valid and would be added on its own; the checks below show that the earlier
    // failure keeps it out and is not overwritten by a success.
    packer.AddFile(dir / "hill.hmp");
    EXPECT_EQ(packer.Status(), ArchiveStatus::kInputUnreadable);
    EXPECT_NE(packer.ErrorText().find("missing.lmp"), std::string::npos);
    EXPECT_TRUE(packer.MemberNames().empty());
    // Once a file has failed, Release reports failure too and creates no archive, not even an
    // empty one.
    EXPECT_FALSE(packer.Release());
    EXPECT_FALSE(std::filesystem::exists(dir / "hill.dat"));
}

}  // namespace
