// Game frames on the real GL device (llvmpipe), read back pixel by pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>

#include "Game/Shell/tests/SharedEnginesFixture.h"
#include "testing/BitmapFiles.h"
#include "Platform/Display/Display.h"
#include "Game/FrontEnd/clsObject.h"
#include "Game/Graphics/clsGraphics.h"
#include "Game/Graphics/clsMaths.h"
#include "Platform/Archive/ArchivePacker.h"
#include "testing/SampleLevel.h"
#include "Game/Shell/ModMain.h"

namespace {

using namespace Platform::Display;

// Colours are 0xRRGGBB with no alpha byte, as Frame::At gives them. A picture pixel read through
// Qt carries alpha in its top byte, so it has to be masked before the two are compared.
constexpr std::uint32_t kGreen = 0x00FF00, kRed = 0xFF0000, kWhite = 0xFFFFFF, kBlack = 0;

class TerrainFrameTest : public Game::Shell::Tests::SharedEnginesFixture {
protected:
    void SetUp() override {
        SharedEnginesFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(NewGameWindow());
        NewGraphics(640, 480, 32, 1);
        ASSERT_NO_FATAL_FAILURE(OpenDisplay());
        // Tile row 3 green, every other row red.
        ASSERT_TRUE(Testing::WriteTextureSet(Program("textures/rows.bmp"), [](int tile, int, int) {
            return tile == 3 ? kGreen : kRed;
        }));
    }
    // Every cell on slot 0, row 3, lit white; flat.
    void FlatLevel() {
        Graphics().SetTextureSet(0, "rows.bmp");
        for (std::int16_t x = 0; x < 200; ++x) {
            for (std::int16_t y = 0; y < 200; ++y) {
                Graphics().SetTileTexture(x, y, 0, 0);
                Graphics().SetTileTexture(x, y, 1, 3);
                for (std::int16_t v = 0; v < 6; ++v) Graphics().SetVertexColor(x, y, v, 1, 1, 1);
            }
        }
        ASSERT_TRUE(Graphics().SetupGraphicsForNewLevel());
    }
    Frame Render() {
        Graphics().RenderGAME();
        return Graphics().Display()->ReadBackBuffer();
    }
};

TEST_F(TerrainFrameTest, DiamondTextureRowRimAndSprite) {
    FlatLevel();
    Game::Shell::Owner().Object = std::make_unique<Game::FrontEnd::clsObject>();
    Game::Shell::Owner().Object->renderHeight = 64;
    Game::Shell::Owner().Object->SetObjectX(15);
    Game::Shell::Owner().Object->SetObjectY(15);
    const Frame f = Render();
    EXPECT_EQ(f.At(320, 89), kBlack);   // above the diamond's top corner (320, 92.8)
    EXPECT_EQ(f.At(320, 96), kBlack);   // tile (0, 0): its upper triangle is all rim
    EXPECT_EQ(f.At(320, 115), kGreen);  // inside: row 3 of the set, lit white
    EXPECT_EQ(f.At(320, 420), kGreen);
    EXPECT_EQ(f.At(320, 240), kWhite);  // the player's quad, 64 pixels above its tile
    EXPECT_EQ(f.At(320, 452), kBlack);  // the bottom rim
}

// A level as players build them: seven texture sets in small patches (so the texture
// changes every few tiles), every tile row, rolling hills that make tiles overlap, shaded
// colours, and the diamond's side corners past the picture's edges; the player mid-window.
// The frame is the one the device draws when every tile is a GL draw of its own, in the
// same order, pixel for pixel.
TEST_F(TerrainFrameTest, AHillyLevelOfSevenSetsIsDrawnAsTileByTile) {
    for (int s = 0; s < 7; ++s) {
        const std::string name = "set" + std::to_string(s) + ".bmp";
        ASSERT_TRUE(
            Testing::WriteTextureSet(Program("textures/" + name), [s](int tile, int x, int row) {
                return static_cast<std::uint32_t>(
                    ((s * 36) << 16) | (((tile * 32 + row) & 255) << 8) | ((x * 8 + s) & 255));
            }));
        Graphics().SetTextureSet(static_cast<std::int16_t>(s), name);
    }
    for (std::int16_t x = 0; x < 200; ++x) {
        for (std::int16_t y = 0; y < 200; ++y) {
            Graphics().SetTileTexture(x, y, 0, static_cast<std::int16_t>((x / 3 + y / 5) % 7));
            Graphics().SetTileTexture(x, y, 1, static_cast<std::int16_t>((x + 2 * y) % 8));
            Graphics().AlterHeight(
                static_cast<float>(40.0 + 38.0 * std::sin(x * 0.7) * std::cos(y * 0.45)), x, y);
            for (std::int16_t v = 0; v < 6; ++v) {
                Graphics().SetVertexColor(x, y, v, 0.4f + 0.1f * static_cast<float>(v),
                                          0.9f - 0.004f * static_cast<float>(x),
                                          0.5f + 0.002f * static_cast<float>(y));
            }
        }
    }
    Graphics().SetOptions(Game::Graphics::RenderOption::kShowFps, 0);
    ASSERT_TRUE(Graphics().SetupGraphicsForNewLevel());
    auto& player = Game::Shell::Owner().Object;
    player = std::make_unique<Game::FrontEnd::clsObject>();
    player->renderHeight = 64;
    player->SetObjectX(100);
    player->SetObjectY(100);
    Graphics().FollowPlayer(100, 100, 64);
    const Frame game = Render();

    Device& d = *Graphics().Device();
    const std::uint32_t zFunc = d.GetRenderState(D3DRENDERSTATE_ZFUNC);
    ASSERT_TRUE(d.Clear({{0, 0, 640, 480}}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0));
    ASSERT_TRUE(d.BeginScene());
    const int ox = Graphics().XOffset, oy = Graphics().YOffset;
    for (int i = 0; i < 30; ++i) {
        for (int j = 0; j < 30; ++j) {
            const auto slot = Graphics().GetTileTexture(static_cast<std::int16_t>(ox + i),
                                                        static_cast<std::int16_t>(oy + j), 0);
            const auto& tile = Graphics().GetWindowTile(i, j);
            ASSERT_TRUE(d.SetTexture(0, Graphics().TextureSetTexture(slot)));
            ASSERT_TRUE(
                d.DrawPrimitive(D3DPT_TRIANGLELIST, kFvfTLVertex, tile.vertices.data(), 6, 0));
            // Setting a state to its own value ends the device's merged run.
            ASSERT_TRUE(d.SetRenderState(D3DRENDERSTATE_ZFUNC, zFunc));
            if (ox + i == 100 && oy + j == 100) {
                player->RenderObject(d, tile.vertices[2].sx, tile.vertices[1].sx,
                                     tile.vertices[4].sy);
            }
        }
    }
    ASSERT_TRUE(d.EndScene());
    const Frame tileByTile = Graphics().Display()->ReadBackBuffer();
    ASSERT_EQ(game.pixels.size(), tileByTile.pixels.size());
    int differing = 0;
    for (std::size_t p = 0; p < game.pixels.size(); ++p)
        differing += game.pixels[p] != tileByTile.pixels[p];
    EXPECT_EQ(differing, 0);
    // The picture reaches both side edges, and the player's quad is in it.
    const auto drawnInColumn = [&game](int x) {
        for (int y = 0; y < 480; ++y) {
            if (game.At(x, y) != kBlack) return true;
        }
        return false;
    };
    EXPECT_TRUE(drawnInColumn(0));
    EXPECT_TRUE(drawnInColumn(639));
    EXPECT_NE(std::count(game.pixels.begin(), game.pixels.end(), kWhite), 0);
}

TEST_F(TerrainFrameTest, ASlotWithoutTextureDrawsTheVertexColours) {
    FlatLevel();
    for (std::int16_t x = 0; x < 200; ++x) {
        // The slots change after the level was set up, so the white pixel also shows that drawing
        // reads the slot afresh.
        for (std::int16_t y = 0; y < 200; ++y) Graphics().SetTileTexture(x, y, 0, 9);
    }
    const Frame f = Render();
    EXPECT_EQ(f.At(320, 115), kWhite);
    EXPECT_EQ(f.At(320, 89), kBlack);
}

TEST_F(TerrainFrameTest, F12SavesTheFrameAsAPicture) {
    FlatLevel();
    Graphics().RequestScreenshot();
    const Frame f = Render();
    const std::string file = Graphics().LastScreenshot();
    ASSERT_EQ(std::filesystem::path(file).parent_path(), Program("screenshots")) << file;
    QImage image(QString::fromStdString(file));
    ASSERT_EQ(image.width(), 640);
    EXPECT_EQ(image.pixel(320, 115) & 0xFFFFFFu, f.At(320, 115));
    EXPECT_EQ(Graphics().ScreenshotNotice(),
              "Screenshot saved: screenshots/" + std::filesystem::path(file).filename().string());
}

TEST_F(TerrainFrameTest, ALevelLoadsFromTheMenuAndABrokenOneLeavesTheChain) {
    auto& e = Game::Shell::Owner();
    NewFileIO();
    e.DX7Err = std::make_unique<Game::Core::clsDX7Err>();
    std::filesystem::create_directories(Program("work"));
    const auto level = Testing::WriteSampleLevel(Program("work"), "hill");
    for (const char* name : {"grass.bmp", "rock.bmp"}) {
        std::filesystem::copy_file(Program("textures/rows.bmp"),
                                   Program(std::string("textures/") + name));
    }
    {
        Platform::Archive::ArchivePacker packer;
        packer.SetArchivePath(Program("levels/hill.dat"));
        for (const auto& file : {level.height, level.light, level.texture}) packer.AddFile(file);
        ASSERT_EQ(packer.ErrorFlag(), 0);
    }
    ASSERT_TRUE(e.FileIO->Initialise());
    Game::Core::Flags().InGame = false;
    Game::Shell::LoadNewLevel();
    EXPECT_TRUE(Game::Core::Flags().InGame);
    EXPECT_NE(Graphics().TextureSetTexture(1), nullptr);
    EXPECT_TRUE(ErrorLogs().empty());

    // The same level naming a texture file that is not there.
    std::filesystem::remove(Program("textures/rock.bmp"));
    Game::Shell::LoadNewLevel();
    EXPECT_FALSE(Game::Core::Flags().InGame);
    const auto logs = ErrorLogs();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_NE(logs[0].find("Procedure: CGraphics::SetupGraphicsForNewLevel"), std::string::npos);
    EXPECT_NE(logs[0].find("rock.bmp"), std::string::npos);
    EXPECT_NE(logs[1].find("Procedure: ModMain::LoadNewLevel"), std::string::npos);
    // The menu says so, naming the log that holds the cause.
    EXPECT_EQ(Graphics().MenuNotice(),
              "hill could not be loaded: the texture set rock.bmp cannot be read "
              "(see ErrorLog/ErrorLog_1.txt)");

    // A height map one character short: the loader's reason, the chain's first log named.
    auto files = Game::Shell::Tests::WriteSampleLevelFiles(Program("short"), "hill");
    Testing::WriteBytes(files[0], Testing::ReadBytes(files[0]).substr(0, 39999));
    std::filesystem::remove(Program("levels/hill.dat"));
    Game::Shell::Tests::PackLevelArchive(Program("levels/hill.dat"), files);
    Game::Shell::LoadNewLevel();
    EXPECT_FALSE(Game::Core::Flags().InGame);
    ASSERT_EQ(ErrorLogs().size(), 5u);
    EXPECT_NE(ErrorLogs()[2].find("Procedure: CFileIO::LoadHeightMap"), std::string::npos);
    EXPECT_EQ(Graphics().MenuNotice(),
              "hill could not be loaded: the height map is too short "
              "(see ErrorLog/ErrorLog_3.txt)");
}

}  // namespace
