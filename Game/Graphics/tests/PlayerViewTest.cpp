// The player stays on screen. The choice of view offset on its own, then the real thing: the
// in-game keys walk the player once round the map's four edges (corners included), on a
// flat level and on each demo level, at 640 x 480 and 1024 x 768, on the real GL device.
// After every step the player's tile and quad, where the scene update put them, lie inside
// the picture, the centred view is kept wherever it shows the player, and frames read back
// at the corners and along the edges show the quad where the renderer drew it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "Game/Shell/tests/SharedEnginesFixture.h"
#include "testing/BitmapFiles.h"
#include "testing/SdlKeyEvents.h"
#include "Platform/Display/Display.h"
#include "Platform/Keyboard/DirectInputCodes.h"
#include "Game/FrontEnd/clsInput.h"
#include "Game/FrontEnd/clsObject.h"
#include "Game/Graphics/ViewOffset.h"
#include "Game/Graphics/clsGraphics.h"
#include "Game/Shell/ModMain.h"

namespace {

namespace fs = std::filesystem;
using Game::Graphics::ViewOffset;
using namespace Platform::Keyboard;

TEST(ViewOffsetTest, TheCentredOffsetUnlessItLosesThePlayer) {
    struct Row {
        const char* what;
        int x, y;
        ViewOffset current;
        // The offsets that show the player (all of them when empty and `none` is false).
        std::vector<ViewOffset> showing;
        bool none;
        ViewOffset chosen;
    };
    const std::vector<Row> rows = {
        {"the middle of the map: centred", 100, 100, {3, 3}, {}, false, {85, 85}},
        {"near the edge: centred, held on the map", 199, 5, {0, 0}, {}, false, {170, 0}},
        {"centred loses it, the current one shows it",
         0,
         199,
         {-5, 174},
         {{-5, 174}, {-4, 173}},
         false,
         {-5, 174}},
        {"neither: the one nearest the centred one",
         0,
         199,
         {7, 7},
         {{-9, 170}, {-4, 175}, {-12, 182}},
         false,
         {-4, 175}},
        {"a tie: the player nearer the middle tile",
         0,
         0,
         {50, 50},
         {{-3, 0}, {0, -3}, {-2, -2}},
         false,
         {-2, -2}},
        {"the current one no longer holds the player", 40, 0, {0, 0}, {{20, -5}}, false, {20, -5}},
        {"nothing shows it: centred", 0, 199, {7, 7}, {}, true, {0, 170}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        auto shows = [&](ViewOffset o) {
            if (row.none) return false;
            if (row.showing.empty()) return true;
            return std::find(row.showing.begin(), row.showing.end(), o) != row.showing.end();
        };
        const ViewOffset chosen =
            Game::Graphics::ChooseViewOffset(row.x, row.y, row.current, shows);
        EXPECT_EQ(chosen.x, row.chosen.x);
        EXPECT_EQ(chosen.y, row.chosen.y);
    }
}

struct Size {
    std::int32_t width, height;
};

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::int16_t kQuadHeight = 64;

class PlayerViewTest : public Game::Shell::Tests::SharedEnginesFixture,
                       public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        SharedEnginesFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(NewGameWindow());
        NewGraphics(GetParam().width, GetParam().height, 32, 1);
        ASSERT_NO_FATAL_FAILURE(OpenDisplay());
        auto& e = Game::Shell::Owner();
        e.Object = std::make_unique<Game::FrontEnd::clsObject>();
        e.Object->renderHeight = kQuadHeight;
        e.DX7Err = std::make_unique<Game::Core::clsDX7Err>();
        Game::Core::Flags().InGame = true;
    }
    Game::FrontEnd::clsObject& Player() { return *Game::Shell::Owner().Object; }

    // Every cell on one green tile, lit white; all heights 0.
    void FlatLevel() {
        ASSERT_TRUE(Testing::WriteTextureSet(Program("textures/green.bmp"),
                                             [](int, int, int) { return 0x00A000u; }));
        Graphics().SetTextureSet(0, "green.bmp");
        for (std::int16_t x = 0; x < 200; ++x) {
            for (std::int16_t y = 0; y < 200; ++y) {
                Graphics().SetTileTexture(x, y, 0, 0);
                for (std::int16_t v = 0; v < 6; ++v) Graphics().SetVertexColor(x, y, v, 1, 1, 1);
            }
        }
        ASSERT_TRUE(Graphics().SetupGraphicsForNewLevel());
        Graphics().FollowPlayer(Player().GetObjectX(), Player().GetObjectY(), kQuadHeight);
    }

    bool Inside(float x, float y) const {
        return x >= 0 && y >= 0 && x <= static_cast<float>(GetParam().width) &&
               y <= static_cast<float>(GetParam().height);
    }

