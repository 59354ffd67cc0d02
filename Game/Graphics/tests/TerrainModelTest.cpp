// The terrain model and the terrain window's numbers, without a device.
#include <gtest/gtest.h>

#include <functional>

#include "Game/Shell/tests/GameTestSupport.h"
#include "Platform/Display/Colours.h"
#include "Game/Graphics/clsGraphics.h"

namespace {

using Game::Graphics::clsGraphics;
using Game::Graphics::RenderOption;

// Each test gets a fresh fixture and so an untouched terrain. Tests write the model through
// graphics_, run SetupGraphicsForNewLevel to build the 30 by 30 window of screen vertices, then
// read that window back.
class TerrainModelTest : public Game::Shell::Tests::GameTest {
protected:
    // The set-up on the model alone: no texture set named, no device, so no loading screen.
    void SetUpModel(int width, int height) {
        // The size has to be set before the set-up, which derives the window's screen positions
        // from it. Calling this again with another size recomputes them.
        graphics_.SetOptions(RenderOption::kWidth, width);
        graphics_.SetOptions(RenderOption::kHeight, height);
        ASSERT_TRUE(graphics_.SetupGraphicsForNewLevel());
    }
    // Compares the flat screen position of one vertex of window tile (i, j). The expected values
    // are written to two decimals, so they can be off by 0.005, and the tolerance of 0.006 just
    // covers that. Note that GetVertexCoord takes the vertex before the tile.
    void ExpectVertex(int i, int j, int v, float x, float y) {
        float sx = 0, sy = 0;
        graphics_.GetVertexCoord(sx, sy, static_cast<std::int16_t>(v), static_cast<std::int16_t>(i),
                                 static_cast<std::int16_t>(j));
        EXPECT_NEAR(sx, x, 0.006) << "tile " << i << "," << j << " vertex " << v;
        EXPECT_NEAR(sy, y, 0.006) << "tile " << i << "," << j << " vertex " << v;
    }
    clsGraphics graphics_;
};

// Coordinates outside 0 to 199 are pulled to the nearest edge on writing and on reading: (250, -3)
// becomes (199, 0), and (-1, 10) becomes (0, 10).
TEST_F(TerrainModelTest, AccessorsClampCoordinatesAndIgnoreOtherComponents) {
    graphics_.AlterHeight(5.0f, 250, -3);
    EXPECT_EQ(graphics_.CheckHeight(199, 0), 5.0f);
    graphics_.AlterHeight(7.0f, 0, 10);
    EXPECT_EQ(graphics_.CheckHeight(-1, 10), 7.0f);
    // Row and column 200 are never written.
    graphics_.AlterHeight(9.0f, 200, 200);
    EXPECT_EQ(graphics_.CheckHeight(199, 199), 9.0f);

    // Component 0 is the texture slot and component 1 the row within the set. Writing component 2
    // changes neither, and reading it gives 0.
    graphics_.SetTileTexture(3, 4, 0, 5);
    graphics_.SetTileTexture(3, 4, 1, 6);
    graphics_.SetTileTexture(3, 4, 2, 1);
    EXPECT_EQ(graphics_.GetTileTexture(3, 4, 0), 5);
    EXPECT_EQ(graphics_.GetTileTexture(3, 4, 1), 6);
    EXPECT_EQ(graphics_.GetTileTexture(3, 4, 2), 0);

    // Lands on cell (0, 199). The setter takes no alpha, which stays 0. The three values are exact
    // in binary, so they can be compared with EXPECT_EQ.
    graphics_.SetVertexColor(-5, 300, 4, 0.25f, 0.5f, 1.0f);
    const Game::Graphics::VertexColour c = graphics_.GetVertexColor(0, 199, 4);
    EXPECT_EQ(c.red, 0.25f);
    EXPECT_EQ(c.green, 0.5f);
    EXPECT_EQ(c.blue, 1.0f);
    EXPECT_EQ(c.alpha, 0.0f);

    graphics_.SetTextureSet(6, "snow.bmp");
    // Slots run from 0 to 6; a name for slot 7 is dropped and reads back as empty.
    graphics_.SetTextureSet(7, "outside.bmp");
    EXPECT_EQ(graphics_.GetTextureSet(6), "snow.bmp");
    EXPECT_EQ(graphics_.GetTextureSet(7), "");
}

// Corner (i, j) of the window lies at about x = 320 + (i - j) * 15.085 and y = 92.8 + (i + j) *
// 6.034. For (15, 15) that is (320, 273.82). Vertex 0 is the top corner, 1 and 3 the right one, 2
// the left one and 4 the bottom one, since each tile is two triangles sharing an edge.
TEST_F(TerrainModelTest, WindowTileFifteenAt640x480) {
    SetUpModel(640, 480);
    ExpectVertex(15, 15, 0, 320.0f, 273.82f);
    ExpectVertex(15, 15, 1, 335.08f, 279.85f);
    ExpectVertex(15, 15, 2, 304.92f, 279.85f);
    ExpectVertex(15, 15, 3, 335.08f, 279.85f);
    ExpectVertex(15, 15, 4, 320.0f, 285.89f);
}

// Expected top and bottom of the whole window at one screen size. At these three 4:3 sizes they
// scale with the picture: the top is 0.145 of the width, as in 640 * 0.145 = 92.8.
struct Diamond {
    int width, height;
    float topY, bottomY;
};

TEST_F(TerrainModelTest, DiamondCornersAtEachWidth) {
    for (const Diamond d : {Diamond{640, 480, 92.8f, 454.84f}, Diamond{800, 600, 116.0f, 568.55f},
                            Diamond{1024, 768, 148.48f, 727.74f}}) {
        SCOPED_TRACE(d.width);
        SetUpModel(d.width, d.height);
        const float centre = static_cast<float>(d.width) / 2;
        // Tiles (0, 0) and (29, 29) lie on the vertical axis, where i equals j, so their outer
        // corners are at half the width.
        ExpectVertex(0, 0, 0, centre, d.topY);
        ExpectVertex(29, 29, 4, centre, d.bottomY);
    }
    // The side points at 640 lie off screen.
    SetUpModel(640, 480);
    // Corner (30, 0) is 30 half tiles right of the centre: 320 + 452.55 = 772.55. Corner (0, 30)
    // mirrors it to -132.55.
    ExpectVertex(29, 0, 1, 772.55f, 273.82f);
    ExpectVertex(0, 29, 2, -132.55f, 273.82f);
}

TEST_F(TerrainModelTest, SceneUpdateGivesRimHeightsAndTextureRows) {
    graphics_.SetOptions(RenderOption::kWidth, 640);
    graphics_.SetOptions(RenderOption::kHeight, 480);
    // Tile (0, 0) is lit white first, so any black found on it below comes from the rim and not
    // from an unlit model.
    for (int v = 0; v < 6; ++v)
        graphics_.SetVertexColor(0, 0, static_cast<std::int16_t>(v), 1, 1, 1);
    graphics_.SetTileTexture(5, 7, 1, 3);
    graphics_.AlterHeight(30.0f, 5, 7);
    ASSERT_TRUE(graphics_.SetupGraphicsForNewLevel());

    const auto& corner = graphics_.GetWindowTile(0, 0);
    // These vertices lie on the window's outer edge and are forced to opaque black. Vertex 4 is
    // the inner corner (1, 1) and keeps the model's colour, so the picture fades in from the rim.
    for (int v : {0, 1, 2, 3, 5})
        EXPECT_EQ(corner.vertices[static_cast<std::size_t>(v)].color, 0xFF000000u) << v;
    EXPECT_EQ(corner.vertices[4].color, Platform::Display::CreateColorRGB(1, 1, 1));

    const auto& tile = graphics_.GetWindowTile(5, 7);
    // A set holds eight rows, so row 3 spans tv 3/8 = 0.375 to 4/8 = 0.5. The top and right
    // corners take the upper edge of the row, the left and bottom corners the lower edge.
    for (int v : {0, 1, 3}) EXPECT_EQ(tile.vertices[static_cast<std::size_t>(v)].tv, 0.375f);
    for (int v : {2, 4, 5}) EXPECT_EQ(tile.vertices[static_cast<std::size_t>(v)].tv, 0.5f);
    const float tu[6] = {0, 1, 0, 1, 1, 0};
    for (std::size_t v = 0; v < 6; ++v) EXPECT_EQ(tile.vertices[v].tu, tu[v]);
    // base holds the flat position. Height is subtracted because screen y grows downwards, so a
    // cell raised by 30 is drawn 30 pixels higher, with x unchanged.
    EXPECT_EQ(tile.vertices[0].sy, tile.base[0].y - 30.0f);
    EXPECT_EQ(tile.vertices[0].sx, tile.base[0].x);
    // Corner (5, 7) is also vertex 1/3 of tile (4, 7), vertex 2/5 of (5, 6), vertex 4 of (4, 6).
    EXPECT_EQ(graphics_.GetWindowTile(4, 6).vertices[4].sy,
              graphics_.GetWindowTile(4, 6).base[4].y - 30.0f);
    EXPECT_EQ(tile.vertices[0].sz, 1.0f);
    EXPECT_EQ(tile.vertices[0].rhw, 1.0f);
    EXPECT_EQ(tile.vertices[0].specular, 1u);
}

TEST_F(TerrainModelTest, LastTileAtTheFarOffsetShowsTheLastCell) {
    graphics_.SetOptions(RenderOption::kWidth, 640);
    graphics_.SetOptions(RenderOption::kHeight, 480);
    graphics_.AlterHeight(12.0f, 199, 199);
    graphics_.SetTileTexture(199, 199, 1, 7);
    // With 30 tiles in the window, offset 170 shows cells 170 to 199, the last ones the map has;
    // window tile (29, 29) is then cell (199, 199).
    graphics_.XOffset = 170;
    graphics_.YOffset = 170;
    ASSERT_TRUE(graphics_.SetupGraphicsForNewLevel());
    const auto& tile = graphics_.GetWindowTile(29, 29);
    EXPECT_EQ(tile.vertices[0].sy, tile.base[0].y - 12.0f);
    EXPECT_EQ(tile.vertices[4].sy, tile.base[4].y - 12.0f);  // corner (200, 200) repeats (199, 199)
    // Row 7 is the last of the eight: 7/8 = 0.875 at its upper edge and 8/8 = 1 at its lower.
    EXPECT_EQ(tile.vertices[0].tv, 0.875f);
    EXPECT_EQ(tile.vertices[2].tv, 1.0f);
}

// Corners of row and column 200 take the height of their neighbour in row or column 199, so
// the far edges end like the near ones. At the view offset (170, 170) corner (200, y) is
// vertex 1 of window tile (29, y - 170), corner (x, 200) vertex 2 of tile (x - 170, 29) and
// corner (200, 200) vertex 4 of tile (29, 29).
TEST_F(TerrainModelTest, FarCornersRepeatTheLastRowAndColumn) {
    struct Row {
        std::int16_t x, y;  // as given to AlterHeight
        float height;
        int tileI, tileJ, vertex;  // the far corner's place in the window
        float expected;            // its height there
    };
    // The heights all differ, so a corner that took its height from the wrong cell shows up. All
    // rows are written before the one set-up, and no row overwrites another's cell.
    const Row rows[] = {
        {199, 180, 11.0f, 29, 10, 1, 11.0f},  // corner (200, 180)
        {185, 199, 13.0f, 15, 29, 2, 13.0f},  // corner (185, 200)
        {250, 190, 19.0f, 29, 20, 1, 19.0f},  // clamped to (199, 190): corner (200, 190)
        {177, 300, 23.0f, 7, 29, 2, 23.0f},   // clamped to (177, 199): corner (177, 200)
        {199, 199, 17.0f, 29, 29, 4, 17.0f},  // corner (200, 200)
        {198, 175, 29.0f, 29, 5, 1, 0.0f},    // only column 199 repeats: (200, 175) stays 0
        {172, 198, 31.0f, 2, 29, 2, 0.0f},    // only row 199 repeats: (172, 200) stays 0
    };
    graphics_.SetOptions(RenderOption::kWidth, 640);
    graphics_.SetOptions(RenderOption::kHeight, 480);
    for (const Row& row : rows) graphics_.AlterHeight(row.height, row.x, row.y);
    graphics_.XOffset = 170;
    graphics_.YOffset = 170;
    ASSERT_TRUE(graphics_.SetupGraphicsForNewLevel());
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "AlterHeight at " << row.x << ", " << row.y);
        const auto& tile = graphics_.GetWindowTile(static_cast<std::int16_t>(row.tileI),
                                                   static_cast<std::int16_t>(row.tileJ));
        const auto v = static_cast<std::size_t>(row.vertex);
        // An expected height of 0 means the corner stays at its flat position.
        EXPECT_EQ(tile.vertices[v].sy, tile.base[v].y - row.expected);
    }
    // The corner (199, 199) of the same tile keeps its own height, and reading stays clamped.
    const auto& last = graphics_.GetWindowTile(29, 29);
    EXPECT_EQ(last.vertices[0].sy, last.base[0].y - 17.0f);
    EXPECT_EQ(graphics_.CheckHeight(200, 180), 11.0f);
}

