/*
 * Checks what the unpacker extracts and, above all, what it refuses. Each test builds a Layout,
 * puts an archive at its hill.dat path and runs the unpacker into temp/. The refusals are table
 * rows holding a label, a function that prepares the layout and the status expected; one
 * parameterised test runs them and compares the folder tree before and after. The plain tests
 * further down cover repeated extraction, a link in the target, zips from other tools, a blocked
 * name and arguments without effect.
 */
#include "Platform/Archive/ArchivePacker.h"
#include "Platform/Archive/ArchiveUnpacker.h"
#include "testing/SampleLevel.h"
#include "testing/TempDir.h"
#include "testing/ZipFixtures.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

using Platform::Archive::ArchiveStatus;
using Platform::Archive::ArchiveUnpacker;
using Testing::Entry;
using Testing::ListTree;
using Testing::MakeZip;
using Testing::ReadBytes;
using Testing::TempDir;
using Testing::WriteBytes;

// A program directory in miniature: levels/ holds the archive, temp/ receives the members.
struct Layout {
    // Must stay the first member: the paths below are built from it, and members are initialised
    // in the order they are declared.
    TempDir root;
    std::filesystem::path levels = root / "levels";
    std::filesystem::path temp = root / "temp";
    std::filesystem::path archive = levels / "hill.dat";
    Layout() {
        std::filesystem::create_directory(levels);
        std::filesystem::create_directory(temp);
    }
    // Uses a new unpacker for each call, so no setting or error text carries over from one
    // extraction to the next. Returns the numeric result, 0 on success, and copies the error text
    // out before the unpacker goes away.
    std::int32_t Extract(std::string* error = nullptr, bool scratch = false) const {
        ArchiveUnpacker unpacker;
        unpacker.SetScratchTarget(scratch);
        unpacker.SetArchivePath(archive);
        unpacker.SetTargetDirectory(temp /
                                    "");  // with the trailing separator, as the game passes it
        unpacker.SetSetting(0);
        const std::int32_t result = unpacker.ExtractAll("", "");
        if (error != nullptr) *error = unpacker.ErrorText();
        return result;
    }
};