    // The player where the last step left it: its tile in the window and, with the quad on
    // it, inside the picture; the centred view wherever that shows the player; with `look`,
    // the quad in the frame read back.
    void CheckPlayer(bool look) {
        const std::int16_t x = Player().GetObjectX(), y = Player().GetObjectY();
        SCOPED_TRACE("cell (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        const ViewOffset offset{Graphics().XOffset, Graphics().YOffset};
        const int i = x - offset.x, j = y - offset.y;
        ASSERT_TRUE(i >= 0 && i < 30 && j >= 0 && j < 30) << "tile " << i << ", " << j;
        const auto& tile = Graphics().GetWindowTile(i, j).vertices;
        for (const auto& v : tile) EXPECT_TRUE(Inside(v.sx, v.sy)) << v.sx << ", " << v.sy;
        const float left = tile[2].sx, right = tile[1].sx, bottom = tile[4].sy;
        const float top = bottom - kQuadHeight;
        EXPECT_TRUE(Inside(left, top) && Inside(right, top))
            << left << ".." << right << ", " << top;
        const ViewOffset centred = Game::Graphics::CentredViewOffset(x, y);
        if (Graphics().PlayerInPicture(x, y, kQuadHeight, centred)) {
            EXPECT_EQ(offset, centred) << offset.x << ", " << offset.y;
        } else {
            ++awayFromCentre_;
        }
        if (!look) return;
        Graphics().RenderGAME();
        const auto& quad = Player().Quad();
        EXPECT_EQ(quad[0].sx, left);
        EXPECT_EQ(quad[3].sy, bottom);
        const Platform::Display::Frame f = Graphics().Display()->ReadBackBuffer();
        // Tiles drawn after the quad cover its foot; most of it shows.
        int white = 0, all = 0;
        for (int py = static_cast<int>(top) + 1; py < static_cast<int>(bottom) - 1; ++py) {
            for (int px = static_cast<int>(left) + 1; px < static_cast<int>(right) - 1; ++px) {
                ++all;
                white += f.At(px, py) == kWhite ? 1 : 0;
            }
        }
        EXPECT_GT(white * 2, all) << white << " of " << all << " pixels of the quad";
        ++looked_;
    }

    // From wherever the player stands, Right to the far column, Down to the far row, Left
    // to the first column, Up to the first row, one cell a key.
    void WalkTheEdges() {
        Player().SetObjectX(0);
        Player().SetObjectY(0);
        Graphics().FollowPlayer(0, 0, kQuadHeight);
        awayFromCentre_ = 0;
        CheckPlayer(true);
        const std::uint8_t legs[] = {DIK_RIGHT, DIK_DOWN, DIK_LEFT, DIK_UP};
        for (const std::uint8_t key : legs) {
            for (int step = 1; step <= 199; ++step) {
                KeyState state{};
                state[key] = 0x80;
                input_.ApplyGameKeys(state);
                // The corners, and every 33rd cell between them.
                CheckPlayer(step % 33 == 0 || step == 199);
                if (HasFatalFailure()) return;
            }
        }
        EXPECT_EQ(Player().GetObjectX(), 0);
        EXPECT_EQ(Player().GetObjectY(), 0);
    }

    Testing::SdlKeyEvents sdl_;
    Game::FrontEnd::clsInput input_;
    int awayFromCentre_ = 0;
    int looked_ = 0;
};

TEST_P(PlayerViewTest, ThePlayerStaysInThePictureRoundTheMapsEdges) {
    FlatLevel();
    ASSERT_FALSE(HasFatalFailure());
    {
        SCOPED_TRACE("flat");
        WalkTheEdges();
        // The side corners of the window lie off screen: there the centred view loses the
        // player.
        EXPECT_GT(awayFromCentre_, 0);
        ASSERT_FALSE(HasFatalFailure());
    }

    if (!CopyBuiltArtwork() || !CopyBuiltLevels()) GTEST_SKIP() << "no demo levels built";
    auto& e = Game::Shell::Owner();
    NewFileIO();
    ASSERT_TRUE(e.FileIO->Initialise());
    ASSERT_GE(e.FileIO->LevelCount(), 4);
    for (std::int16_t level = 1; level <= e.FileIO->LevelCount(); ++level) {
        std::int16_t entry = level;
        const std::string name = e.FileIO->QueryLevelList(entry);
        SCOPED_TRACE(name);
        e.FileIO->SetCurrentLevel(entry);
        Game::Core::Flags().InGame = false;
        Game::Shell::LoadNewLevel();
        ASSERT_TRUE(Game::Core::Flags().InGame) << "the level did not load";
        // The level starts with the player where the last walk left it, in the picture.
        CheckPlayer(true);
        WalkTheEdges();
        ASSERT_FALSE(HasFatalFailure());
        RecordProperty(name + "_steps_off_centre", awayFromCentre_);
    }
    EXPECT_TRUE(ErrorLogs().empty());
    EXPECT_GE(looked_, 5 * 26);
}

INSTANTIATE_TEST_SUITE_P(AtTwoSizes, PlayerViewTest,
                         ::testing::Values(Size{640, 480}, Size{1024, 768}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
