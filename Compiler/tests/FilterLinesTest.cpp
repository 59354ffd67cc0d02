// Filtering line by line: what each kind of exporter line becomes in the intermediate form.
#include "Compiler/Engine/clsMeshpress.h"
#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Compiler;

namespace {

// Runs FilterLines on lines placed in the converter by hand, with no file involved, and returns
// what is left. The returned strings own their text, so they stay valid after the local converter
// is gone.
std::vector<std::string> Filtered(const std::vector<std::string>& fileLines) {
    clsMeshpress converter;
    // Slot 0 is a placeholder: the lines sit at 1 to LineCount, so LineCount is one less than the
    // size of Lines. Three lines give four entries and a LineCount of 3.
    converter.Lines.assign(1, {});
    for (const std::string& line : fileLines) converter.Lines.emplace_back(line);
    converter.LineCount = static_cast<std::int32_t>(fileLines.size());
    EXPECT_TRUE(converter.FilterLines());
    std::vector<std::string> kept;
    for (const std::string_view line : converter.Lines) {
        // Empty entries, slot 0 among them, are left out, so a case lists just the surviving text
        // in its order and not where it stood.
        if (!line.empty()) kept.emplace_back(line);
    }
    return kept;
}

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters and digits; the lines in `in` carry no line ends, because the file-based test adds its
// own.
struct FilterCase {
    const char* name;
    std::vector<std::string> in;
    std::vector<std::string> out;
};

class FilterLinesTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterLinesTest, RewritesLines) { EXPECT_EQ(Filtered(GetParam().in), GetParam().out); }

// Lines read from a file have their own steps run as they are read, where no step depends on
// another line: they must come out as lines that are filtered only after reading.
TEST_P(FilterLinesTest, RewritesLinesReadFromAFileAlike) {
    Testing::TempDir dir;
    std::string text;
    for (const std::string& line : GetParam().in) text += line + "\r\n";
    Testing::WriteBytes(dir / "case.ASE", text);
    clsMeshpress converter;
    // A failed read ends the test here, since filtering would then have no lines to show anything
    // about.
    ASSERT_TRUE(converter.ReadASEFile((dir / "case.ASE").string()));
    EXPECT_TRUE(converter.FilterLines());
    std::vector<std::string> kept;
    for (const std::string_view line : converter.Lines) {
        if (!line.empty()) kept.emplace_back(line);
    }
    EXPECT_EQ(kept, GetParam().out);
}

// Builds a transform block followed by one line that must survive. The case expects just
// "MESH_NUMVERTEX 3", so it fails both when a row of the block is left over and when the removal
// runs past the closing line.
std::vector<std::string> NodeTransform() {
    // 20 lines: the opening line, 18 lines of one more level, and the closing line.
    std::vector<std::string> lines{"\t*NODE_TM {"};
    for (int i = 0; i < 18; ++i)
        lines.push_back("\t\t*TM_ROW" + std::to_string(i) + " 1.0\t2.0\t3.0");
    lines.push_back("\t}");
    lines.push_back("\t*MESH_NUMVERTEX 3");
    return lines;
}