// The player standing still asks FollowPlayer every frame; the window is built again then
// only when the model under it changed, by any of the ways it can change.
TEST_F(TerrainModelTest, FollowingAPlayerWhoStandsStillShowsEveryChangeOfTheModel) {
    // make alters the model in one way, and shows checks the one vertex field which that change
    // must reach.
    struct Change {
        const char* label;
        std::function<void(clsGraphics&)> make;
        // Vertex 0 of window tile (15, 15), the cell (100, 100) at the view offset (85, 85).
        std::function<void(const Platform::Display::TLVertex&, const Game::Graphics::WindowTile&)>
            shows;
    };
    const Change changes[] = {
        {"a height", [](clsGraphics& g) { g.AlterHeight(21.0f, 100, 100); },
         [](const auto& v, const auto& tile) { EXPECT_EQ(v.sy, tile.base[0].y - 21.0f); }},
        {"a colour", [](clsGraphics& g) { g.SetVertexColor(100, 100, 0, 1, 0, 0); },
         [](const auto& v, const auto&) { EXPECT_EQ(v.color, 0xFFFF0000u); }},
        {"a tile row", [](clsGraphics& g) { g.SetTileTexture(100, 100, 1, 5); },
         [](const auto& v, const auto&) { EXPECT_EQ(v.tv, 0.625f); }},
        {"a model put back",
         [](clsGraphics& g) {
             // Editing the kept model alone does not alter the one on show; the new height counts
             // once PutBackTerrain hands it over.
             Game::Graphics::TerrainModel kept = g.KeepTerrain();
             kept.Height(100, 100) = 9.0f;
             g.PutBackTerrain(std::move(kept));
         },
         [](const auto& v, const auto& tile) { EXPECT_EQ(v.sy, tile.base[0].y - 9.0f); }},
    };
    SetUpModel(640, 480);
    // The changes pile up on the same graphics_, which is harmless because each check reads only
    // what its own change set last; the final row replaces the height 21 with 9.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.label);
        // This first call settles the window on the player, so the second call sees the same
        // position and only the changed model can cause a rebuild.
        graphics_.FollowPlayer(100, 100, 64);
        // The player's cell is kept at window tile 15: 100 - 15 = 85.
        ASSERT_EQ(graphics_.XOffset, 85);
        ASSERT_EQ(graphics_.YOffset, 85);
        change.make(graphics_);
        graphics_.FollowPlayer(100, 100, 64);
        const auto& tile = graphics_.GetWindowTile(15, 15);
        change.shows(tile.vertices[0], tile);
    }
}

