// The model data file as meshpress writes it, read back for the model viewer.
#include "Formats/ModelDataFile.h"

#include <gtest/gtest.h>

#include "testing/TempDir.h"

namespace {

// Each TEX: line opens an object, and the triangle lines after it belong to that object until the
// next one. A triangle line holds fifteen numbers, nine positions and then six texture
// coordinates, so on the first line field 3, the 10, is read back as positions[3] and field 14,
// the last 1, as uv[5].
TEST(ModelDataFile, ReadsObjectsAndTheirTrianglesInOrder) {
    Testing::TempDir dir;
    // Two objects, the second with no triangles, the first with the example triangle and
    // one in exponent form; CR LF and a bare LF both end a line.
    Testing::WriteBytes(dir / "m.dat",
                        "HEADER: Brassvolt 3D MODEL {STATIC}\r\nTEX: wood.bmp\r\n"
                        "0,0,0,10,0,0,0,10,0,0,0,1,0,0,1,\r\n"
                        "1.234568E+07,-10,0.25,1.5,0,0,0,0,-0.3333333,0.5,0.5,1,1,0,0,\n"
                        "TEX: stone.bmp\r\n");
    const auto read = Formats::ReadModelData(dir / "m.dat");
    ASSERT_TRUE(read.ok()) << read.status().text;
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0].textureName, "wood.bmp");
    ASSERT_EQ((*read)[0].triangles.size(), 2u);
    EXPECT_EQ((*read)[0].triangles[0].positions[3], 10.0f);
    EXPECT_EQ((*read)[0].triangles[0].uv[5], 1.0f);
    // The floats are compared exactly, so the reader must reach the same float as the compiler
    // does for the literal, in exponent form too.
    EXPECT_EQ((*read)[0].triangles[1].positions[0], 1.234568e7f);
    EXPECT_EQ((*read)[0].triangles[1].positions[8], -0.3333333f);
    EXPECT_EQ((*read)[1].textureName, "stone.bmp");
    EXPECT_TRUE((*read)[1].triangles.empty());
}

TEST(ModelDataFile, RefusesWhatIsNoModelFileNamingTheLine) {
    Testing::TempDir dir;
    const std::string head = "HEADER: Brassvolt 3D MODEL {STATIC}\r\n";
    const std::pair<std::string, std::string> cases[] = {
        {"", "line 1: the file is empty"},
        {"HEADER: something else\r\n", "line 1: not a model file"},
        {head + "0,0,0,1,0,0,0,1,0,0,0,1,0,0,1,\r\n",
         "line 2: a triangle before the first TEX: line"},
        {head + "TEX: a.bmp\r\n0,0,0,1,0,0,0,1,0,0,0,1,0,0,\r\n",
         "line 3: a triangle line must hold 15"},
        {head + "TEX: a.bmp\r\n0,0,0,1,0,0,0,1,0,0,0,1,0,0,1\r\n",
         "line 3: a triangle line must hold 15"},
        {head + "TEX: a.bmp\r\n0,0,0,1,0,0,0,1,0,0,0,1,0,0,1,2,\r\n",
         "line 3: a triangle line must hold 15"},
        {head + "TEX: a.bmp\r\n0,0,x,1,0,0,0,1,0,0,0,1,0,0,1,\r\n",
         "line 3: a triangle line must hold 15"},
        {head + "TEX: a.bmp\r\n0,0,inf,1,0,0,0,1,0,0,0,1,0,0,1,\r\n",
         "line 3: a triangle line must hold 15"},
    };
    for (const auto& [bytes, said] : cases) {
        SCOPED_TRACE(bytes);
        Testing::WriteBytes(dir / "m.dat", bytes);
        const auto read = Formats::ReadModelData(dir / "m.dat");
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.status().code, Base::StatusCode::BadValue);
        EXPECT_NE(read.status().text.find((dir / "m.dat").string() + ": " + said),
                  std::string::npos)
            << read.status().text;
    }
    // Here a folder gives CannotOpen, the same code as a missing file, so the text is what tells
    // the two apart.
    const auto folder = Formats::ReadModelData(dir.Path());
    EXPECT_EQ(folder.status().code, Base::StatusCode::CannotOpen);
    EXPECT_NE(folder.status().text.find("not a regular file"), std::string::npos);
    EXPECT_EQ(Formats::ReadModelData(dir / "none.dat").status().code, Base::StatusCode::CannotOpen);
}

}  // namespace
