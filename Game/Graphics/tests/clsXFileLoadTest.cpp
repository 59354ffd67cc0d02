// Reading models into mesh groups: groups, fan-rule indices, normals, materials, extents,
// texture files, and the message for files that cannot be read.
#include "Game/Graphics/clsXFile.h"

#include "Platform/Display/RecordingDevice.h"
#include "testing/BitmapFiles.h"
#include "testing/TempDir.h"
#include "Game/Graphics/tests/XFileFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Platform::Display;
using namespace Game::Graphics;
using Game::Graphics::Tests::kBoxFaces;
using Game::Graphics::Tests::kBoxPositions;

void ExpectSamePoint(const Vertex& v, const Game::Graphics::Tests::Point& p,
                     const std::string& where) {
    EXPECT_FLOAT_EQ(v.x, p.x) << where;
    EXPECT_FLOAT_EQ(v.y, p.y) << where;
    EXPECT_FLOAT_EQ(v.z, p.z) << where;
}

// Crosses the edges from corner 0 to corners 1 and 2, then scales to length 1. Edges (4, 0, 0) and
// (4, -2, 0) give (0, 0, -8), so the normal is (0, 0, -1). Corner order decides the sign, corner 3
// is taken to lie in the same plane, and the first three corners must not be in line, or the
// length is 0.
Vector3 FaceNormal(const int face[4]) {
    const auto& a = kBoxPositions[face[0]];
    const auto& b = kBoxPositions[face[1]];
    const auto& c = kBoxPositions[face[2]];
    const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const float vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    Vector3 n{uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    return {n.x / length, n.y / length, n.z / length};
}

// Gives each test its own folder, a device that records calls instead of drawing, and a capture
// for message boxes. The capture exists before the test body starts, and its list grows over the
// whole test, so counts taken from it are running totals.
class XFileLoad : public ::testing::Test {
protected:
    // Writes the box model to models/box.x, replacing any earlier one, and returns its path. The
    // texture name goes into the model's text only; a test that wants the bitmap has to write it
    // itself.
    std::string WriteBox(const std::string& textureName) {
        const auto file = dir_ / "models" / "box.x";
        std::filesystem::create_directories(file.parent_path());
        Testing::WriteBytes(file, Game::Graphics::Tests::BoxXFile(textureName));
        return file.string();
    }
    Testing::TempDir dir_;
    Display directDraw_;
    RecordingDevice device_;
    Game::Graphics::Tests::MessageCapture messages_;
};

TEST_F(XFileLoad, BoxGivesOneGroupPerMaterialWithTheFanRuleAndCreasedNormals) {
    clsXFile mesh;
    ASSERT_TRUE(mesh.Load(directDraw_, device_, WriteBox("")));
    EXPECT_TRUE(mesh.Loaded());
    EXPECT_TRUE(messages_.Texts().empty());
    ASSERT_EQ(mesh.GroupCount(), 2);
    ASSERT_EQ(mesh.Groups().size(), 2u);

    // Group 0 holds faces 0 and 1, group 1 faces 2 to 5; each quad gives (c0, c1, c2) and
    // (c0, c2, c3), so 12 triangles in all.
    const std::vector<std::vector<int>> facesOfGroup = {{0, 1}, {2, 3, 4, 5}};
    for (int g = 0; g < 2; ++g) {
        const MeshGroup& group = mesh.Groups()[static_cast<std::size_t>(g)];
        const auto& faces = facesOfGroup[static_cast<std::size_t>(g)];
        // Six indices per quad: 12 for group 0 and 24 for group 1. The counts leave out the spare
        // entry that each list carries at its end.
        ASSERT_EQ(group.IndexCount(), static_cast<int>(faces.size()) * 6) << g;
        // The spare entries.
        EXPECT_EQ(group.indices.size(), static_cast<std::size_t>(group.IndexCount()) + 1);
        EXPECT_EQ(group.vertices.size(), static_cast<std::size_t>(group.VertexCount()) + 1);
        EXPECT_EQ(group.indices.back(), 0);
        // A corner shared by faces at right angles gets one vertex per face.
        EXPECT_EQ(group.VertexCount(), static_cast<int>(faces.size()) * 4) << g;
        // Runs on across the faces of a group, so the order of the faces in the index list is
        // checked along with their corners.
        int next = 0;
        for (int f : faces) {
            const int fan[6] = {0, 1, 2, 0, 2, 3};
            const Vector3 normal = FaceNormal(kBoxFaces[f]);
            for (int k : fan) {
                const std::uint16_t index = group.indices[static_cast<std::size_t>(next++)];
                // Keeps the lookup below off the spare vertex and inside the list.
                ASSERT_LT(index, group.VertexCount());
                const Vertex& v = group.vertices[index];
                const std::string where = "group " + std::to_string(g) + " face " +
                                          std::to_string(f) + " corner " + std::to_string(k);
                // Compared through the index, so the order in which the loader stores a group's
                // vertices is left open.
                ExpectSamePoint(v, kBoxPositions[kBoxFaces[f][k]], where);
                EXPECT_NEAR(v.nx, normal.x, 1e-5) << where;
                EXPECT_NEAR(v.ny, normal.y, 1e-5) << where;
                EXPECT_NEAR(v.nz, normal.z, 1e-5) << where;
            }
        }
    }
    // Texture coordinates as the file gives them, v running down: the front face's top left
    // corner (corner 1 of the box) is (0, 0), its bottom right (corner 3) is (1, 1).
    int checked = 0;
    for (const Vertex& v : mesh.Groups()[0].vertices) {
        // Picks out the front face. Exact comparison works because 0.5, 1 and 2 have exact float
        // values.
        if (v.z != -0.5f) continue;
        if (v.x == -2 && v.y == 1) {
            EXPECT_EQ(std::make_pair(v.tu, v.tv), std::make_pair(0.0f, 0.0f));
            ++checked;
        }
        if (v.x == 2 && v.y == -1) {
            EXPECT_EQ(std::make_pair(v.tu, v.tv), std::make_pair(1.0f, 1.0f));
            ++checked;
        }
    }
    // Each corner has one vertex per face, so the two corners turn up once each. The count also
    // guards against the loop matching nothing and passing unnoticed.
    EXPECT_EQ(checked, 2);
}

TEST_F(XFileLoad, MaterialsAndExtentsComeFromTheFile) {
    clsXFile mesh;
    ASSERT_TRUE(mesh.Load(directDraw_, device_, WriteBox("")));
    const Material& crate = mesh.Groups()[0].material;
    EXPECT_EQ(crate.diffuse, (ColorValue{1, 0, 0, 0.5f}));
    EXPECT_EQ(crate.specular, (ColorValue{0.5f, 0.5f, 0.5f, 1}));
    // Tenths have no exact binary form, hence the tolerance here and the exact checks on the other
    // values.
    EXPECT_NEAR(crate.emissive.r, 0.1f, 1e-6);
    EXPECT_NEAR(crate.emissive.g, 0.2f, 1e-6);
    EXPECT_NEAR(crate.emissive.b, 0.3f, 1e-6);
    // An .x material gives its emissive colour as red, green and blue without alpha, and has no
    // ambient entry, so these ones are filled in by the loader.
    EXPECT_EQ(crate.emissive.a, 1.0f);
    EXPECT_EQ(crate.ambient.a, 1.0f);
    EXPECT_EQ(crate.power, 12.0f);
    EXPECT_EQ(mesh.Groups()[1].material.diffuse, (ColorValue{1, 1, 1, 1}));

    float x = 0, y = 0, z = 0;
    mesh.GetMinExtent(x, y, z);
    // The box measures 4 x 2 x 1 and is centred on the origin, so the two extents mirror each
    // other.
    EXPECT_EQ((Vector3{x, y, z}), (Vector3{-2, -1, -0.5f}));
    mesh.GetMaxExtent(x, y, z);
    EXPECT_EQ((Vector3{x, y, z}), (Vector3{2, 1, 0.5f}));
}

TEST_F(XFileLoad, TextureNameIsResolvedAgainstTheModelsFolder) {
    struct Case {
        const char* guid;
        const char* textureName;  // as the model writes it
        const char* placedAt;     // where the bitmap is, under the model's folder; "" for nowhere
        bool managed;
    };
    // The device decides whether the texture is managed; the name decides where it is looked for.
    // In the last row the bitmap does not exist, and the model must still load, just without a
    // texture.
    const Case cases[] = {
        {kRgbDevice, "crate.bmp", "crate.bmp", false},
        {kHalDevice, "crate.bmp", "crate.bmp", true},
        {kRgbDevice, "skins\\crate.bmp", "skins/crate.bmp", false},
        {kRgbDevice, "gone.bmp", "", false},
    };
    for (const Case& c : cases) {
        const std::string file = WriteBox(c.textureName);
        const auto folder = std::filesystem::path(file).parent_path();
        // The rounds share one folder, so old bitmaps are cleared first. Row three must find its
        // file in skins, with no crate.bmp beside the model to be picked up by mistake.
        std::filesystem::remove_all(folder / "skins");
        std::filesystem::remove(folder / "crate.bmp");
        if (*c.placedAt != 0) {
            std::filesystem::create_directories((folder / c.placedAt).parent_path());
            ASSERT_TRUE(Testing::WriteBitmap(folder / c.placedAt, 4, 2,
                                             std::vector<std::uint32_t>(8, 0x336699)));
        }
        RecordingDevice device(c.guid);
        clsXFile mesh;
        ASSERT_TRUE(mesh.Load(directDraw_, device, file)) << c.textureName;
        const MeshGroup& crate = mesh.Groups()[0];
        // The stored name is the folder plus the model's text unchanged, backslash included. For
        // row three it ends in skins\crate.bmp although the file opened is skins/crate.bmp, so the
        // separator is converted on opening, not in this field.
        EXPECT_EQ(crate.textureFile, clsXFile::GetFolder(file) + c.textureName);
        EXPECT_EQ(mesh.Groups()[1].textureFile, "");
        EXPECT_EQ(mesh.Groups()[1].texture, nullptr);
        if (*c.placedAt == 0) {
            EXPECT_EQ(crate.texture, nullptr) << c.textureName;
            continue;
        }
        ASSERT_NE(crate.texture, nullptr) << c.textureName << ": " << directDraw_.LastError();
        EXPECT_EQ(crate.texture->Width(), 4);
        EXPECT_EQ(crate.texture->Height(), 2);
        EXPECT_EQ(crate.texture->Managed(), c.managed);
        // A texture that is not managed must be in system memory, and a managed one must not carry
        // that flag.
        EXPECT_EQ((crate.texture->Caps() & DDSCAPS_SYSTEMMEMORY) != 0, !c.managed);

        // The texture comes back from its file, and goes when the file has gone.
        std::filesystem::remove(folder / c.placedAt);
        mesh.ReloadTextures(directDraw_, device);
        EXPECT_EQ(mesh.Groups()[0].texture, nullptr);
    }
    // A missing bitmap is no load error, so even the last row shows no message.
    EXPECT_TRUE(messages_.Texts().empty());
}

// The triangles share no vertices. 21845 of them make 65535 vertices, which with the spare one
// uses up all 65536 index values; 21846 make 65538 and the load must fail.
TEST_F(XFileLoad, AGroupMustFitSixteenBitIndicesWithItsSpareVertex) {
    // 65535 vertices and the spare one are indices 0..65535; one more cannot be reached.
    for (const auto& [triangles, loads] : {std::pair{21845, true}, std::pair{21846, false}}) {
        const auto file = dir_ / "many.x";
        Testing::WriteBytes(file, Game::Graphics::Tests::SeparateTrianglesXFile(triangles));
        clsXFile mesh;
        EXPECT_EQ(mesh.Load(directDraw_, device_, file.string()), loads) << triangles;
        if (loads) {
            EXPECT_EQ(mesh.Groups()[0].VertexCount(), 65535);
        }
        // The capture is not emptied between rounds. The expected counts hold because the round
        // that loads comes first: 0 messages, then 1.
        EXPECT_EQ(messages_.Texts().size(), loads ? 0u : 1u) << triangles;
    }
}

TEST_F(XFileLoad, FirstMeshInItsOwnCoordinatesElseEveryFrameMoved) {
    // Frames moved 10 along x and 5 along y. The first mesh is read as it is, unmoved; when
    // it has no face to draw (a lone edge), the whole hierarchy is, each mesh moved by its
    // frames.
    const auto frames = [](const char* firstFace) {
        // The face list of the first mesh is spliced in, so both cases share the same vertices and
        // frames. The matrices carry their translation in the last row.
        return std::string(
                   "xof 0302txt 0064\n"
                   "Frame Outer {\n"
                   " FrameTransformMatrix {\n  1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,"
                   "10.0,0.0,0.0,1.0;;\n }\n"
                   " Mesh First {\n  3;\n  0;0;0;,\n  1;0;0;,\n  0;1;0;;\n  1;\n  ") +
               firstFace +
               "\n }\n"
               " Frame Inner {\n"
               "  FrameTransformMatrix {\n   1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,"
               "0.0,5.0,0.0,1.0;;\n  }\n"
               "  Mesh Second {\n   3;\n   0;0;0;,\n   0;1;0;,\n   1;0;0;;\n   1;\n   3;0,1,2;;\n  "
               "}\n"
               " }\n"
               "}\n";
    };
    struct Case {
        const char* firstFace;
        int groups;
        Vector3 minimum, maximum;
    };
    // A full triangle gives the first mesh alone, from (0, 0, 0) to (1, 1, 0). With the lone edge,
    // First moves by 10 along x and Second by 10 and 5, spanning y 5 to 6. The minimum y of 0
    // therefore comes from First, whose vertices count although it draws no face.
    const Case cases[] = {
        {"3;0,1,2;;", 1, {0, 0, 0}, {1, 1, 0}},
        {"2;0,1;;", 2, {10, 0, 0}, {11, 6, 0}},
    };
    for (const Case& c : cases) {
        const auto file = dir_ / "frames.x";
        Testing::WriteBytes(file, frames(c.firstFace));
        clsXFile mesh;
        ASSERT_TRUE(mesh.Load(directDraw_, device_, file.string())) << c.firstFace;
        EXPECT_EQ(mesh.GroupCount(), c.groups) << c.firstFace;
        float x = 0, y = 0, z = 0;
        mesh.GetMinExtent(x, y, z);
        EXPECT_EQ((Vector3{x, y, z}), c.minimum) << c.firstFace;
        mesh.GetMaxExtent(x, y, z);
        EXPECT_EQ((Vector3{x, y, z}), c.maximum) << c.firstFace;
    }
}

// The separator is kept so that a file name can be appended directly. Either kind counts,
// whichever comes last, and a name without one gives an empty folder.
TEST(XFileFolder, GetFolderKeepsEverythingUpToTheLastSeparator) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Game\\Models\\ship.x", "C:\\Game\\Models\\"},
        {"ship.x", ""},
        {"", ""},
        {"/home/player/models/ship.x", "/home/player/models/"},
        {"models\\ships/ship.x", "models\\ships/"},
        {"models/ships\\ship.x", "models/ships\\"},
        {"models\\", "models\\"},
    };
    for (const auto& [name, folder] : cases) EXPECT_EQ(clsXFile::GetFolder(name), folder) << name;
}