// The point (10, 0) turns to (0, 10) about the origin. The cosine of 90 degrees is not exactly
// zero in floating point, hence EXPECT_NEAR for x. The result carries the position but not the
// input's colour.
TEST_F(TerrainModelTest, RotatePointByAQuarterTurn) {
    Platform::Display::TLVertex p{};
    p.sx = 10;
    p.sy = 0;
    p.color = 5;
    const Platform::Display::TLVertex r = clsGraphics::RotatePoint(p, 90);
    EXPECT_NEAR(r.sx, 0.0f, 1e-6);
    EXPECT_EQ(r.sy, 10.0f);
    EXPECT_EQ(r.color, 0u);
}

TEST_F(TerrainModelTest, TextureSetWithADirectoryPartIsRefusedAndLogged) {
    graphics_.SetOptions(RenderOption::kWidth, 640);
    graphics_.SetOptions(RenderOption::kHeight, 480);
    // SetTextureSet accepts the name; the refusal comes in the set-up, which returns false and
    // writes one log per attempt, four in all. The backslash form is refused as well, although it
    // is no separator on Linux.
    for (const char* name : {"../secret.bmp", "sub/grass.bmp", "/etc/passwd", "..\\x.bmp"}) {
        graphics_.SetTextureSet(0, name);
        EXPECT_FALSE(graphics_.SetupGraphicsForNewLevel()) << name;
    }
    const auto logs = ErrorLogs();
    ASSERT_EQ(logs.size(), 4u);
    EXPECT_NE(logs[0].find("CGraphics::SetupGraphicsForNewLevel"), std::string::npos);
    EXPECT_NE(logs[0].find("../secret.bmp"), std::string::npos);
}

}  // namespace
