/*
 * Runs the built archiver as a separate process and checks its exit code, its stderr text and the
 * files it leaves. Each run goes through RunArchiver, which passes quoted arguments to the shell
 * and returns a ProgramRun. Every case works in its own temporary folder, where RunArchiver also
 * leaves stderr.txt; tests that compare the whole folder have to remove that file first. The two
 * tables write "@" for the folder, because its path is not known until the case runs.
 */
#include "Platform/Archive/ArchiveUnpacker.h"
#include "testing/SampleLevel.h"
#include "testing/TempDir.h"
#include "testing/ZipFixtures.h"

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Testing::ReadBytes;
using Testing::TempDir;
using Testing::WriteBytes;

// The result of one run; exitCode is -1 when the process did not exit normally.
struct ProgramRun {
    int exitCode;
    std::string err;
};

// Makes one shell word of any text. Nothing is special between single quotes except the quote
// itself, so each one closes the word, adds an escaped quote and opens it again: it's becomes
// 'it'\''s'. An empty text becomes '', which still counts as an argument.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    quoted += '\'';
    return quoted;
}

// Runs the program to its end. Its standard output is thrown away and stderr goes to a file in
// dir, overwritten by each run, from which err is read.
ProgramRun RunArchiver(const TempDir& dir, const std::vector<std::string>& arguments) {
    std::string command = Quote(std::string(BRASSVOLT_PROGRAM_DIR) + "/archiver");
    for (const auto& argument : arguments) {
        command += ' ';
        command += Quote(argument);
    }
    const auto errFile = dir / "stderr.txt";
    command += " >/dev/null 2>";
    command += Quote(errFile.string());
    const int status = std::system(command.c_str());
    // The value from system() is a wait status, not an exit code, so it has to be unpacked before
    // it can be compared with 0, 1 or 2.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(errFile)};
}

