// brassvolt-level run as a designer runs it, on the real program and the real tools beside
// it: a demo level rebuilt byte for byte, a folder whose name needs quoting in a shell, a
// failing step stopping the build with that tool's own message, and the folders and
// arguments it refuses itself. Every run gets a TMPDIR of its own, so the scratch folder it
// removes afterwards can be looked for.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>

#include "testing/HostileInputs.h"
#include "testing/TempDir.h"
#include "testing/ZipFixtures.h"

namespace Level::Tests {
namespace {

using Testing::ReadBytes;
using Testing::WriteBytes;

const std::filesystem::path kSources =
    std::filesystem::path(BRASSVOLT_SOURCE_DIR) / "assets" / "levels";
// The tools, the demo archives in levels/ and the texture sets in textures/ are all taken from
// here, so the build must have finished before these tests run.
const std::filesystem::path kBuilt = BRASSVOLT_PROGRAM_DIR;

// The tools write to the same output as brassvolt-level, so its own lines are picked out by their
// prefix. That prefix is 17 characters long and is cut off, which lets a test compare the bare
// command line.
std::vector<std::string> ReportLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("brassvolt-level: ")) lines.push_back(line.substr(17));
    }
    return lines;
}

// Gives each test a temporary folder with an empty "tmp" inside it as TMPDIR. The helpers copy a
// demo level, make a program directory and run the real program, so a test mostly spoils something
// and looks at the result.
class BrassvoltLevelCommand : public ::testing::Test {
protected:
    // The folder must exist before a run: the program is pointed at it through TMPDIR, and
    // is_empty in Run throws on a path that is not there.
    void SetUp() override { std::filesystem::create_directory(scratchTemp_); }

    // Runs brassvolt-level with the given arguments and extra NAME=VALUE settings, and checks what
    // must hold however the run ends: no timeout, no signal, no sanitizer report and no scratch
    // folder left. The exit code is left to the caller, since many tests expect a failure.
    Testing::ProgramResult Run(const std::vector<std::string>& arguments,
                               const std::vector<std::string>& environment = {}) {
        // env reads NAME=VALUE words up to the first word that is not one and runs that as the
        // program. The settings must therefore come before the program's path, and the arguments
        // after it.
        std::vector<std::string> command = {"TMPDIR=" + scratchTemp_.string()};
        command.insert(command.end(), environment.begin(), environment.end());
        command.push_back((kBuilt / "brassvolt-level").string());
        command.insert(command.end(), arguments.begin(), arguments.end());
        Testing::ProgramResult result = Testing::RunProgram("/usr/bin/env", command, dir_.Path());
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.signal, 0) << result.err;
        EXPECT_FALSE(Testing::HasSanitizerReport(result.err)) << result.err;
        // This holds for refused and failing runs as well, so a test that puts something into this
        // folder itself cannot use Run.
        EXPECT_TRUE(std::filesystem::is_empty(scratchTemp_))
            << "the scratch folder was left behind";
        return result;
    }
    // A copy of a demo level's sources as <dir>/<name>/.
    std::filesystem::path CopyLevel(const std::string& demo, const std::string& name) {
        // Copying over an existing folder puts back every source a former call's user changed or
        // deleted, which the tables below rely on when they reuse a name. Files that were added
        // stay: a height.bmp put beside height.png would still be there after the next copy.
        const std::filesystem::path folder = dir_ / name;
        std::filesystem::create_directories(folder);
        std::filesystem::copy(kSources / demo, folder,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        return folder;
    }
    // The directory has to be made first, as the program refuses one that does not exist. Repeated
    // calls give the same path and leave its contents alone.
    std::filesystem::path Program() {
        const std::filesystem::path program = dir_ / "program";
        std::filesystem::create_directories(program);
        return program;
    }

    // Must stay declared before scratchTemp_, whose initializer uses it: members are initialized
    // in the order of their declaration.
    Testing::TempDir dir_;
    std::filesystem::path scratchTemp_ = dir_ / "tmp";
};

