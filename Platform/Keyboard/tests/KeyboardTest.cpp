/*
 * Tests the way from SDL key input to DirectInput codes in three steps: the scancode lookup, the
 * conversion of an SDL key array, and a Keyboard fed with events pushed by the test. The first two
 * call free functions on plain values. The event tests build their Keyboard first, then push
 * events, then call Refresh, which hands over what came in since the last one; PressWaiting is
 * asked between a push and a Refresh. A press and a held key are checked apart, since a tap can be
 * over before anyone looks.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Keyboard/DirectInputCodes.h"
#include "Platform/Keyboard/Keyboard.h"
#include "testing/SdlKeyEvents.h"

namespace {

TEST(DirectInputCodes, GameKeysHaveTheirDirectInputNumbers) {
    // Keypad Enter is 0x9C, which is Return's 28 (0x1C) plus 0x80, so a lookup that lost the high
    // bit would mix up the two Enters.
    const std::pair<SDL_Scancode, int> cases[] = {
        {SDL_SCANCODE_ESCAPE, 1}, {SDL_SCANCODE_RETURN, 28}, {SDL_SCANCODE_UP, 200},
        {SDL_SCANCODE_LEFT, 203}, {SDL_SCANCODE_RIGHT, 205}, {SDL_SCANCODE_DOWN, 208},
        {SDL_SCANCODE_A, 0x1E},   {SDL_SCANCODE_F12, 0x58},  {SDL_SCANCODE_KP_ENTER, 0x9C},
    };
    for (const auto& [sdl, dik] : cases) {
        EXPECT_EQ(Platform::Keyboard::DikFromSdlScancode(sdl), dik) << SDL_GetScancodeName(sdl);
    }
}

TEST(DirectInputCodes, UnknownAndOutOfRangeScancodesGiveZero) {
    EXPECT_EQ(Platform::Keyboard::DikFromSdlScancode(SDL_SCANCODE_UNKNOWN), 0);
    EXPECT_EQ(Platform::Keyboard::DikFromSdlScancode(SDL_SCANCODE_AUDIOPLAY), 0);
    // -3 and SDL_NUM_SCANCODES lie just outside the two ends of the scancode range, so the lookup
    // has to refuse both instead of indexing with them.
    EXPECT_EQ(Platform::Keyboard::DikFromSdlScancode(-3), 0);
    EXPECT_EQ(Platform::Keyboard::DikFromSdlScancode(SDL_NUM_SCANCODES), 0);
}

TEST(KeyStateFromSdl, HeldKeysRead0x80AndOthersZero) {
    std::vector<std::uint8_t> sdl(SDL_NUM_SCANCODES, 0);
    sdl[SDL_SCANCODE_DOWN] = 1;
    sdl[SDL_SCANCODE_ESCAPE] = 1;
    sdl[SDL_SCANCODE_AUDIOPLAY] = 1;  // no DirectInput code: ignored
    const Platform::Keyboard::KeyState state =
        Platform::Keyboard::KeyStateFromSdl(sdl.data(), static_cast<int>(sdl.size()));
    // Every entry is counted, not just the two expected ones: a key without a code that was
    // written to entry 0 would make this 3.
    int held = 0;
    for (std::size_t i = 0; i < state.size(); ++i) {
        if (state[i] != 0) ++held;
    }
    EXPECT_EQ(held, 2);
    EXPECT_EQ(state[Platform::Keyboard::DIK_DOWN], 0x80);
    EXPECT_EQ(state[Platform::Keyboard::DIK_ESCAPE], 0x80);
}

// Uses no fixture, so this test starts no SDL video itself; Refresh has to cope with that and
// leave the keys up.
TEST(Keyboard, RefreshWithoutVideoReadsAllKeysUp) {
    Platform::Keyboard::Keyboard keys;
    keys.Refresh();
    EXPECT_FALSE(keys.IsDown(Platform::Keyboard::DIK_ESCAPE));
}

}  // namespace

namespace Platform::Keyboard::Tests {
namespace {

class KeyboardEventsTest : public ::testing::Test {
protected:
    // The fixture object, and sdl_ with it, is new for each test. A failed assertion here keeps
    // the test body from running without SDL.
    void SetUp() override { ASSERT_TRUE(sdl_.Ok()) << SDL_GetError(); }
    static void Push(Uint32 type, SDL_Scancode key, bool systemRepeat = false) {
        Testing::SdlKeyEvents::Push(type, key, systemRepeat);
    }
    static void Down(SDL_Scancode key) { Testing::SdlKeyEvents::Down(key); }
    static void Up(SDL_Scancode key) { Testing::SdlKeyEvents::Up(key); }
    static void Tap(SDL_Scancode key) { Testing::SdlKeyEvents::Tap(key); }
    Testing::SdlKeyEvents sdl_;
};

TEST_F(KeyboardEventsTest, ATapBetweenTwoRefreshesCountsThoughTheKeyIsUpAgain) {
    Keyboard keys;
    Tap(SDL_SCANCODE_DOWN);
    // Press and release are both in by now, so the key's final state alone would show nothing;
    // only the press count still tells of the tap.
    keys.Refresh();
    EXPECT_TRUE(keys.WentDown(DIK_DOWN));
    EXPECT_EQ(keys.Presses(DIK_DOWN), 1);
    EXPECT_FALSE(keys.IsDown(DIK_DOWN));
    EXPECT_FALSE(keys.WentDown(DIK_UP));
    // No event came in between, so this Refresh has to clear the earlier press, not add to it.
    keys.Refresh();
    EXPECT_FALSE(keys.WentDown(DIK_DOWN)) << "a press is handed over once";
    Tap(SDL_SCANCODE_DOWN);
    Tap(SDL_SCANCODE_DOWN);
    Tap(SDL_SCANCODE_AUDIOPLAY);  // no DirectInput code
    keys.Refresh();
    // Two taps within one interval add up to 2, which WentDown alone could not tell from a single
    // tap.
    EXPECT_EQ(keys.Presses(DIK_DOWN), 2);
}

// The keypad's Enter and arrows act as Enter and the arrows: held and tapped alike, while
// their own codes still read as themselves.
TEST_F(KeyboardEventsTest, TheKeypadsEnterAndArrowsActAsTheMainKeys) {
    const struct {
        SDL_Scancode keypad;
        std::uint8_t main, own;
    } rows[] = {{SDL_SCANCODE_KP_ENTER, DIK_RETURN, DIK_NUMPADENTER},
                {SDL_SCANCODE_KP_8, DIK_UP, DIK_NUMPAD8},
                {SDL_SCANCODE_KP_2, DIK_DOWN, DIK_NUMPAD2},
                {SDL_SCANCODE_KP_4, DIK_LEFT, DIK_NUMPAD4},
                {SDL_SCANCODE_KP_6, DIK_RIGHT, DIK_NUMPAD6}};
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.keypad));
        // A new Keyboard for each row keeps one key's presses and held state out of the next row's
        // counts.
        Keyboard keys;
        Tap(row.keypad);
        keys.Refresh();
        // One tap is counted under both codes, once each; neither takes the press away from the
        // other.
        EXPECT_EQ(keys.Presses(row.main), 1);
        EXPECT_EQ(keys.Presses(row.own), 1);
        Down(row.keypad);
        keys.Refresh();
        EXPECT_TRUE(keys.IsDown(row.main));
        EXPECT_TRUE(keys.IsDown(row.own));
        Up(row.keypad);
        keys.Refresh();
        EXPECT_FALSE(keys.IsDown(row.main));
    }
}

TEST_F(KeyboardEventsTest, APressWaitsFromItsEventUntilTheNextRefresh) {
    Keyboard keys;
    keys.Refresh();
    EXPECT_FALSE(keys.PressWaiting());
    Down(SDL_SCANCODE_RETURN);
    // There is no Refresh between the push and this question: a waiting press must be noticed from
    // its event alone.
    EXPECT_TRUE(keys.PressWaiting());
    keys.Refresh();
    EXPECT_FALSE(keys.PressWaiting()) << "handed over";
    // Return is still held from the Down above, which is when a system repeat would arrive.
    Push(SDL_KEYDOWN, SDL_SCANCODE_RETURN, true);
    Up(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(keys.PressWaiting()) << "the system's repeat and a release are no press";
    Tap(SDL_SCANCODE_UP);
    EXPECT_TRUE(keys.PressWaiting()) << "a tap already over still waits";
    // Drops the waiting tap without a Refresh, so a press made before the change cannot act after
    // it.
    keys.IgnoreHeldKeys();
    EXPECT_FALSE(keys.PressWaiting());
}

TEST_F(KeyboardEventsTest, AHeldKeyIsDownUntilItsReleaseAndTheSystemRepeatIsNoPress) {
    Keyboard keys;
    Down(SDL_SCANCODE_RIGHT);
    keys.Refresh();
    EXPECT_TRUE(keys.IsDown(DIK_RIGHT));
    EXPECT_EQ(keys.State()[DIK_RIGHT], 0x80);
    EXPECT_TRUE(keys.WentDown(DIK_RIGHT));
    // The first Refresh already handed over the real press, so a WentDown after these two could
    // come only from the repeats.
    Push(SDL_KEYDOWN, SDL_SCANCODE_RIGHT, true);
    Push(SDL_KEYDOWN, SDL_SCANCODE_RIGHT, true);
    keys.Refresh();
    EXPECT_TRUE(keys.IsDown(DIK_RIGHT));
    EXPECT_FALSE(keys.WentDown(DIK_RIGHT));
    Up(SDL_SCANCODE_RIGHT);
    keys.Refresh();
    EXPECT_FALSE(keys.IsDown(DIK_RIGHT));
    EXPECT_FALSE(keys.WentDown(DIK_RIGHT));
}

// Alt+Enter switches between full screen and a window; it is no Enter to the menu or the game.
TEST_F(KeyboardEventsTest, EnterWithAltIsNoEnterUntilLetGo) {
    Keyboard keys;
    for (SDL_Scancode enter : {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}) {
        // Built by hand because Push takes no modifier, and Alt has to be in the event itself.
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.scancode = enter;
        event.key.keysym.mod = KMOD_LALT;
        // SDL_PushEvent gives 1 when the event was queued, 0 when it was filtered out and a
        // negative number on failure, so only 1 will do.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        EXPECT_FALSE(keys.PressWaiting()) << enter;
        keys.Refresh();
        // Keypad Enter is checked under its own code here, so Alt has to silence that one as well
        // as Return.
        const std::uint8_t dik = enter == SDL_SCANCODE_RETURN ? DIK_RETURN : DIK_NUMPADENTER;
        EXPECT_FALSE(keys.WentDown(dik)) << enter;
        EXPECT_FALSE(keys.IsDown(dik)) << enter;
        Up(enter);
        keys.Refresh();
        Tap(enter);
        keys.Refresh();
        EXPECT_TRUE(keys.WentDown(dik)) << enter << ": a plain Enter afterwards counts";
    }
}

TEST_F(KeyboardEventsTest, KeysHeldWhenIgnoredReadUpUntilLetGoOrPressedAgain) {
    Keyboard keys;
    Down(SDL_SCANCODE_ESCAPE);
    Down(SDL_SCANCODE_RETURN);
    Tap(SDL_SCANCODE_UP);
    // Called before any Refresh, so the two held keys and the tap are known only from their events
    // at this point.
    keys.IgnoreHeldKeys();
    EXPECT_FALSE(keys.IsDown(DIK_ESCAPE));
    keys.Refresh();
    EXPECT_FALSE(keys.IsDown(DIK_ESCAPE)) << "still held";
    EXPECT_FALSE(keys.WentDown(DIK_ESCAPE));
    EXPECT_FALSE(keys.WentDown(DIK_UP)) << "a press before the change is dropped";
    Down(SDL_SCANCODE_DOWN);  // pressed after the change: not ignored
    keys.Refresh();
    EXPECT_FALSE(keys.IsDown(DIK_ESCAPE));
    EXPECT_TRUE(keys.IsDown(DIK_DOWN));
    EXPECT_TRUE(keys.WentDown(DIK_DOWN));
    // Escape let go, then pressed: it acts again. Enter let go and pressed again between two
    // refreshes: the new press counts.
    Up(SDL_SCANCODE_ESCAPE);
    // Return is down before and after this pair, so comparing the state at two refreshes would
    // miss the change; the release in between is what ends the ignoring.
    Up(SDL_SCANCODE_RETURN);
    Down(SDL_SCANCODE_RETURN);
    keys.Refresh();
    EXPECT_FALSE(keys.IsDown(DIK_ESCAPE));
    EXPECT_TRUE(keys.IsDown(DIK_RETURN));
    EXPECT_TRUE(keys.WentDown(DIK_RETURN));
    // Escape's release was taken in by the Refresh before, so this is an ordinary press again.
    Down(SDL_SCANCODE_ESCAPE);
    keys.Refresh();
    EXPECT_TRUE(keys.IsDown(DIK_ESCAPE));
    EXPECT_TRUE(keys.WentDown(DIK_ESCAPE));
}

TEST_F(KeyboardEventsTest, PressesStillCountAfterSdlVideoStoppedAndStartedAgain) {
    Keyboard keys;
    keys.Refresh();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Makes sure the event subsystem really ended along with video; had something else kept it
    // running, the restart below would prove nothing.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_EVENTS), 0u);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Gives Keyboard one Refresh under the restarted SDL before the tap; a press pushed earlier
    // than that is not covered here.
    keys.Refresh();
    Tap(SDL_SCANCODE_LEFT);
    keys.Refresh();
    EXPECT_TRUE(keys.WentDown(DIK_LEFT));
}

}  // namespace
}  // namespace Platform::Keyboard::Tests
