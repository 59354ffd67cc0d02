// The in-game keys move the player's object and the view; the object draws its quad.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "Game/Shell/tests/SharedEnginesFixture.h"
#include "Platform/Display/Colours.h"
#include "Platform/Display/RecordingDevice.h"
#include "Game/FrontEnd/clsInput.h"
#include "Game/FrontEnd/clsObject.h"
#include "Platform/Keyboard/DirectInputCodes.h"
#include "Game/Shell/ModMain.h"
#include "testing/SdlKeyEvents.h"

namespace {

using namespace Platform::Keyboard;
using Game::Graphics::RenderOption;

// These tests drive clsInput two ways: with a ready-made key table through ApplyGameKeys, which
// bypasses the clock, or with SDL key events polled by GetKeysGAME at a given time. Both routes
// move the object held by Owner(), re-centre the view in Graphics() and clear the InGame flag on
// Escape, so the tests read their results from that shared state. The last tests leave the keys
// out and check the object's own clamping, drawing and gliding.
class GameKeysTest : public Game::Shell::Tests::SharedEnginesFixture {
protected:
    // The base fixture comes first because the graphics, the owner and the flags used here belong
    // to the shared engines. The 640 x 480 size matters: the expected view offsets below hold for
    // that window. InGame starts true so that a false value later can be put down to Escape.
    void SetUp() override {
        SharedEnginesFixture::SetUp();
        ASSERT_TRUE(NewGraphics(640, 480).SetupGraphicsForNewLevel());
        Game::Shell::Owner().Object = std::make_unique<Game::FrontEnd::clsObject>();
        Game::Core::Flags().InGame = true;
    }
    void Press(std::initializer_list<std::uint8_t> codes) {
        KeyState state{};
        // A key counts as down when the high bit of its byte is set, as in a DirectInput keyboard
        // state; the other keys stay zero.
        for (std::uint8_t code : codes) state[code] = 0x80;
        input_.ApplyGameKeys(state);
    }
    Game::FrontEnd::clsObject& Object() { return *Game::Shell::Owner().Object; }
    // SDL's queue before the keyboard that counts its events.
    Testing::SdlKeyEvents sdl_;
    Game::FrontEnd::clsInput input_;
};

// One pass of keys: the cell the object starts on, the keys held together, then the cell and the
// view offset expected afterwards.
struct KeyCase {
    const char* what;
    std::int16_t x, y;
    std::vector<std::uint8_t> keys;
    std::int16_t endX, endY, xOffset, yOffset;
};

TEST_F(GameKeysTest, ArrowsMoveTheObjectAndCentreTheView) {
    // Away from the corners the offset is the object's cell minus 15, taken after the move: 100
    // steps to 101, and 101 - 15 = 86. At x = 199 the same sum would give 184, but the expected
    // offset is 172, which is the shift for the corner.
    const std::vector<KeyCase> cases = {
        {"up at the top edge", 0, 0, {DIK_UP}, 0, 0, 0, 0},
        {"right from the middle", 100, 100, {DIK_RIGHT}, 101, 100, 86, 85},
        // At the window's side corners the centred view would leave the player's tile off
        // the picture (at 640 x 480 they lie at x = -132 and 772): the view moves past the
        // map's edge instead, by the fewest cells that bring the tile in.
        {"right at the right edge", 199, 5, {DIK_RIGHT}, 199, 5, 172, -2},
        {"up and down cancel", 50, 60, {DIK_UP, DIK_DOWN}, 50, 60, 35, 45},
        {"diagonal", 20, 30, {DIK_LEFT, DIK_DOWN}, 19, 31, 4, 16},
        {"left at the left edge", 0, 199, {DIK_LEFT}, 0, 199, -5, 174},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        Object().SetObjectX(c.x);
        Object().SetObjectY(c.y);
        // No case expects an offset of 7, so a pass that forgot to write the view would fail even
        // where the object stays put.
        Graphics().XOffset = 7;
        Graphics().YOffset = 7;
        KeyState state{};
        for (std::uint8_t code : c.keys) state[code] = 0x80;
        input_.ApplyGameKeys(state);
        EXPECT_EQ(Object().GetObjectX(), c.endX);
        EXPECT_EQ(Object().GetObjectY(), c.endY);
        EXPECT_EQ(Graphics().XOffset, c.xOffset);
        EXPECT_EQ(Graphics().YOffset, c.yOffset);
    }
    // Up then Down in one pass: previous Y holds the value after the Up step.
    EXPECT_TRUE(Game::Core::Flags().InGame);
}

TEST_F(GameKeysTest, PreviousCellAndTheSceneUpdateFollowAMove) {
    Object().SetObjectX(100);
    Object().SetObjectY(100);
    // The texture goes on the cell that will be the window's first tile after the step: 101 - 15 =
    // 86 across and 100 - 15 = 85 down. It is set before the key pass, so finding it in window
    // tile (0, 0) shows that the pass itself refreshed the scene.
    Graphics().SetTileTexture(86, 85, 1, 2);
    Press({DIK_RIGHT});
    EXPECT_EQ(Object().PreviousX(), 100);
    EXPECT_EQ(Graphics().GetWindowTile(0, 0).vertices[0].tv, 0.25f);
    Press({DIK_UP, DIK_DOWN});
    // The two keys are applied one after the other and not summed: Up takes 100 to 99, then Down
    // stores 99 as the previous cell and returns to 100.
    EXPECT_EQ(Object().PreviousY(), 99);
    // No key: nothing moves and the view stays.
    Graphics().XOffset = 3;
    // The object stands at x = 101, so a re-centring here would turn the 3 into 86.
    Press({});
    EXPECT_EQ(Graphics().XOffset, 3);
}

TEST_F(GameKeysTest, EscapeLeavesTheGameAfterTheMoveOfTheSamePass) {
    Object().SetObjectX(10);
    Press({DIK_ESCAPE, DIK_RIGHT});
    EXPECT_FALSE(Game::Core::Flags().InGame);
    EXPECT_EQ(Object().GetObjectX(), 11);
}

// Keys pressed and let go at given times, as SDL's events, with GetKeysGAME every frame on
// a clock the test turns.
TEST_F(GameKeysTest, TheArrowsArePacedOnTheClockAtAnyFrameRate) {
    // Each press lists its keys, then the times in milliseconds at which they go down and up; dx
    // and dy are the cells moved in total.
    struct Case {
        const char* what;
        std::int32_t frameMs;
        std::vector<Testing::TimedPress> presses;
        int dx, dy;
    };
    // One second held: the press, the repeat at 400 ms, then 12 a second: 2 + 600 * 12 / 1000.
    const std::vector<Case> cases = {
        {"a 40 ms tap at 125 fps", 8, {{{SDL_SCANCODE_RIGHT}, 3, 43}}, 1, 0},
        {"a 40 ms tap at 30 fps", 33, {{{SDL_SCANCODE_RIGHT}, 3, 43}}, 1, 0},
        {"a tap within one frame", 33, {{{SDL_SCANCODE_LEFT}, 5, 20}}, -1, 0},
        {"ten 120 ms taps",
         8,
         {{{SDL_SCANCODE_DOWN}, 0, 120},
          {{SDL_SCANCODE_DOWN}, 250, 370},
          {{SDL_SCANCODE_DOWN}, 500, 620},
          {{SDL_SCANCODE_DOWN}, 750, 870},
          {{SDL_SCANCODE_DOWN}, 1000, 1120},
          {{SDL_SCANCODE_DOWN}, 1250, 1370},
          {{SDL_SCANCODE_DOWN}, 1500, 1620},
          {{SDL_SCANCODE_DOWN}, 1750, 1870},
          {{SDL_SCANCODE_DOWN}, 2000, 2120},
          {{SDL_SCANCODE_DOWN}, 2250, 2370}},
         0,
         10},
        {"one second held at 125 fps", 8, {{{SDL_SCANCODE_RIGHT}, 0, 1001}}, 9, 0},
        {"one second held at 60 fps", 16, {{{SDL_SCANCODE_RIGHT}, 0, 1001}}, 9, 0},
        {"one second held at 20 fps", 50, {{{SDL_SCANCODE_RIGHT}, 0, 1001}}, 9, 0},
        {"two arrows held: diagonally",
         8,
         {{{SDL_SCANCODE_UP, SDL_SCANCODE_LEFT}, 0, 1001}},
         -9,
         -9},
        {"opposite arrows cancel", 8, {{{SDL_SCANCODE_UP, SDL_SCANCODE_DOWN}, 0, 700}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object().SetObjectX(100);
        Object().SetObjectY(100);
        // One input_ plays all the cases, so any pacing it remembers carries over; a case must let
        // go of its keys before the next begins.
        Testing::PlayPresses(c.presses, c.frameMs, 50000,
                             [&](std::int32_t now) { input_.GetKeysGAME(now); });
        EXPECT_EQ(Object().GetObjectX(), 100 + c.dx);
        EXPECT_EQ(Object().GetObjectY(), 100 + c.dy);
        // The view follows the object.
        EXPECT_EQ(Graphics().XOffset, 100 + c.dx - 15);
        EXPECT_EQ(Graphics().YOffset, 100 + c.dy - 15);
    }
    EXPECT_TRUE(Game::Core::Flags().InGame);
}

TEST_F(GameKeysTest, TheEscapeThatLeavesTheLevelIsLetGoBeforeItActsAgain) {
    Testing::SdlKeyEvents::Down(SDL_SCANCODE_ESCAPE);
    Testing::SdlKeyEvents::Down(SDL_SCANCODE_RIGHT);
    Object().SetObjectX(10);
    // Both keys are new at this poll, so the move and the exit happen together.
    input_.GetKeysGAME(1000);
    EXPECT_FALSE(Game::Core::Flags().InGame);
    EXPECT_EQ(Object().GetObjectX(), 11);
    // Held on into the next level: neither key acts there until it has been let go.
    Game::Core::Flags().InGame = true;
    // The polls run on for about 1.5 seconds, well past the 400 ms repeat delay, so a held key
    // that was still live would have stepped or left the game by now.
    for (std::int32_t now = 1008; now < 2500; now += 8) input_.GetKeysGAME(now);
    EXPECT_TRUE(Game::Core::Flags().InGame);
    EXPECT_EQ(Object().GetObjectX(), 11);
    // Release and new press both fall between two polls, and the press still counts: 11 becomes
    // 12. Escape is still held and stays without effect.
    Testing::SdlKeyEvents::Up(SDL_SCANCODE_RIGHT);
    Testing::SdlKeyEvents::Tap(SDL_SCANCODE_RIGHT);
    input_.GetKeysGAME(2508);
    EXPECT_EQ(Object().GetObjectX(), 12);
    Testing::SdlKeyEvents::Up(SDL_SCANCODE_ESCAPE);
    // Letting go of Escape must not act by itself; it merely arms the key for the tap that
    // follows.
    input_.GetKeysGAME(2516);
    EXPECT_TRUE(Game::Core::Flags().InGame);
    Testing::SdlKeyEvents::Tap(SDL_SCANCODE_ESCAPE);
    input_.GetKeysGAME(2524);
    EXPECT_FALSE(Game::Core::Flags().InGame);
}

TEST_F(GameKeysTest, ObjectClampsToTheMap) {
    Game::FrontEnd::clsObject o;
    // The map's cells run from 0 to 199 on both axes. 200 is the first value past the end, and a
    // negative one goes to 0 instead of wrapping round.
    for (const auto& [in, out] :
         {std::pair<int, int>{250, 199}, {200, 199}, {-4, 0}, {199, 199}, {0, 0}}) {
        o.SetObjectX(static_cast<std::int16_t>(in));
        o.SetObjectY(static_cast<std::int16_t>(in));
        EXPECT_EQ(o.GetObjectX(), out);
        EXPECT_EQ(o.GetObjectY(), out);
    }
}

TEST_F(GameKeysTest, RenderObjectDrawsAnUntexturedWhiteQuad) {
    Platform::Display::RecordingDevice device;
    Game::FrontEnd::clsObject o;
    o.renderHeight = 64;
    EXPECT_FALSE(o.RenderObject(device, 100, 132, 300));
    ASSERT_EQ(device.Calls().size(), 2u);
    // rfind with position 0 matches at the start of the text alone, so this is a prefix test. The
    // texture is cleared before the draw, as one left by an earlier draw would otherwise show on
    // the quad.
    EXPECT_EQ(device.Calls()[0].rfind("SetTexture", 0), 0u);
    EXPECT_EQ(device.CurrentTexture(), nullptr);
    EXPECT_EQ(device.Calls()[1], "DrawPrimitive 5 452 4");
    const auto& q = o.Quad();
    // Rows are sx, sy, tu, tv for top left, top right, bottom left, bottom right. The 300 passed
    // in is the bottom edge, and the top is 300 - 64 = 236 from renderHeight.
    const float expected[4][4] = {
        {100, 236, 0, 0}, {132, 236, 1, 0}, {100, 300, 0, 1}, {132, 300, 1, 1}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(q[i].sx, expected[i][0]);
        EXPECT_EQ(q[i].sy, expected[i][1]);
        EXPECT_EQ(q[i].tu, expected[i][2]);
        EXPECT_EQ(q[i].tv, expected[i][3]);
        EXPECT_EQ(q[i].color, Platform::Display::CreateColorRGB(1, 1, 1));
        EXPECT_EQ(q[i].specular, 1u);
        EXPECT_EQ(q[i].sz, 1.0f);
    }
}

TEST_F(GameKeysTest, MoveGlidesBetweenTheTwoCellsAndEndsOnTheTenthStep) {
    Object().SetObjectX(10);
    // The second set makes 10 the previous cell and 11 the current one, which are the two ends of
    // the glide.
    Object().SetObjectX(11);
    float left = 0, unused = 0;
    Graphics().GetVertexCoord(left, unused, 2, 11, 0);
    Object().MOVE(left, 0);
    EXPECT_FALSE(Object().CanMove);
    float c = 0, d = 0;
    Graphics().GetVertexCoord(c, unused, 2, 10, 0);
    Graphics().GetVertexCoord(d, unused, 2, 11, 0);
    // After one of ten steps the object is drawn nine tenths of the way back towards the old cell.
    // The offset is relative to the new cell, and left equals d, so this comes to 0.9 * (c - d),
    // rounded to the nearest pixel.
    EXPECT_EQ(Object().OffsetX(),
              static_cast<std::int16_t>(std::lrint(0.9f * c + 0.1f * d - left)));
    // Nine more calls make ten; CanMove stays false after the first and must be true again after
    // the last.
    for (int step = 2; step <= 10; ++step) Object().MOVE(left, 0);
    EXPECT_TRUE(Object().CanMove);
}

}  // namespace