TEST_F(XFileLoad, UnreadableFilesShowTheMessageAndLeaveNothingToDraw) {
    const std::string box = Game::Graphics::Tests::BoxXFile("");
    // These range from text that is no .x file to models that are well formed but useless: one has
    // no faces, and another names vertex 7 where only 0 to 2 exist. All must end in the same
    // message.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not an x file", "# a Wavefront file\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"},
        {"header only", "xof 0302txt 0064\n"},
        {"truncated", box.substr(0, box.size() / 2)},
        {"garbage after the header", "xof 0302txt 0064\nMesh { 3; 1;2;3;, ;;; }}}} \x01\x02"},
        {"mesh without faces", "xof 0302txt 0064\nMesh Nothing {\n 0;;\n 0;;\n}\n"},
        {"face past the vertices",
         "xof 0302txt 0064\nMesh Bad {\n 3;\n 0;0;0;,\n 1;0;0;,\n "
         "0;1;0;;\n 1;\n 3;0,1,7;;\n}\n"},
        {"binary header, no body", "xof 0302bin 0032"},
    };
    // A good model is loaded first and the same object reused, so the failures below must also
    // throw away what was there before.
    clsXFile mesh;
    ASSERT_TRUE(mesh.Load(directDraw_, device_, WriteBox("")));
    for (const auto& [name, text] : cases) {
        const auto file = dir_ / "broken.x";
        Testing::WriteBytes(file, text);
        // Messages pile up over the rounds; comparing with the count before the call shows that a
        // failed load reports exactly once.
        const std::size_t before = messages_.Texts().size();
        EXPECT_FALSE(mesh.Load(directDraw_, device_, file.string())) << name;
        EXPECT_FALSE(mesh.Loaded()) << name;
        ASSERT_EQ(messages_.Texts().size(), before + 1) << name;
        EXPECT_EQ(messages_.Texts().back(), "brassvolt|error loading xfile|OK");
        // Forgets earlier calls, so whatever is recorded next comes from Render. Not even the
        // world transform may be set for a mesh that failed to load.
        device_.ClearCalls();
        mesh.Render(device_);
        EXPECT_TRUE(device_.Calls().empty()) << name;
    }
    // A path with no file behind it takes the same route as a broken file: false and the same
    // message, with no exception.
    EXPECT_FALSE(mesh.Load(directDraw_, device_, (dir_ / "missing.x").string()));
    EXPECT_EQ(messages_.Texts().back(), "brassvolt|error loading xfile|OK");
}

}  // namespace