// Takes one archive through two independent readers: the unzip program, which must be installed,
// and the project's own unpacker. The object map is left out, so this also covers a request with
// an empty path.
TEST(ArchiverCommandLine, BuildsAnArchiveThatUnzipAcceptsAndTheGameUnpacks) {
    TempDir dir;
    const auto level = Testing::WriteSampleLevel(dir.Path(), "hill");
    const auto archive = dir / "hill.dat";
    const ProgramRun run =
        RunArchiver(dir, {"--out", archive.string(), "--light", level.light.string(), "--height",
                          level.height.string(), "--texture", level.texture.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // unzip -t reads every entry and checks it against its checksum without writing any file.
    EXPECT_EQ(std::system(("unzip -tq " + Quote(archive.string()) + " >/dev/null").c_str()), 0);
    // The options were given as light, height, texture; the texture still comes second, since the
    // packing order does not follow the command line.
    EXPECT_EQ(Testing::StoredNames(archive),
              (std::vector<std::string>{"hill.lmp", "hill.tmp", "hill.hmp"}));

    // The unpacked files need a folder of their own, because the sources with the same names lie
    // in dir and would make the comparison meaningless.
    std::filesystem::create_directory(dir / "temp");
    Platform::Archive::ArchiveUnpacker unpacker;
    unpacker.SetArchivePath(archive);
    unpacker.SetTargetDirectory(dir / "temp");
    ASSERT_EQ(unpacker.ExtractAll("", ""), 0) << unpacker.ErrorText();
    for (const auto& file : {level.light, level.texture, level.height}) {
        EXPECT_EQ(ReadBytes(dir / "temp" / file.filename()), ReadBytes(file)) << file.filename();
    }
}

// Shows that a warning does not change the exit code, and that the file keeps its own name in the
// archive.
TEST(ArchiverCommandLine, WarnsOfAFileNamedUnlikeTheArchiveAndStillBuildsIt) {
    TempDir dir;
    WriteBytes(dir / "valley.hmp", "heights");
    const ProgramRun run = RunArchiver(
        dir, {"--out", (dir / "hill.dat").string(), "--height", (dir / "valley.hmp").string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The whole of stderr is compared, so this one warning must be all that is printed.
    EXPECT_EQ(run.err,
              "archiver: warning: valley.hmp does not carry the archive's name \"hill\": the game "
              "will not "
              "find it in hill.dat\n");
    EXPECT_EQ(Testing::StoredNames(dir / "hill.dat"), std::vector<std::string>{"valley.hmp"});
}

// Exit 1 stands for a request that was tried and failed, 2 for a command line that could not be
// used. Neither may leave a hill.dat behind.
TEST(ArchiverCommandLine, FailuresAndUsageErrorsExitNonZeroAndWriteNothing) {
    struct Case {
        std::vector<std::string> arguments;  // "@" stands for the temporary folder
        int exitCode;
        std::string errPart;
    };
    // The empty --out belongs to the first group: the option is present, so it is no usage error,
    // and the packer reports the missing name. The last row repeats the same valid path, so the
    // repetition alone is what makes it fail.
    for (const Case& c : {
             Case{{"--out", "@/hill.dat", "--light", "@/missing.lmp"},
                  1,
                  "archiver: @/missing.lmp: cannot be read: No such file or directory\n"},
             Case{{"--out", "@/nowhere/hill.dat", "--height", "@/hill.hmp"},
                  1,
                  "nowhere does not exist"},
             Case{{"--out", "", "--height", "@/hill.hmp"},
                  1,
                  "archiver: no archive file name given"},
             Case{{"--light", "@/hill.lmp"}, 2, "--out LEVEL.dat is required"},
             Case{{"--out", "@/hill.dat", "--speed", "9"}, 2, "Unknown option 'speed'"},
             Case{{"--out", "@/hill.dat", "extra"}, 2, "unexpected argument 'extra'"},
             Case{{"--out", "@/hill.dat", "--height", "@/hill.hmp", "--height", "@/hill.hmp"},
                  2,
                  "--height is given more than once"},
         }) {
        // A new folder for each row, so that no file from an earlier row can influence the check
        // for hill.dat.
        TempDir dir;
        WriteBytes(dir / "hill.hmp", "heights");
        // Puts the folder's path in place of each "@", for the arguments and for the expected text
        // alike.
        const auto expand = [&](std::string text) {
            for (auto at = text.find('@'); at != std::string::npos; at = text.find('@'))
                text.replace(at, 1, dir.Path().string());
            return text;
        };
        std::vector<std::string> arguments;
        for (const auto& argument : c.arguments) arguments.push_back(expand(argument));
        const ProgramRun run = RunArchiver(dir, arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        // A search instead of a comparison, because stderr can hold more: in the first row
        // "missing" differs from "hill", so a name warning comes before the error.
        EXPECT_NE(run.err.find(expand(c.errPart)), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "hill.dat"));
    }
}

// What makes no level is refused before anything is written: a good archive already under
// that name keeps every byte, and no warning about names distracts from the refusal.
TEST(ArchiverCommandLine, RefusesWhatMakesNoLevelAndKeepsTheArchiveThere) {
    struct Case {
        std::vector<std::string> arguments;  // "@" stands for the temporary folder
        std::string archive;                 // the archive already in place, under "@"
        std::string err;
    };
    // In the last row one file serves as two maps, yet the reply is about the name, because
    // RefusalOf checks the name before it compares the files.
    for (const Case& c : {
             Case{{"--out", "@/hill.dat"},
                  "hill.dat",
                  "archiver: @/hill.dat: no level file to pack: give at least one of the light, "
                  "height, "
                  "texture and object maps\n"},
             Case{{"--out", "@/.dat", "--height", "@/hill.hmp"},
                  ".dat",
                  "archiver: @/.dat: the archive's name has no base name before its extension; the "
                  "game "
                  "names a level after it (hill.dat holds the level hill)\n"},
             Case{{"--out", "@/levels/.dat", "--light", "@/hill.hmp", "--texture", "@/hill.hmp"},
                  "levels/.dat",
                  "archiver: @/levels/.dat: the archive's name has no base name before its "
                  "extension; the "
                  "game names a level after it (hill.dat holds the level hill)\n"},
         }) {
        TempDir dir;
        // Only the "levels/.dat" row uses this folder, but it must exist before the archive can be
        // moved into it.
        std::filesystem::create_directory(dir / "levels");
        const auto level = Testing::WriteSampleLevel(dir.Path(), "hill");
        const auto expand = [&](std::string text) {
            for (auto at = text.find('@'); at != std::string::npos; at = text.find('@'))
                text.replace(at, 1, dir.Path().string());
            return text;
        };
        // A good archive from an earlier run, moved to the name the row writes to.
        ASSERT_EQ(RunArchiver(dir, {"--out", (dir / "hill.dat").string(), "--height",
                                    level.height.string()})
                      .exitCode,
                  0);
        // The program refuses to write to names such as ".dat", so the archive is built as
        // hill.dat and then renamed.
        if (c.archive != "hill.dat") std::filesystem::rename(dir / "hill.dat", dir / c.archive);
        const std::string before = ReadBytes(dir / c.archive);
        // The setup run left its stderr.txt; it must go before the folder is listed, or the two
        // listings would differ by that file.
        std::filesystem::remove(dir / "stderr.txt");
        const auto tree = Testing::ListTree(dir.Path());

        std::vector<std::string> arguments;
        for (const auto& argument : c.arguments) arguments.push_back(expand(argument));
        const ProgramRun run = RunArchiver(dir, arguments);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        // An exact comparison: for ".dat" the level name is empty, so hill.hmp would bring a
        // warning too if the refusal did not come first.
        EXPECT_EQ(run.err, expand(c.err));
        EXPECT_EQ(ReadBytes(dir / c.archive), before) << c.archive;
        // Removed again for the same reason, now that the run under test has written it.
        std::filesystem::remove(dir / "stderr.txt");
        // An equal listing shows that no other file, such as a half-written archive, was left
        // behind.
        EXPECT_EQ(Testing::ListTree(dir.Path()), tree);
    }
}

}  // namespace