TEST_F(BrassvoltLevelCommand, RebuildsTheArchiveTheBuildMadeByteForByteAndSaysWhatItRan) {
    // The reference archive comes from the build, made from the same sources this test runs on.
    // They are used in place rather than through CopyLevel, whose files would get new times, and
    // those times reach the archive through the stamped maps.
    const std::filesystem::path built = kBuilt / "levels" / "Meadowvale.dat";
    ASSERT_TRUE(std::filesystem::is_regular_file(built)) << "the build makes the demo levels";
    const std::filesystem::path program = Program();
    const Testing::ProgramResult run =
        Run({(kSources / "Meadowvale").string(), "--program-dir", program.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = ReportLines(run.out);
    // Four command lines and the closing "wrote" line. It is an ASSERT because the checks below
    // index up to lines[4].
    ASSERT_EQ(lines.size(), 5u) << run.out;
    const std::vector<std::string> tools = {"contourist --import ", "glowsmith --heightmap ",
                                            "tilewright --heightmap ", "archiver --out "};
    for (std::size_t i = 0; i < tools.size(); ++i)
        EXPECT_TRUE(lines[i].starts_with(tools[i])) << lines[i];
    EXPECT_NE(lines[0].find("Meadowvale/height.png"), std::string::npos) << lines[0];
    const std::filesystem::path archive = program / "levels" / "Meadowvale.dat";
    EXPECT_EQ(lines[4], "Meadowvale: wrote " + archive.string());
    // Compared inside EXPECT_TRUE so that a mismatch prints the short text and not two binary
    // archives.
    EXPECT_TRUE(ReadBytes(archive) == ReadBytes(built)) << "not the archive the build made";
}

// Two checkouts of one commit have their files written at different times; built under the
// commit's SOURCE_DATE_EPOCH, they give the same archive, byte for byte.
TEST_F(BrassvoltLevelCommand, CopiesMadeAtDifferentTimesGiveOneArchiveUnderOneSourceDate) {
    // Taken once before the loop, so the two copies lie exactly 50 hours apart however long the
    // first build takes.
    const auto now = std::filesystem::file_time_type::clock::now();
    std::vector<std::string> archives;
    for (const auto age : {std::chrono::hours(0), std::chrono::hours(50)}) {
        const std::filesystem::path checkout = dir_ / ("checkout" + std::to_string(age.count()));
        std::filesystem::create_directories(checkout);
        std::filesystem::copy(kSources / "Saltmere", checkout / "Saltmere",
                              std::filesystem::copy_options::recursive);
        // The copy gave the files the present time; setting each one by hand makes the age
        // certain. The first round uses checkout0 with age 0, the second checkout50 with age 50
        // hours.
        for (const auto& entry : std::filesystem::directory_iterator(checkout / "Saltmere")) {
            std::filesystem::last_write_time(entry.path(), now - age);
        }
        const std::filesystem::path program = checkout / "program";
        std::filesystem::create_directories(program);
        // Both runs get the same date. Without it each archive would carry the time of its own
        // sources through NewestSourceTime, and the comparison at the end would fail.
        const Testing::ProgramResult run =
            Run({(checkout / "Saltmere").string(), "--program-dir", program.string()},
                {"SOURCE_DATE_EPOCH=1700000000"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        archives.push_back(ReadBytes(program / "levels" / "Saltmere.dat"));
    }
    // Two empty strings are equal as well, so the comparison below proves something only once this
    // holds.
    ASSERT_FALSE(archives[0].empty());
    EXPECT_TRUE(archives[0] == archives[1]) << "the two archives differ";
}

// A 24-bit BMP of width x height in one grey, written byte by byte (rows bottom-up, each
// padded to four bytes).
std::string GreyBmp(int width, int height, unsigned char grey) {
    // Rounds the three bytes per pixel up to a multiple of four: a width of 5 gives 15 bytes and a
    // row of 16, a width of 640 gives 1920 and needs no padding.
    const int row = (width * 3 + 3) / 4 * 4;
    const std::uint32_t pixels = static_cast<std::uint32_t>(row * height);
    std::string bmp = "BM";
    // Writes the low byte first, as the format stores its numbers: put(54, 4) appends the byte 54
    // and three zero bytes.
    auto put = [&bmp](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) bmp.push_back(static_cast<char>(value >> (8 * i)));
    };
    // The file header: whole size, a reserved field and the offset of the pixels. The offset is
    // 54, the 14 bytes of this header and the 40 of the next. For 640 x 300 the pixels take 576000
    // bytes and the size is 576054.
    put(54 + pixels, 4), put(0, 4), put(54, 4);
    // The second header starts with its own length, 40. The height is written as a positive
    // number, which is what marks the rows as bottom-up.
    put(40, 4), put(static_cast<std::uint32_t>(width), 4),
        put(static_cast<std::uint32_t>(height), 4);
    // One plane, 24 bits a pixel, no compression, the size of the pixels, the resolution both ways
    // and no palette. The field widths must add up to the 40 bytes promised above.
    put(1, 2), put(24, 2), put(0, 4), put(pixels, 4), put(2835, 4), put(2835, 4), put(0, 4),
        put(0, 4);
    // Fills the padding with the grey too; readers skip those bytes, and with a single colour
    // neither row order nor channel order matters.
    bmp.append(pixels, static_cast<char>(grey));
    return bmp;
}

TEST_F(BrassvoltLevelCommand, APictureLargerThanTheMapIsScaledWholeAndSaidSo) {
    const std::filesystem::path folder = CopyLevel("Saltmere", "Wide");
    // Left in place, it would be a second height picture and the folder would be refused before
    // any tool ran.
    std::filesystem::remove(folder / "height.png");
    Testing::WriteBytes(folder / "height.bmp", GreyBmp(640, 300, 120));
    const std::filesystem::path program = Program();
    const Testing::ProgramResult run = Run({folder.string(), "--program-dir", program.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = ReportLines(run.out);
    ASSERT_GE(lines.size(), 2u) << run.out;
    // The note on scaling comes before the first command, so here the contourist line is lines[1]
    // and not lines[0].
    EXPECT_EQ(lines[0], "height.bmp is 640 x 300 pixels: scaled whole to the 200 x 200 map");
    EXPECT_TRUE(lines[1].starts_with("contourist --import ")) << lines[1];
    // PlanLevel appends --fit after the other arguments of the first step, hence the check on the
    // end of the line.
    EXPECT_TRUE(lines[1].ends_with(" --fit")) << lines[1];
    // Scaled, not cut: no word of a top-left corner from contourist.
    EXPECT_EQ(run.err.find("top-left"), std::string::npos) << run.err;
}

TEST_F(BrassvoltLevelCommand, AFolderNameAShellWouldSplitStaysOneNameThroughEveryTool) {
    // Spaces, single quotes and a dollar sign together: a shell would split the name, drop the
    // quotes or put the home folder in place of $HOME.
    const std::string name = "Salt 'n' $HOME";
    const std::filesystem::path folder = CopyLevel("Saltmere", name);
    const std::filesystem::path program = Program();
    // The slash at the end also sends the run through the branch of OpenLevelFolder that takes the
    // name from the parent path.
    const Testing::ProgramResult run =
        Run({folder.string() + "/", "--program-dir", program.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::filesystem::path archive = program / "levels" / (name + ".dat");
    ASSERT_TRUE(std::filesystem::is_regular_file(archive)) << run.out;
    // Comparing vectors checks the order as well as the names. The order expected here is .lmp,
    // .tmp, .hmp, which differs from the --light, --height, --texture order on the archiver's
    // command line.
    EXPECT_EQ(Testing::StoredNames(archive),
              (std::vector<std::string>{name + ".lmp", name + ".tmp", name + ".hmp"}));
}

// POSIX names are bytes: a level folder and a program directory under folders whose names
// are not UTF-8 (the Latin-1 byte 0xE9) reach every tool as they are, and the archive is
// written under exactly its name; so is a level whose own name is not UTF-8, its maps and
// the scratch folder that held them included (Run checks that none is left).
TEST_F(BrassvoltLevelCommand, FolderNamesThatAreNotUtf8ReachEveryToolAsTheirBytes) {
    // The first round has the odd byte in the parent folders alone, the second in the level's own
    // name too, where it also passes into the names of the maps, the archive and its members.
    for (const std::string name : {"Saltmere", "Sel\xE9"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path folder = CopyLevel("Saltmere", "caf\xE9/" + name);
        const std::filesystem::path program = dir_ / ("jeu\xE9" + name);
        std::filesystem::create_directories(program);
        const Testing::ProgramResult run =
            Run({folder.string(), "--program-dir", program.string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::filesystem::path archive = program / "levels" / (name + ".dat");
        ASSERT_TRUE(std::filesystem::is_regular_file(archive)) << run.out;
        EXPECT_NE(run.out.find(name + ": wrote " + archive.string()), std::string::npos) << run.out;
        EXPECT_EQ(Testing::StoredNames(archive),
                  (std::vector<std::string>{name + ".lmp", name + ".tmp", name + ".hmp"}));
    }
}

// The archive already in levels/ is kept what it is: through a symbolic link the file it
// leads to gets the new archive and the link stays a link, and a file of mode 0600 stays 0600.
TEST_F(BrassvoltLevelCommand, AnArchiveBehindALinkOrOfMode0600IsReplacedAndKeptSo) {
    namespace fs = std::filesystem;
    const fs::path built = kBuilt / "levels" / "Meadowvale.dat";
    ASSERT_TRUE(fs::is_regular_file(built)) << "the build makes the demo levels";
    const struct {
        const char* what;
        bool link;
    } rows[] = {{"a link to an existing archive", true}, {"an archive of mode 0600", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A directory for each row, so the link made in the first is not there when the second
        // writes a plain file to the same place below it.
        const fs::path program = dir_ / (row.link ? "program-link" : "program-private");
        fs::create_directories(program / "levels");
        const fs::path archive = program / "levels" / "Meadowvale.dat";
        const fs::path real = dir_ / "shared" / "Meadowvale.dat";
        if (row.link) {
            // The target lies outside the program directory and has old contents, so the test can
            // tell a file written through the link from a new file put in the link's place.
            fs::create_directories(real.parent_path());
            WriteBytes(real, "the archive behind the link");
            fs::create_symlink(real, archive);
        } else {
            WriteBytes(archive, "an earlier private archive");
            // Sets the mode outright, so the umask the test runs under plays no part.
            fs::permissions(archive, fs::perms::owner_read | fs::perms::owner_write);
        }
        const Testing::ProgramResult run =
            Run({(kSources / "Meadowvale").string(), "--program-dir", program.string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        if (row.link) {
            EXPECT_TRUE(fs::is_symlink(archive));
            // Checks where the link leads as well as that it is one: a link made anew to another
            // file would pass the line before.
            EXPECT_EQ(fs::read_symlink(archive), real);
            EXPECT_TRUE(ReadBytes(real) == ReadBytes(built)) << "not the archive the build made";
        } else {
            // Masking with perms::all keeps the group and other bits in the comparison, so a
            // replacement of mode 0644 fails here even though its owner bits are right.
            EXPECT_EQ(fs::status(archive).permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_TRUE(ReadBytes(archive) == ReadBytes(built)) << "not the archive the build made";
        }
    }
}

// One way to break a copied level, and what the error output must then show. The spoil function is
// called on a fresh copy just before the run.
struct FailingStepRow {
    std::string what;
    std::function<void(const std::filesystem::path& folder)> spoil;
    std::string tool;    // the step that stops the build
    std::string named;   // the file its message names
    std::string reason;  // a part of its message
};

// Every row runs twice, without and with an archive already in levels/, since a failed build must
// neither leave a new archive nor touch an old one.
TEST_F(BrassvoltLevelCommand, AFailingStepStopsWithItsToolsMessageAndKeepsWhatWasThere) {
    const std::vector<FailingStepRow> rows = {
        {"no height picture", [](const auto& f) { std::filesystem::remove(f / "height.png"); },
         "contourist", "height.png", "contourist: "},
        {"a height picture that is no picture",
         [](const auto& f) { WriteBytes(f / "height.png", "not a picture"); }, "contourist",
         "height.png", "contourist: "},
        {"no LIGHTS.json", [](const auto& f) { std::filesystem::remove(f / "LIGHTS.json"); },
         "glowsmith", "LIGHTS.json", "glowsmith: "},
        {"a light of a colour that is none",
         [](const auto& f) {
             WriteBytes(f / "LIGHTS.json", R"({"ambient": "#10", "lights": []})");
         },
         "glowsmith", "LIGHTS.json", "ambient"},
        {"RULES.json that is not JSON",
         [](const auto& f) { WriteBytes(f / "RULES.json", "{\"sets\": ["); }, "tilewright",
         "RULES.json", "tilewright: "},
        {"a rule on a slot past the seventh",
         [](const auto& f) {
             // Well-formed JSON with a valid set, so that the slot number is the thing tilewright
             // has to object to and not the syntax, as in the row before.
             WriteBytes(f / "RULES.json",
                        R"({"sets": ["grass.bmp"], "entries": [)"
                        R"({"gradient": 0, "slot": 9, "row": 0, "enabled": true}]})");
         },
         "tilewright", "RULES.json", "slot"},
    };
    for (const FailingStepRow& row : rows) {
        for (const bool hadArchive : {false, true}) {
            SCOPED_TRACE(row.what +
                         (hadArchive ? ", an archive already there" : ", no archive before"));
            // The same folder serves all rows; the copy undoes the last row's damage, bringing
            // back a deleted height.png or LIGHTS.json and overwriting a spoilt RULES.json.
            const std::filesystem::path folder = CopyLevel("Meadowvale", "Meadowvale");
            row.spoil(folder);
            // Rows that fail in the same tool share this name, as the first two do with
            // "program-contourist", so it is emptied before use.
            const std::filesystem::path program =
                dir_ / ("program-" + row.tool + (hadArchive ? "-old" : ""));
            std::filesystem::remove_all(program);
            // levels/ is made even when no archive goes in, because the count at the end opens it
            // and directory_iterator throws on a missing folder.
            std::filesystem::create_directories(program / "levels");
            const std::filesystem::path archive = program / "levels" / "Meadowvale.dat";
            if (hadArchive) WriteBytes(archive, "the designer's last good level");

            const Testing::ProgramResult run =
                Run({folder.string(), "--program-dir", program.string()});
            EXPECT_EQ(run.exitCode, 1) << run.err;
            // The tool's own message can be found here because its error output goes straight to
            // that of brassvolt-level.
            EXPECT_NE(run.err.find(row.tool + ": "), std::string::npos) << run.err;
            EXPECT_NE(run.err.find(row.named), std::string::npos) << run.err;
            EXPECT_NE(run.err.find(row.reason), std::string::npos) << run.err;
            // The last words depend on hadArchive: the report must tell a designer whether an
            // older archive is still in place or there is none at all.
            EXPECT_NE(run.err.find("brassvolt-level: Meadowvale: " + row.tool +
                                   " stopped with exit code 1; " + archive.string() +
                                   (hadArchive ? " is left as it was" : " was not written")),
                      std::string::npos)
                << run.err;
            // Nothing after the failing step ran.
            const std::vector<std::string> lines = ReportLines(run.out);
            ASSERT_FALSE(lines.empty());
            // Each command is reported as it is run, so the last line belongs to the failing step.
            // For a missing LIGHTS.json that is the glowsmith line, after the contourist one.
            EXPECT_TRUE(lines.back().starts_with(row.tool + " ")) << run.out;
            if (hadArchive) {
                EXPECT_EQ(ReadBytes(archive), "the designer's last good level");
            } else {
                EXPECT_FALSE(std::filesystem::exists(archive));
            }
            // Counts the entries of levels/: one with the old archive, none without. A
            // half-written or temporary file beside the archive would raise the count.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(program / "levels"),
                                    std::filesystem::directory_iterator()),
                      hadArchive ? 1 : 0)
                << "a stray file in levels/";
        }
    }
}

// One refused call. The arguments come from a function because making them also creates the
// folders they name, which must happen when the row's turn comes and not while the table is built.
struct RefusalRow {
    std::string what;
    std::function<std::vector<std::string>(const std::filesystem::path& dir)> arguments;
    // 1 when the level or a directory is refused, 2 when the command line itself is wrong.
    int exitCode;
    std::string message;  // a part of stderr
};

TEST_F(BrassvoltLevelCommand, RefusesWhatCannotMakeALevelBeforeAnyToolRuns) {
    const auto level = [this](const std::string& name) {
        return CopyLevel("Meadowvale", name).string();
    };
    const auto program = [this] { return Program().string(); };
    const std::vector<RefusalRow> rows = {
        {"no folder",
         [&](const auto& d) {
             return std::vector<std::string>{(d / "Gone").string(), "--program-dir", program()};
         },
         1, "Gone: there is no such folder"},
        {"a file, not a folder",
         [&](const auto& d) {
             WriteBytes(d / "Flat", "x");
             return std::vector<std::string>{(d / "Flat").string(), "--program-dir", program()};
         },
         1, "Flat: is not a folder"},
        {"a name with a colon",
         [&](const auto&) {
             return std::vector<std::string>{level("Hill:2"), "--program-dir", program()};
         },
         1, "\"Hill:2\" cannot name a level"},
        {"a name with a question mark",
         [&](const auto&) {
             // LevelNameRefusal turns this down in another check than the colon above: a question
             // mark could be a member name, but not a file name on Windows.
             return std::vector<std::string>{level("Hill?"), "--program-dir", program()};
         },
         1, "\"Hill?\" cannot name a level"},
        {"a device name",
         [&](const auto&) {
             return std::vector<std::string>{level("aux"), "--program-dir", program()};
         },
         1, "is a device name on Windows"},
        {"two height pictures",
         [&](const auto&) {
             const std::string folder = level("Twice");
             // The copy holds the same picture; the names alone make it two. The message lists
             // them sorted, so height.bmp comes first whatever order the folder gives.
             std::filesystem::copy_file(folder + "/height.png", folder + "/height.bmp");
             return std::vector<std::string>{folder, "--program-dir", program()};
         },
         1, "more than one height picture (height.bmp, height.png)"},
        {"a program directory that is not there",
         [&](const auto& d) {
             return std::vector<std::string>{level("Hill"), "--program-dir",
                                             (d / "nowhere").string()};
         },
         1, "nowhere: the program directory does not exist"},
        {"no arguments", [](const auto&) { return std::vector<std::string>{}; }, 2,
         "a level folder is required"},
        {"two folders",
         [&](const auto&) {
             return std::vector<std::string>{level("Hill"), level("Dale"), "--program-dir",
                                             program()};
         },
         2, "unexpected argument"},
        {"an unknown option",
         [&](const auto&) {
             return std::vector<std::string>{level("Hill"), "--fast", "--program-dir", program()};
         },
         2, "Unknown option 'fast'"},
    };
    for (const RefusalRow& row : rows) {
        SCOPED_TRACE(row.what);
        const std::vector<std::string> arguments = row.arguments(dir_.Path());
        const Testing::ProgramResult run = Run(arguments);
        EXPECT_EQ(run.exitCode, row.exitCode) << run.err;
        EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
        // A report line is printed for every command that is run, so no such line means that no
        // tool was started.
        EXPECT_TRUE(ReportLines(run.out).empty()) << "a tool ran:\n" << run.out;
        EXPECT_FALSE(std::filesystem::exists(dir_ / "program" / "levels")) << "levels/ was touched";
        // Program() hands every row the same path, so it is cleared here for the next one. Rows
        // that never made the directory are no problem: remove_all accepts a missing path.
        std::filesystem::remove_all(dir_ / "program");
    }
}

// A level the game could not play is not built: a set its RULES.json names that the
// textures folder does not hold, or holds as something that is no bitmap, stops it before any
// tool runs, naming the set and the folder looked in; so does an archive that is one of the
// level's own sources.
TEST_F(BrassvoltLevelCommand, RefusesALevelTheGameCouldNotPlayAndAnArchiveThatIsASource) {
    namespace fs = std::filesystem;
    // Puts the given set into slot 1 beside a good one in slot 0. The one entry uses slot 0, so
    // the rows also show that a set is checked when no rule refers to it.
    const auto rulesNaming = [](const std::string& set) {
        return R"({"sets": ["grass.bmp", ")" + set +
               R"("], "entries": [{"gradient": 0, "slot": 0, "row": 0, "enabled": true}]})";
    };
    const struct {
        const char* what;
        std::function<void(const fs::path& folder, const fs::path& program)> spoil;
        std::vector<std::string> messages;
    } rows[] = {
        {"a misspelt set",
         [&](const fs::path& folder, const fs::path&) {
             // This row makes no textures folder in the program directory, and the message is
             // expected to name the one under kBuilt instead.
             WriteBytes(folder / "RULES.json", rulesNaming("raod.bmp"));
         },
         {"texture set \"raod.bmp\" of slot 1 is not in ", (kBuilt / "textures").string()}},
        {"a set that is no bitmap",
         [&](const fs::path& folder, const fs::path& program) {
             // With a textures folder of its own the program directory is where the sets are
             // looked up, so grass.bmp is copied along to leave the set in slot 1 as the one at
             // fault.
             fs::create_directories(program / "textures");
             fs::copy_file(kBuilt / "textures" / "grass.bmp", program / "textures" / "grass.bmp");
             WriteBytes(program / "textures" / "notes.bmp", "a note, not a picture");
             WriteBytes(folder / "RULES.json", rulesNaming("notes.bmp"));
         },
         {"texture set \"notes.bmp\" of slot 1 in ", "is no bitmap the game can load",
          "is not a Windows bitmap"}},
        {"a 25-byte bitmap declaring 62868 x 13502 pixels",
         [&](const fs::path& folder, const fs::path& program) {
             fs::create_directories(program / "textures");
             fs::copy_file(kBuilt / "textures" / "grass.bmp", program / "textures" / "grass.bmp");
             // The length is passed because the bytes contain zeros: without it the string would
             // end at the first of them and the file would be shorter than 25 bytes.
             WriteBytes(program / "textures" / "os2.bmp",
                        std::string("BM\x19\0\0\0\0\0\0\0\x1A\0\0\0\x0C\0\0\0\x94\xF5\xBE\x34"
                                    "\x01\0\x18",
                                    25));
             WriteBytes(folder / "RULES.json", rulesNaming("os2.bmp"));
         },
         {"texture set \"os2.bmp\"", "too short to be a bitmap"}},
        {"an archive that is the level's LIGHTS.json",
         [&](const fs::path& folder, const fs::path& program) {
             fs::create_directories(program / "levels");
             // An archive is written through a link to the file behind it, so going ahead here
             // would replace the level's own lights with the archive.
             fs::create_symlink(folder / "LIGHTS.json", program / "levels" / "Meadowvale.dat");
         },
         {"Meadowvale.dat: cannot be written: it is the same file as the lights"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const fs::path folder = CopyLevel("Meadowvale", "Meadowvale");
        const fs::path program = dir_ / "program-refused";
        // Takes away the last row's textures and link. remove_all deletes a link itself and not
        // what it leads to, so the sources in the level folder are not touched.
        fs::remove_all(program);
        fs::create_directories(program);
        row.spoil(folder, program);
        // Read after the spoiling and before the run, so the comparison below shows what the run
        // did and nothing else.
        const std::string lights = ReadBytes(folder / "LIGHTS.json");
        const Testing::ProgramResult run =
            Run({folder.string(), "--program-dir", program.string()});
        EXPECT_EQ(run.exitCode, 1) << run.err;
        for (const std::string& message : row.messages) {
            EXPECT_NE(run.err.find(message), std::string::npos) << message << "\n" << run.err;
        }
        EXPECT_TRUE(ReportLines(run.out).empty()) << "a tool ran:\n" << run.out;
        EXPECT_EQ(ReadBytes(folder / "LIGHTS.json"), lights);
        // symlink_status looks at the entry itself. In the last row it is still a link; plain
        // status would follow it to LIGHTS.json and report a regular file.
        EXPECT_FALSE(
            fs::is_regular_file(fs::symlink_status(program / "levels" / "Meadowvale.dat")));
    }
}

// A brassvolt-level that was killed left its scratch folder in the temporary folder; the next
// run removes it, and leaves alone what is not a leftover of its own: a folder of a process
// still running, one of the same pattern held by another user, and anything else there.
TEST_F(BrassvoltLevelCommand, TheNextRunRemovesTheScratchFolderOfAKilledRun) {
    namespace fs = std::filesystem;
    // A process that is gone: a child that has ended and been waited for.
    const pid_t gone = ::fork();
    // The child leaves through _exit, which skips the exit handlers and the flushing of buffers it
    // shares in copy with the test program.
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    // The name carries the process id of the run that made the folder. The child has been waited
    // for by now; until then an ended process keeps its id and would still seem to be there.
    const fs::path dead = scratchTemp_ / ("brassvolt-level-" + std::to_string(gone) + "-AbC123");
    // Uses the id of the test program, which is sure to be running during the whole check.
    const fs::path alive =
        scratchTemp_ / ("brassvolt-level-" + std::to_string(::getpid()) + "-DeF456");
    // Begins like a scratch folder but has no process id, so nothing marks it as a leftover.
    const fs::path other = scratchTemp_ / "brassvolt-level-notes";
    for (const fs::path& folder : {dead, alive, other}) {
        fs::create_directories(folder);
        // A file inside each, so that clearing the dead folder takes more than removing an empty
        // directory.
        WriteBytes(folder / "Meadowvale.hmp", std::string(40000, 'A'));
    }
    // Started without Run, which demands an empty temporary folder afterwards, while two of the
    // three folders here are meant to survive.
    std::vector<std::string> command = {
        "TMPDIR=" + scratchTemp_.string(), (kBuilt / "brassvolt-level").string(),
        (kSources / "Meadowvale").string(), "--program-dir", Program().string()};
    const Testing::ProgramResult run = Testing::RunProgram("/usr/bin/env", command, dir_.Path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(fs::exists(dead)) << "the killed run's scratch folder is still there";
    EXPECT_TRUE(fs::exists(alive / "Meadowvale.hmp"));
    EXPECT_TRUE(fs::exists(other / "Meadowvale.hmp"));
    fs::remove_all(alive);
    fs::remove_all(other);
}

// Goes through Run as well, so both calls are also held to leaving no scratch folder behind.
TEST_F(BrassvoltLevelCommand, HelpAndVersionAsTheOtherTools) {
    const Testing::ProgramResult help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* part : {"LEVEL-FOLDER", "--program-dir <DIR>",
                             "contourist, glowsmith --v2, tilewright and archiver"}) {
        EXPECT_NE(help.out.find(part), std::string::npos) << part << " in\n" << help.out;
    }
    const Testing::ProgramResult version = Run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Compares the whole output, so an extra line fails. The version macro is a string literal
    // that the compiler joins to its neighbours.
    EXPECT_EQ(version.out, "brassvolt-level " BRASSVOLT_TEST_VERSION
                           " (brassvolt " BRASSVOLT_TEST_VERSION ")\n");
}

}  // namespace
}  // namespace Level::Tests
