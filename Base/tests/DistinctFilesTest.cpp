// Which names lead to one file, on real files: every way of naming a file again (a link, a
// hard link, another spelling of its folder) counts, different files never do, and names of
// files not made yet count when they would be made in one place.
#include "Base/DistinctFiles.h"

#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace fs = std::filesystem;
using Testing::TempDir;
using Testing::WriteBytes;

// Each row names two paths and says whether they lead to one file. The last rows are the ones that
// must not match: equal bytes, a free name beside a file, one name in two folders and an empty
// path. They catch a check that compares contents or bare file names.
TEST(DistinctFiles, EveryNameOfOneFileIsTheSameFileAndOthersAreNot) {
    TempDir dir;
    WriteBytes(dir / "in.hmp", "heights");
    WriteBytes(dir / "other.hmp", "heights");
    fs::create_directories(dir / "sub");
    // A relative link target is resolved from the folder the link lies in, so this one leads to
    // in.hmp in the test folder, whatever the working directory is.
    fs::create_symlink("in.hmp", dir / "link.hmp");
    fs::create_symlink("link.hmp", dir / "link-to-link.hmp");
    // A hard link is a second directory entry for the same file, so resolving the path does not
    // reveal it. Only the file's identity on disk does.
    fs::create_hard_link(dir / "in.hmp", dir / "hard.hmp");
    fs::create_symlink(dir.Path(), dir / "folder-link");
    // not-yet.hmp is never made in this test, so its row can match only by following the link's
    // text to a name, not by comparing two existing files.
    fs::create_symlink("not-yet.hmp", dir / "dangling.hmp");
    const struct {
        const char* what;
        fs::path a, b;
        bool same;
    } cases[] = {
        {"the same name", dir / "in.hmp", dir / "in.hmp", true},
        {"another spelling", dir / "in.hmp", dir / "sub" / ".." / "." / "in.hmp", true},
        {"a link", dir / "link.hmp", dir / "in.hmp", true},
        {"a chain of links", dir / "in.hmp", dir / "link-to-link.hmp", true},
        {"a hard link", dir / "hard.hmp", dir / "in.hmp", true},
        {"through a linked folder", dir / "folder-link" / "in.hmp", dir / "in.hmp", true},
        {"two new names in one folder", dir / "new.png", dir / "sub" / ".." / "new.png", true},
        {"a link to a file not made yet", dir / "dangling.hmp", dir / "not-yet.hmp", true},
        {"equal bytes, two files", dir / "in.hmp", dir / "other.hmp", false},
        {"a new name beside a file", dir / "in.hmp", dir / "new.hmp", false},
        {"one new name in two folders", dir / "new.hmp", dir / "sub" / "new.hmp", false},
        {"no name", dir / "in.hmp", fs::path(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Asked in both orders, because the rows put the link or odd spelling on one side only and
        // the answer must not depend on which side that is.
        EXPECT_EQ(Base::IsSameFile(c.a, c.b), c.same);
        EXPECT_EQ(Base::IsSameFile(c.b, c.a), c.same);
    }
}

TEST(DistinctFiles, TheRefusalNamesTheOutputAndWhatItWouldReplace) {
    TempDir dir;
    WriteBytes(dir / "LIGHTS.json", "{}");
    fs::create_symlink("LIGHTS.json", dir / "out.lmp");
    // Only the second input collides, through the out.lmp link. The text must name the output as
    // the caller spelled it and the input by its label and path.
    const Base::Status input = Base::CheckDistinctFiles(
        {{"the height map", dir / "in.hmp"}, {"the lights", dir / "LIGHTS.json"}},
        {{"--out", dir / "out.lmp"}, {"--preview", dir / "p.png"}});
    EXPECT_EQ(input.code, Base::StatusCode::CannotWrite);
    EXPECT_EQ(input.text, (dir / "out.lmp").string() +
                              ": cannot be written: it is the same file as the lights " +
                              (dir / "LIGHTS.json").string() + ", which this command reads");
    // With no inputs the outputs are still checked against each other. The later one is refused,
    // and its message keeps the "." it was given with.
    const Base::Status outputs = Base::CheckDistinctFiles(
        {}, {{"--out", dir / "a.lmp"}, {"--preview", dir / "." / "a.lmp"}});
    EXPECT_EQ(outputs.text, (dir / "." / "a.lmp").string() +
                                ": cannot be written: it is the same file as --out " +
                                (dir / "a.lmp").string() + ", which this command writes too");
    // An empty path stands for an output that is not wanted and collides with nothing.
    EXPECT_TRUE(Base::CheckDistinctFiles({{"the lights", dir / "LIGHTS.json"}},
                                         {{"--out", dir / "a.lmp"}, {"--preview", fs::path()}}));
}

// A window may save over the file of the kind it saves (an editor saves what it opened), never
// over one of another kind it read.
TEST(DistinctFiles, AWindowSavesOverItsOwnKindOnly) {
    TempDir dir;
    WriteBytes(dir / "map.tmp", "texture map");
    WriteBytes(dir / "map.hmp", "height map");
    Base::ReadFiles read;
    read.Remember("texture map", dir / "map.tmp");
    // A later file of the same kind takes the place of this one, so old.hmp stops being protected
    // and a texture map may be saved there below.
    read.Remember("height map", dir / "old.hmp");
    read.Remember("height map", dir / "map.hmp");
    EXPECT_TRUE(read.CheckSave("texture map", dir / "map.tmp"));
    EXPECT_TRUE(read.CheckSave("texture map", dir / "old.hmp"));
    const Base::Status refused = read.CheckSave("texture map", dir / "." / "map.hmp");
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.text.find("it is the same file as the height map"), std::string::npos)
        << refused.text;
}

}  // namespace
