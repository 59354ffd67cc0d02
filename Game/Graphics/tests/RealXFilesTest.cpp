// The .x files of Debian's assimp-testmodels package, written by many exporters in text,
// binary and compressed form: each one loads or ends with the message, never a crash.
#include "Game/Graphics/clsXFile.h"

#include "Platform/Display/RecordingDevice.h"
#include "Game/Graphics/tests/XFileFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

using namespace Platform::Display;
using namespace Game::Graphics;

// Both tests look here and skip when the package is not installed.
const std::filesystem::path kModels = "/usr/share/assimp/models";

// Walks the whole tree with the error_code overloads, so a missing directory sets ec and yields an
// empty list instead of an exception; the caller turns that into a skip. The list is sorted
// because directory iteration has no fixed order, and failures should appear in the same order on
// each run.
std::vector<std::filesystem::path> XFiles() {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(kModels, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Lowercased so that a name ending in .X is found too. The cast to unsigned char matters:
        // tolower is undefined for a negative char.
        std::string ext = it->path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (it->is_regular_file() && ext == ".x") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(RealXFiles, EveryFileLoadsAndDrawsOrEndsWithTheMessage) {
    const auto files = XFiles();
    if (files.empty()) GTEST_SKIP() << "assimp-testmodels is not installed";
    Display directDraw;
    RecordingDevice device;
    for (const auto& file : files) {
        // Made anew for each file, so the message count below belongs to this file alone.
        Game::Graphics::Tests::MessageCapture messages;
        clsXFile mesh;
        const bool ok = mesh.Load(directDraw, device, file.string());
        // The package keeps its deliberately broken models in invalid/.
        EXPECT_EQ(ok, file.parent_path().filename() != "invalid") << file;
        EXPECT_EQ(messages.Texts().size(), ok ? 0u : 1u) << file;
        if (!ok) continue;
        EXPECT_GT(mesh.GroupCount(), 0) << file;
        device.ClearCalls();
        mesh.Render(device);
        for (const MeshGroup& group : mesh.Groups()) {
            // Indices form a triangle list, three to a triangle, and each must name a vertex of
            // its own group, 0 to VertexCount() - 1.
            EXPECT_EQ(group.IndexCount() % 3, 0) << file;
            for (int i = 0; i < group.IndexCount(); ++i) {
                ASSERT_LT(group.indices[static_cast<std::size_t>(i)], group.VertexCount()) << file;
            }
        }
    }
}

// Index counts are summed over the groups, so only the total has to agree, not how a file divides
// its mesh.
TEST(RealXFiles, TextBinaryAndCompressedCubesGiveTheSameModel) {
    const char* names[] = {"X/test_cube_text.x", "X/test_cube_binary.x",
                           "X/test_cube_compressed.x"};
    if (!std::filesystem::exists(kModels / names[0]))
        GTEST_SKIP() << "assimp-testmodels is not installed";
    Display directDraw;
    RecordingDevice device;
    std::vector<int> indexCounts;
    std::vector<std::array<float, 6>> extents;
    for (const char* name : names) {
        clsXFile mesh;
        ASSERT_TRUE(mesh.Load(directDraw, device, (kModels / name).string())) << name;
        int indices = 0;
        for (const MeshGroup& group : mesh.Groups()) indices += group.IndexCount();
        indexCounts.push_back(indices);
        // Minimum x, y, z go in 0 to 2, maximum in 3 to 5.
        std::array<float, 6> e{};
        mesh.GetMinExtent(e[0], e[1], e[2]);
        mesh.GetMaxExtent(e[3], e[4], e[5]);
        extents.push_back(e);
    }
    EXPECT_EQ(indexCounts[0], 36);  // a cube: 12 triangles
    EXPECT_EQ(indexCounts[1], indexCounts[0]);
    EXPECT_EQ(indexCounts[2], indexCounts[0]);
    // Entry 0, the text file, is the reference. The tolerance allows for coordinates rounded when
    // written as decimal text.
    for (std::size_t i = 1; i < extents.size(); ++i) {
        for (int k = 0; k < 6; ++k) EXPECT_NEAR(extents[i][k], extents[0][k], 1e-4) << names[i];
    }
}

}  // namespace
