/*
 * Each test builds a scratch folder or a plain list of paths, hands it to the archive job and
 * compares outcome, error text and stored names with fixed expectations. Requests are filled by
 * position: output, light, height, texture, object, with an empty string for a map that is not
 * given. RefusalOf judges a request without building anything, and BuildLevelArchive must give the
 * same refusal and leave the folder unchanged. Failures met while packing come back as a different
 * outcome.
 */
#include "Archiver/Engine/LevelArchiveJob.h"
#include "testing/ZipFixtures.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

namespace {

using Archiver::BuildLevelArchive;
using Archiver::LevelArchiveRequest;
using Archiver::LevelArchiveResult;
using Testing::TempDir;
using Testing::WriteBytes;

// The request lists height before texture, but the archive must hold texture before height, so
// storing the maps in field order would fail here.
TEST(LevelArchiveJob, AddsTheLevelFilesInTheOrderLightTextureHeightObject) {
    TempDir dir;
    for (const char* name : {"hill.hmp", "hill.lmp", "hill.tmp", "hill.omp"})
        WriteBytes(dir / name, name);
    const auto path = [&](const char* name) { return (dir / name).string(); };
    struct Case {
        LevelArchiveRequest request;
        std::vector<std::string> stored;
    };
    for (const Case& c : {
             // An empty path adds no entry and leaves no gap: the third case gives only height and
             // object, and expects two names. Each case writes its own archive, so none meets the
             // output of the one before.
             Case{{path("a.dat"), path("hill.lmp"), path("hill.hmp"), path("hill.tmp"), ""},
                  {"hill.lmp", "hill.tmp", "hill.hmp"}},
             Case{{path("b.dat"), path("hill.lmp"), path("hill.hmp"), path("hill.tmp"),
                   path("hill.omp")},
                  {"hill.lmp", "hill.tmp", "hill.hmp", "hill.omp"}},
             Case{{path("c.dat"), "", path("hill.hmp"), "", path("hill.omp")},
                  {"hill.hmp", "hill.omp"}},
         }) {
        const LevelArchiveResult result = BuildLevelArchive(c.request);
        // Stops the test on failure, since the next line reads the archive back.
        ASSERT_TRUE(result.Created()) << result.error;
        EXPECT_EQ(Testing::StoredNames(c.request.output), c.stored) << c.request.output;
        EXPECT_EQ(result.added.size(), c.stored.size());
    }
}

// A request that makes no level never reaches the packer: an archive already of that name,
// and the folder around it, stay as they were.
TEST(LevelArchiveJob, RefusesWhatMakesNoLevelAndLeavesTheArchiveAsItWas) {
    TempDir dir;
    std::filesystem::create_directory(dir / "levels");
    WriteBytes(dir / "hill.hmp", "heights");
    const std::string hmp = (dir / "hill.hmp").string();
    struct Case {
        std::string output;  // under the test's folder; written beforehand unless a folder
        std::string height;
        std::string refusal;  // the text's start after the output path as typed
    };
    // The row with ".dat" and no maps breaks two rules at once and fixes which is reported: the
    // missing base name comes first. In "..dat" just a dot stands before the extension, which does
    // not count as a base name either.
    for (const Case& c : {
             Case{"hill.dat", "",
                  ": no level file to pack: give at least one of the light, height, "
                  "texture and object maps"},
             Case{".dat", hmp,
                  ": the archive's name has no base name before its extension; the game "
                  "names a level after it (hill.dat holds the level hill)"},
             Case{"levels/.dat", hmp, ": the archive's name has no base name"},
             Case{"levels/..dat", hmp, ": the archive's name has no base name"},
             Case{".dat", "", ": the archive's name has no base name"},
             Case{"levels/", hmp, ": names a folder, not an archive file"},
         }) {
        SCOPED_TRACE(c.output);
        const std::string output = (dir / c.output).string();
        if (!c.output.ends_with('/')) WriteBytes(output, "an earlier archive");
        // Listed once the earlier archive is in place, so a removed archive or a stray new file
        // both show up as a difference. Its content is compared separately below.
        const auto before = Testing::ListTree(dir.Path());
        const LevelArchiveRequest request{output, "", c.height, "", ""};
        const std::optional<std::string> refusal = Archiver::RefusalOf(request);
        ASSERT_TRUE(refusal.has_value());
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. It lets the later rows give shortened texts.
        EXPECT_EQ(refusal->rfind(output + c.refusal, 0), 0u) << *refusal;
        const LevelArchiveResult result = BuildLevelArchive(request);
        EXPECT_EQ(result.outcome, LevelArchiveResult::Outcome::kRefused);
        EXPECT_EQ(result.error.rfind(output + c.refusal, 0), 0u) << result.error;
        EXPECT_TRUE(result.added.empty());
        EXPECT_EQ(Testing::ListTree(dir.Path()), before);
        if (!c.output.ends_with('/')) {
            EXPECT_EQ(Testing::ReadBytes(output), "an earlier archive");
        }
    }
    // What the packer can still make a level of, or names in its own words, is not refused.
    for (const LevelArchiveRequest& request : {
             // "hill." still has the base name hill, and ".hidden.dat" has .hidden. The last
             // request names no output and no maps, yet gets no refusal, unlike the first row
             // above, which has an output but no maps.
             LevelArchiveRequest{(dir / "hill.dat").string(), "", hmp, "", ""},
             LevelArchiveRequest{(dir / "hill.").string(), "", hmp, "", ""},
             LevelArchiveRequest{(dir / ".hidden.dat").string(), "", hmp, "", ""},
             LevelArchiveRequest{"", "", "", "", ""},
         }) {
        EXPECT_FALSE(Archiver::RefusalOf(request).has_value()) << request.output;
    }
}

TEST(LevelArchiveJob, PassesThePackersErrorTextOn) {
    TempDir dir;
    const LevelArchiveResult result =
        BuildLevelArchive({(dir / "hill.dat").string(), (dir / "gone.lmp").string(), "", "", ""});
    // A missing map is discovered only while packing, so the outcome is kPackerError rather than
    // kRefused, and no archive may be left behind.
    EXPECT_EQ(result.outcome, LevelArchiveResult::Outcome::kPackerError);
    EXPECT_EQ(result.error,
              (dir / "gone.lmp").string() + ": cannot be read: No such file or directory");
    EXPECT_FALSE(std::filesystem::exists(dir / "hill.dat"));
}

TEST(LevelArchiveJob, WarnsOfFilesNamedUnlikeTheArchive) {
    // The first path is the archive, the rest are its maps. Folders do not count, so
    // /maps/hill.lmp matches; the empty path is skipped; letter case does count, so Hill.omp is
    // warned about along with valley.hmp.
    const auto warnings = Archiver::BaseNameWarnings(
        {"/levels/hill.dat", "/maps/hill.lmp", "/maps/valley.hmp", "", "/maps/Hill.omp"});
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0],
              "valley.hmp does not carry the archive's name \"hill\": the game will not find it in "
              "hill.dat");
    EXPECT_NE(warnings[1].find("Hill.omp"), std::string::npos);
}

}  // namespace