// Sets the uncompressed size of the archive's one member in its local and central headers.
void PatchStatedSize(const std::filesystem::path& path, std::uint32_t size) {
    std::string bytes = ReadBytes(path);
    // Overwrites four bytes, lowest byte first as ZIP stores numbers, at the given distance from
    // the first match of the signature. A size of 400 (0x190) becomes 90 01 00 00. Only the first
    // match is changed, hence the limit to one member.
    const auto patch = [&](const char* signature, std::size_t offset) {
        const auto at = bytes.find(std::string(signature, 4));
        // The assertion returns from the lambda alone, so after a failure the rest of
        // PatchStatedSize still runs.
        ASSERT_NE(at, std::string::npos);
        for (int i = 0; i < 4; ++i)
            bytes[at + offset + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    };
    // The size lies 22 bytes into a local header and 24 into a central one, which has a further
    // two-byte version field in front. Both are set so that the two headers agree on the false
    // size.
    patch("PK\x03\x04", 22);
    patch("PK\x01\x02", 24);
    WriteBytes(path, bytes);
}

// One refusal case. The label becomes part of the test's name, so within a suite it must be unique
// and made of letters and digits.
struct Hostile {
    const char* label;
    std::function<void(const Layout&)> make;  // writes layout.archive
    ArchiveStatus status;
};

class ArchiveUnpackerRefuses : public ::testing::TestWithParam<Hostile> {};

// Runs every row twice, with and without the scratch setting, on one layout. The second pass
// therefore also depends on the first having left the archive and folders as they were.
TEST_P(ArchiveUnpackerRefuses, WithNothingWrittenAnywhere) {
    Layout layout;
    GetParam().make(layout);
    // Listed after make has run, so whatever the case itself put there or took away belongs to the
    // starting state.
    const auto before = ListTree(layout.root.Path());

    // Into a scratch folder (members not flushed to the disk) the same checks hold.
    for (const bool scratch : {false, true}) {
        std::string error;
        EXPECT_EQ(layout.Extract(&error, scratch), Platform::Archive::ToResult(GetParam().status))
            << error << (scratch ? " (scratch)" : "");

        EXPECT_NE(error.find("hill.dat"), std::string::npos) << error;
        // The listing covers the whole root and not just temp/, so a member that landed beside the
        // target, as ../escaped.hmp would, shows up too.
        EXPECT_EQ(ListTree(layout.root.Path()), before);
        // TargetFolderMissing removes temp/, and is_empty throws for a path that does not exist,
        // so existence is asked first.
        EXPECT_TRUE(!std::filesystem::exists(layout.temp) ||
                    std::filesystem::is_empty(layout.temp));
    }
}

// A real archive of a full level, for cutting and damaging.
void MakeLevelArchive(const Layout& l) {
    // The base name src differs from hill.dat, so members unpacked from this archive are called
    // src.lmp, src.tmp and src.hmp.
    const auto level = Testing::WriteSampleLevel(l.root.Path(), "src");
    Platform::Archive::ArchivePacker packer;
    packer.SetArchivePath(l.archive);
    for (const auto& file : {level.light, level.texture, level.height}) packer.AddFile(file);
    ASSERT_TRUE(packer.Release()) << packer.ErrorText();
    // Leaves the archive as the only copy of the level in the layout.
    for (const auto& file : {level.light, level.texture, level.height})
        std::filesystem::remove(file);
}

// Keeps the leading share of the archive. The new size is rounded down, so 0.5 of 1001 bytes keeps
// 500, and even 0.999 cuts at least one byte. A ZIP file ends with the record that leads to its
// directory, so a small cut is enough to make it unrecognisable.
void Truncate(const Layout& l, double keep) {
    MakeLevelArchive(l);
    const auto size = std::filesystem::file_size(l.archive);
    std::filesystem::resize_file(l.archive,
                                 static_cast<std::uintmax_t>(static_cast<double>(size) * keep));
}

// Builds a row whose archive has an acceptable member ahead of the bad name. As the test allows no
// file at all, the names must be checked before the first member is written. The name is captured
// by value because the row outlives this call.
Hostile NamedMember(const char* label, std::string name) {
    return {label,
            [name](const Layout& l) {
                MakeZip(l.archive, {{"hill.lmp", "light"}, {name, "escaped"}});
            },
            ArchiveStatus::kUnsafeMemberName};
}

// One byte more than a member may have, the smallest size that must be refused.
// ArchivePastTheBound borrows its first 60 MiB as well.
const std::string kZeros(Platform::Archive::kMaxMemberBytes + 1, '\0');

// Rows refused for what a member is or claims: its name, its type, its size, a clash with another
// member, or the number of members. Backslashes and drive letters are ordinary characters in a
// POSIX file name but form paths on Windows, and they are refused here all the same.
INSTANTIATE_TEST_SUITE_P(
    Hostile, ArchiveUnpackerRefuses,
    ::testing::Values(
        NamedMember("ParentFolder", "../escaped.hmp"),
        NamedMember("DeepParentFolder", "../../../../../../tmp/escaped.hmp"),
        NamedMember("SubFolder", "maps/hill.hmp"), NamedMember("Backslash", "..\\escaped.hmp"),
        NamedMember("DriveLetter", "C:escaped.hmp"),
        NamedMember("DriveLetterPath", "C:\\escaped.hmp"), NamedMember("FolderEntry", "maps/"),
        NamedMember("DotDot", ".."),
        Hostile{"AbsolutePath",
                [](const Layout& l) {
                    // The path is built when the test runs, since it depends on this layout's own
                    // root. A member that did escape would then land inside the tree being
                    // compared.
                    MakeZip(l.archive, {{(l.root / "escaped.hmp").string(), "escaped"}});
                },
                ArchiveStatus::kUnsafeMemberName},
        Hostile{"SymbolicLink",
                [](const Layout& l) {
                    // In a ZIP a symbolic link is a member whose mode says link and whose data is
                    // the link's target. The name is a plain one, so only the type can be the
                    // reason for refusal.
                    MakeZip(l.archive,
                            {{"hill.hmp", (l.root / "outside.txt").string(), S_IFLNK | 0777}});
                },
                ArchiveStatus::kSymbolicLinkMember},
        Hostile{"NamedPipe",
                [](const Layout& l) {
                    // Again a harmless name, with the file type in the mode as the only thing
                    // wrong.
                    MakeZip(l.archive, {{"hill.hmp", "", S_IFIFO | 0644}});
                },
                ArchiveStatus::kSpecialFileMember},
        Hostile{"TwoMembersOfOneName",
                [](const Layout& l) {
                    // libzip will not store two equal names; rename one in the headers.
                    MakeZip(l.archive, {{"hill.hmp", "first"}, {"hxll.hmp", "second"}});
                    // Both names are eight characters long, so the lengths and offsets recorded in
                    // the archive stay right.
                    Testing::PatchBytes(l.archive, "hxll.hmp", "hill.hmp");
                },
                ArchiveStatus::kDuplicateMember},
        Hostile{"TwoMembersDifferingInCase",
                [](const Layout& l) {
                    // These are two files on a case-sensitive file system but one file where case
                    // is ignored, and there the second would overwrite the first.
                    MakeZip(l.archive, {{"hill.hmp", "first"}, {"HILL.hmp", "second"}});
                },
                ArchiveStatus::kDuplicateMember},
        Hostile{"MemberPastTheBound",
                [](const Layout& l) {
                    MakeZip(l.archive, {{"hill.lmp", kZeros}});
                },
                ArchiveStatus::kMemberTooLarge},
        Hostile{"ArchivePastTheBound",
                [](const Layout& l) {
                    // 60u << 20 is 62,914,560 bytes, and kZeros must be at least that long for the
                    // view to stay inside it. One such member has to fit the member bound while
                    // five, 314,572,800 bytes, exceed the archive bound; otherwise the row would
                    // meet a different status.
                    const std::string_view sixty(kZeros.data(), 60u << 20);
                    std::vector<Entry> entries;
                    for (const char* name : {"a.lmp", "b.lmp", "c.lmp", "d.lmp", "e.lmp"})
                        entries.push_back({name, std::string(sixty)});
                    MakeZip(l.archive, entries);
                },
                ArchiveStatus::kArchiveTooLarge},
        Hostile{"MemberLargerThanItClaims",
                [](const Layout& l) {
                    MakeZip(l.archive, {{"hill.hmp", std::string(40000, 'A')}});
                    // The headers now state 400 bytes for data of 40000. Both sizes are far below
                    // the general member bound, so the refusal has to come from the data
                    // outgrowing its stated size.
                    PatchStatedSize(l.archive, 400);
                },
                ArchiveStatus::kMemberTooLarge},
        Hostile{"TooManyMembers",
                [](const Layout& l) {
                    std::vector<Entry> entries;
                    // The <= makes kMaxMembers + 1 entries, one too many. The names 0.omp, 1.omp
                    // and so on are all different and the contents one byte each, which keeps the
                    // duplicate and size checks out of play.
                    for (std::uint64_t i = 0; i <= Platform::Archive::kMaxMembers; ++i) {
                        std::string name = std::to_string(i);
                        name += ".omp";
                        entries.push_back({name, "x"});
                    }
                    MakeZip(l.archive, entries);
                },
                ArchiveStatus::kTooManyMembers}),
    [](const auto& info) { return std::string(info.param.label); });

// Rows where the archive as a whole, its stored data or the target folder is unusable. A path that
// cannot be read as a file, missing or a folder, has a different status from a readable file that
// is no ZIP.
INSTANTIATE_TEST_SUITE_P(
    Broken, ArchiveUnpackerRefuses,
    ::testing::Values(
        Hostile{"Missing", [](const Layout&) {}, ArchiveStatus::kArchiveUnreadable},
        Hostile{"Empty", [](const Layout& l) { WriteBytes(l.archive, ""); },
                ArchiveStatus::kNotAnArchive},
        Hostile{"NotAZip",
                [](const Layout& l) { WriteBytes(l.archive, "AAAAAAAAAA level heights"); },
                ArchiveStatus::kNotAnArchive},
        Hostile{"AFolder", [](const Layout& l) { std::filesystem::create_directory(l.archive); },
                ArchiveStatus::kArchiveUnreadable},
        Hostile{"TruncatedToHalf", [](const Layout& l) { Truncate(l, 0.5); },
                ArchiveStatus::kNotAnArchive},
        Hostile{"TruncatedByAFewBytes", [](const Layout& l) { Truncate(l, 0.999); },
                ArchiveStatus::kNotAnArchive},
        Hostile{"DamagedData",
                [](const Layout& l) {
                    MakeLevelArchive(l);
                    std::string bytes = ReadBytes(l.archive);
                    // The damage lies near the start and the directory at the end stays whole, so
                    // the archive still opens and the fault appears only when a member is read.
                    // XOR with a non-zero value changes each of the 40 bytes whatever it held:
                    // 0x00 becomes 0x5A and 0x5A becomes 0x00.
                    for (std::size_t i = 200; i < 240; ++i)
                        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
                    WriteBytes(l.archive, bytes);
                },
                ArchiveStatus::kMemberUnreadable},
        Hostile{"TargetFolderMissing",
                [](const Layout& l) {
                    MakeLevelArchive(l);
                    // The archive is intact here, so the missing target is the only reason to
                    // refuse.
                    std::filesystem::remove(l.temp);
                },
                ArchiveStatus::kTargetUnusable}),
    [](const auto& info) { return std::string(info.param.label); });

// The second and third runs meet the files of the run before, so extraction has to replace
// existing files without failing or leaving extra names behind.
TEST(ArchiveUnpacker, ExtractingTwiceLeavesTheSameFiles) {
    Layout layout;
    MakeLevelArchive(layout);
    ASSERT_EQ(layout.Extract(), 0);
    const auto first = ListTree(layout.temp);
    const std::string light = ReadBytes(layout.temp / "src.lmp");
    ASSERT_EQ(layout.Extract(), 0);
    EXPECT_EQ(ListTree(layout.temp), first);
    // Two listings could be equal and both wrong, so the first is also held against the names
    // expected.
    EXPECT_EQ(first, (std::set<std::string>{"src.lmp", "src.tmp", "src.hmp"}));
    EXPECT_EQ(ReadBytes(layout.temp / "src.lmp"), light);
    // The game's scratch unpack, not flushed to the disk, leaves the same files.
    ASSERT_EQ(layout.Extract(nullptr, true), 0);
    EXPECT_EQ(ListTree(layout.temp), first);
    EXPECT_EQ(ReadBytes(layout.temp / "src.lmp"), light);
}

// Writing through the existing name would follow the link and change outside.txt, so the link
// itself has to give way to a new file.
TEST(ArchiveUnpacker, ALinkPlantedInTheTargetIsReplacedNotFollowed) {
    Layout layout;
    WriteBytes(layout.root / "outside.txt", "keep me");
    std::filesystem::create_symlink(layout.root / "outside.txt", layout.temp / "hill.hmp");
    MakeZip(layout.archive, {{"hill.hmp", "heights"}});
    ASSERT_EQ(layout.Extract(), 0);
    EXPECT_EQ(ReadBytes(layout.root / "outside.txt"), "keep me");
    // Reading through a surviving link would also give the member's text if it had been written
    // there, so the contents alone do not show that the link is gone.
    EXPECT_FALSE(std::filesystem::is_symlink(layout.temp / "hill.hmp"));
    EXPECT_EQ(ReadBytes(layout.temp / "hill.hmp"), "heights");
}

// Archives made by other tools from the three bare files load the same way.
TEST(ArchiveUnpacker, ExtractsArchivesOfOtherZipTools) {
    struct Tool {
        const char* label;
        std::string command;  // run in the folder of the map files; writes hill.dat
    };
    for (const Tool& tool :
         {Tool{"zip", "zip -q hill.dat hill.lmp hill.tmp hill.hmp"},
          // Written to a pipe, zip cannot seek back: the local headers hold no sizes and
          // each member's sizes follow its data in a data descriptor.
          Tool{"zip to a pipe", "zip -q - hill.lmp hill.tmp hill.hmp | cat > hill.dat"},
          Tool{"python zipfile to a pipe",
               "python3 -c \"import sys, zipfile; z = zipfile.ZipFile(sys.stdout.buffer, 'w', "
               "zipfile.ZIP_DEFLATED); [z.write(n) for n in ('hill.lmp', 'hill.tmp', 'hill.hmp')]; "
               "z.close()\" | cat > hill.dat"},
          Tool{"python zipfile",
               "python3 -c \"import zipfile; z = zipfile.ZipFile('hill.dat', 'w', "
               "zipfile.ZIP_DEFLATED); "
               "[z.write(n) for n in ('hill.lmp', 'hill.tmp', 'hill.hmp')]; z.close()\""}}) {
        SCOPED_TRACE(tool.label);
        Layout layout;
        // The tools run inside this folder and are given bare names, so the members they store
        // carry no folder part, which the unpacker would refuse.
        const auto maps = layout.root / "maps";
        std::filesystem::create_directory(maps);
        const auto level = Testing::WriteSampleLevel(maps, "hill");
        // The quotes keep a path with spaces in one piece, and && stops the tool from running in
        // the wrong folder if cd fails. The commands need zip and python3 on the machine.
        ASSERT_EQ(std::system(("cd '" + maps.string() + "' && " + tool.command).c_str()), 0);
        // Only the archive moves; the map files stay in maps/ to be compared with the extracted
        // ones below.
        std::filesystem::rename(maps / "hill.dat", layout.archive);

        std::string error;
        ASSERT_EQ(layout.Extract(&error), 0) << error;
        EXPECT_EQ(ListTree(layout.temp),
                  (std::set<std::string>{"hill.lmp", "hill.tmp", "hill.hmp"}));
        for (const auto& file : {level.light, level.texture, level.height}) {
            EXPECT_EQ(ReadBytes(layout.temp / file.filename()), ReadBytes(file)) << file.filename();
        }
    }
}

// A name in the target held by something a member cannot replace refuses the archive before
// any member is written, whichever member it is.
TEST(ArchiveUnpacker, AFolderNamedLikeAMemberRefusesTheArchiveWithNoMemberWritten) {
    // Each member takes its turn as the blocked one. With the last blocked, an unpacker that found
    // out only on reaching it would already have written the other two.
    for (const char* blocked : {"hill.lmp", "hill.tmp", "hill.hmp"}) {
        SCOPED_TRACE(blocked);
        Layout layout;
        MakeZip(layout.archive,
                {{"hill.lmp", "light"}, {"hill.tmp", "texture"}, {"hill.hmp", "heights"}});
        std::filesystem::create_directory(layout.temp / blocked);
        // A file inside keeps the folder from being removed as an empty one, and the listing shows
        // whether it survived.
        WriteBytes(layout.temp / blocked / "inside", "kept");
        const auto before = ListTree(layout.root.Path());
        std::string error;
        EXPECT_EQ(layout.Extract(&error), Platform::Archive::ToResult(ArchiveStatus::kWriteFailed));
        EXPECT_NE(error.find(blocked), std::string::npos) << error;
        EXPECT_EQ(ListTree(layout.root.Path()), before);
    }
}

// The pattern *.txt does not match hill.hmp and the archive has no password, yet the member is
// extracted. The target is also given without the trailing separator that Layout::Extract adds.
TEST(ArchiveUnpacker, SettingsAndTextArgumentsChangeNothing) {
    Layout layout;
    MakeZip(layout.archive, {{"hill.hmp", "heights"}});
    ArchiveUnpacker unpacker;
    unpacker.SetArchivePath(layout.archive);
    unpacker.SetTargetDirectory(layout.temp);
    unpacker.SetSetting(7);
    EXPECT_EQ(unpacker.ExtractAll("*.txt", "password"), 0);
    EXPECT_EQ(ReadBytes(layout.temp / "hill.hmp"), "heights");
    EXPECT_TRUE(unpacker.ErrorText().empty());
}

}  // namespace
