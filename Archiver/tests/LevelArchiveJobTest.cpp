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

TEST(LevelArchiveJob, AddsTheLevelFilesInTheOrderLightTextureHeightObject) {
    TempDir dir;
    for (const char* name : {"hill.hmp", "hill.lmp", "hill.tmp", "hill.omp"}) WriteBytes(dir / name, name);
    const auto path = [&](const char* name) { return (dir / name).string(); };
    struct Case {
        LevelArchiveRequest request;
        std::vector<std::string> stored;
    };
    for (const Case& c : {
             Case{{path("a.dat"), path("hill.lmp"), path("hill.hmp"), path("hill.tmp"), ""},
                  {"hill.lmp", "hill.tmp", "hill.hmp"}},
             Case{{path("b.dat"), path("hill.lmp"), path("hill.hmp"), path("hill.tmp"), path("hill.omp")},
                  {"hill.lmp", "hill.tmp", "hill.hmp", "hill.omp"}},
             Case{{path("c.dat"), "", path("hill.hmp"), "", path("hill.omp")}, {"hill.hmp", "hill.omp"}},
             Case{{path("d.dat"), "", "", "", ""}, {}},
         }) {
        const LevelArchiveResult result = BuildLevelArchive(c.request);
        ASSERT_TRUE(result.Created()) << result.error;
        EXPECT_EQ(Testing::StoredNames(c.request.output), c.stored) << c.request.output;
        EXPECT_EQ(result.added.size(), c.stored.size());
    }
}

TEST(LevelArchiveJob, PassesThePackersErrorTextOn) {
    TempDir dir;
    const LevelArchiveResult result =
        BuildLevelArchive({(dir / "hill.dat").string(), (dir / "gone.lmp").string(), "", "", ""});
    EXPECT_EQ(result.outcome, LevelArchiveResult::Outcome::kPackerError);
    EXPECT_EQ(result.error, (dir / "gone.lmp").string() + ": cannot be read: No such file or directory");
    EXPECT_FALSE(std::filesystem::exists(dir / "hill.dat"));
}

TEST(LevelArchiveJob, WarnsOfFilesNamedUnlikeTheArchive) {
    const auto warnings = Archiver::BaseNameWarnings(
        {"/levels/hill.dat", "/maps/hill.lmp", "/maps/valley.hmp", "", "/maps/Hill.omp"});
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0],
              "valley.hmp does not carry the archive's name \"hill\": the game will not find it in hill.dat");
    EXPECT_NE(warnings[1].find("Hill.omp"), std::string::npos);
}

}  // namespace