// Each case runs through both tests above. In VertexThreeLevelsDeep the three tabs and "*MESH_" go
// and the tabs between the numbers become commas, while the spaces before the 7 stay. In FaceLine
// the result "FACE,0,0,1,2" is the face number 0 and then the corners A, B and C; the edge flags,
// smoothing group and material id are dropped. An empty list of results means that nothing of the
// input may remain. The function at the end takes the test's name from the case.
INSTANTIATE_TEST_SUITE_P(
    Table, FilterLinesTest,
    ::testing::Values(
        FilterCase{"HeaderAndComment",
                   {"*3DSMAX_ASCIIEXPORT\t200", "*COMMENT \"AsciiExport Version  2,00\""},
                   {}},
        FilterCase{"VertexThreeLevelsDeep",
                   {"\t\t\t*MESH_VERTEX    7\t1.5000\t-2.0000\t0.2500"},
                   {"VERTEX    7,1.5000,-2.0000,0.2500"}},
        FilterCase{"VertexNormalFourLevelsDeepStays",
                   {"\t\t\t\t*MESH_VERTEXNORMAL 0\t0.0\t0.0\t1.0"},
                   {"\t*MESH_VERTEXNORMAL 0\t0.0\t0.0\t1.0"}},
        FilterCase{"VertexSeparatedBySpaces",
                   {"\t\t\t*MESH_VERTEX 7 1.5  -2\t 0.25 "},
                   {"VERTEX 7,1.5,-2,0.25"}},
        FilterCase{
            "TextureVertex", {"\t\t\t*MESH_TVERT 3\t0.25\t0.75\t0"}, {"TCOORD 3,0.25,0.75,0"}},
        FilterCase{"TextureFace", {"\t\t\t*MESH_TFACE 5\t9\t11\t10"}, {"TFACE 5,9,11,10"}},
        FilterCase{"FaceLine",
                   {"\t\t\t*MESH_FACE    0:    A:    0 B:    1 C:    2 AB:    1 BC:    1 CA:    "
                    "0\t *MESH_SMOOTHING 2 \t*MESH_MTLID 1"},
                   {"FACE,0,0,1,2"}},
        FilterCase{"FaceNormalEmptied", {"\t\t\t*MESH_FACENORMAL 0\t0.0000\t0.0000\t-1.0000"}, {}},
        FilterCase{"BitmapWithFolders", {"\t\t\t*BITMAP \"C:\\maps\\wood.bmp\""}, {"wood.bmp"}},
        FilterCase{"BitmapWithoutFolders", {"\t\t\t*BITMAP \"wood.bmp\""}, {"wood.bmp"}},
        FilterCase{
            "BitmapWithForwardSlashes", {"\t\t\t*BITMAP \"//maps/stone.png\""}, {"stone.png"}},
        FilterCase{"Materials",
                   {"*MATERIAL_LIST {", "\t*MATERIAL_COUNT 2", "\t*MATERIAL 1 {",
                    "\t\t*MATERIAL_NAME \"Wood\"", "\t\t*MATERIAL_DIFFUSE 0.5\t0.5\t0.5",
                    "\t\t*MAP_DIFFUSE {", "\t\t\t*MAP_NAME \"Map #1\"", "\t\t\t*UVW_U_OFFSET 0.0",
                    "\t\t\t*BITMAP_FILTER Pyramidal", "\t\t}", "\t}", "}", "\t*MATERIAL_REF 2"},
                   {"TEXTURE 1 {", "OBJECT_TEXTURE= 2"}},
        FilterCase{"NodeTransformOfTwentyLines", NodeTransform(), {"MESH_NUMVERTEX 3"}},
        FilterCase{
            "SceneBlock",
            {"*SCENE {", "\t*SCENE_FILENAME \"\"", "\t*SCENE_FIRSTFRAME 0", "}", "*GEOMOBJECT {"},
            {"GEOMOBJECT {"}},
        // Lines that only become a closing line when filtered: the searches do not stop at
        // them, and they keep what is left of them.
        FilterCase{"StarredBraceInTheSceneBlock",
                   {"*SCENE {", "\t*}x", "\t*SCENE_FIRSTFRAME 0", "}", "*GEOMOBJECT {"},
                   {"GEOMOBJECT {"}},
        FilterCase{"BraceFourLevelsDeepInAMesh",
                   {"\t*MESH {", "\t\t\t\t}", "\t\t*MESH_NUMFACES 1", "\t}", "\t*MATERIAL_REF 1"},
                   {"\t}", "MESH_NUMFACES 1", "OBJECT_TEXTURE= 1"}},
        FilterCase{"MeshBlockAndLists",
                   {"\t*MESH {", "\t\t*TIMEVALUE 0", "\t\t*MESH_NUMFACES 1",
                    "\t\t*MESH_FACE_LIST {", "\t\t}", "\t\t*MESH_NORMALS {", "\t\t}", "\t}",
                    "\t*PROP_CASTSHADOW 1", "\t*WIREFRAME_COLOR 0.1\t0.2\t0.3"},
                   {"MESH_NUMFACES 1", "MESH_NORMALS {", "WIREFRAME_COLOR 0.1\t0.2\t0.3"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FilterLinesTest, UnclosedListsStayLinearOnHostileFiles) {
    // Every line opens a list that is never closed: each search must not start over.
    std::vector<std::string> lines(200000, "\t\t*MESH_VERTEX_LIST {");
    // The one closing line comes last, so a search begun anew at each opening line would cross all
    // the lines after it: about 200000 x 200000 / 2, or 20 billion visits.
    lines.push_back("\t\t}");
    EXPECT_TRUE(Filtered(lines).empty());
}

}  // namespace
