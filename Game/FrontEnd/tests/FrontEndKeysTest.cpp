// The menu keys on the model: the priority order, moving the highlight, the pages Enter
// leads to, and every Left/Right setting with the texts it refreshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "Game/Shell/tests/SharedEnginesFixture.h"
#include "Platform/Keyboard/DirectInputCodes.h"
#include "Game/Shell/ModMain.h"
#include "testing/SdlKeyEvents.h"

namespace {

using namespace Platform::Keyboard;
using Game::Graphics::RenderOption;

// Gives every test three level files, real engines and a menu whose texts are filled from them.
// Tests drive the menu in one of two ways: Press hands a key state straight to the menu's handler,
// while the SDL events go through the keyboard and the timing in GetKeysFRONTEND.
class FrontEndKeysTest : public Game::Shell::Tests::SharedEnginesFixture {
protected:
    void SetUp() override {
        SharedEnginesFixture::SetUp();
        // Three files give the level entry two ends and a middle to walk through. They are written
        // before the file engine is initialised, so that its list can hold them.
        for (const char* level : {"alpha.dat", "beta.dat", "gamma.dat"}) {
            Testing::WriteBytes(Program(std::string("levels/") + level), "PK");
        }
        ASSERT_TRUE(NewFileIO().Initialise());
        NewGraphics(640, 480, 16, 1);
        Game::Shell::EngineOwner& e = Game::Shell::Owner();
        e.Input = std::make_unique<Game::FrontEnd::clsInput>();
        e.Sound = std::make_unique<Game::FrontEnd::clsSound>();
        e.Music = std::make_unique<Game::FrontEnd::clsMusic>();
        e.BotAI = std::make_unique<Game::FrontEnd::clsBotAI>();
        // Sound comes first because it opens the shared audio output, which the music needs to
        // find its tracks; && keeps that order and stops at the first failure.
        ASSERT_TRUE(e.Sound->Initialise() && e.Music->Initialise() && e.BotAI->Initialise());
        // Runs after the engines have their settings, because the texts are made from them.
        e.Graphics->FRONTEND_UpdateMenuText();
        Game::Core::Flags().Running = true;
    }
    Game::Graphics::clsGraphics& G() { return Graphics(); }
    // Marks each code with the high bit, as DirectInput marks a key that is down. There is no
    // clock and no release here, so two calls with the same key act twice, which the settings
    // tests below rely on.
    void Press(std::initializer_list<std::uint8_t> codes) {
        KeyState keys{};
        for (std::uint8_t c : codes) keys[c] = 0x80;
        Game::Shell::Owner().Input->HandleFrontEndKeys(keys);
    }
    void At(std::int16_t page, std::int16_t item) {
        G().CurrMenu = page;
        G().CurrMenuItem = item;
    }
    const std::string& Text(int page, int item) {
        return G().Pages()[static_cast<std::size_t>(page)][static_cast<std::size_t>(item)].Text;
    }
    // SDL's queue, for the key events the keyboard counts.
    Testing::SdlKeyEvents sdl_;
};

// Keys pressed and let go at given times, as SDL's events; the menu reads them every 71 ms
// as the main loop's gate lets it.
TEST_F(FrontEndKeysTest, AKeyActsOnceWhenItGoesDownAndRepeatsWhenHeldPastTheFirstDelay) {
    struct Case {
        const char* what;
        std::int16_t page, item;
        std::vector<Testing::TimedPress> presses;
        std::int16_t toPage, toItem;
    };
    // Ten taps begin at 0, 250, ... 2250 ms. Each lasts 120 ms, well short of the repeat delay, so
    // each must move the highlight one entry, from 0 to 10.
    std::vector<Testing::TimedPress> tenTaps;
    for (std::int32_t at = 0; at < 2500; at += 250) {
        tenTaps.push_back({{SDL_SCANCODE_DOWN}, at, at + 120});
    }
    // The polls fall on multiples of 71 ms. The 150 ms tap is seen down at 71 and 142 and must
    // still count once; the 30 ms tap lies wholly between 0 and 71 and must not be lost. A hold of
    // one second gives the press and nine repeats, 426 to 994, which makes ten moves. Where two
    // keys go down together, Escape wins over Down and Down wins over Enter.
    const std::vector<Case> cases = {
        {"a 120 ms tap", 3, 0, {{{SDL_SCANCODE_DOWN}, 10, 130}}, 3, 1},
        {"a 150 ms tap", 3, 0, {{{SDL_SCANCODE_DOWN}, 10, 160}}, 3, 1},
        {"a 30 ms tap between two polls", 3, 2, {{{SDL_SCANCODE_UP}, 20, 50}}, 3, 1},
        {"ten 120 ms taps", 3, 0, tenTaps, 3, 10},
        {"held for 380 ms", 3, 0, {{{SDL_SCANCODE_DOWN}, 0, 380}}, 3, 1},
        // The press, then every poll from 400 ms on: 426, 497, ... 994.
        {"held for one second", 3, 0, {{{SDL_SCANCODE_DOWN}, 0, 1000}}, 3, 10},
        {"Escape and Down going down together",
         3,
         2,
         {{{SDL_SCANCODE_ESCAPE, SDL_SCANCODE_DOWN}, 10, 100}},
         0,
         2},
        {"Down and Enter going down together",
         0,
         0,
         {{{SDL_SCANCODE_RETURN, SDL_SCANCODE_DOWN}, 10, 100}},
         0,
         1},
        {"a tap of Up, then one of Down",
         3,
         3,
         {{{SDL_SCANCODE_UP}, 10, 100}, {{SDL_SCANCODE_DOWN}, 200, 300}},
         3,
         3},
        {"a tap of Enter", 0, 0, {{{SDL_SCANCODE_RETURN}, 10, 130}}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        At(c.page, c.item);
        Testing::PlayPresses(c.presses, 71, 90000, [&](std::int32_t now) {
            Game::Shell::Owner().Input->GetKeysFRONTEND(now);
        });
        EXPECT_EQ(G().CurrMenu, c.toPage);
        EXPECT_EQ(G().CurrMenuItem, c.toItem);
    }
}

// GetKeysGAME sees InGame go from true to false during its own call and then tells the keyboard to
// ignore the keys still held. Without that, the held Escape would take the menu from page 1 to
// page 0.
TEST_F(FrontEndKeysTest, TheEscapeThatLeftTheLevelDoesNotActInTheMenu) {
    Game::Core::Flags().InGame = true;
    At(1, 6);  // "Begin", where the level was started from
    Game::FrontEnd::clsInput& input = *Game::Shell::Owner().Input;
    Testing::SdlKeyEvents::Down(SDL_SCANCODE_ESCAPE);
    input.GetKeysGAME();
    ASSERT_FALSE(Game::Core::Flags().InGame);
    // Twenty-eight polls over almost two seconds, far beyond the repeat delay, so neither a late
    // press nor a repeat of the held key may show up.
    for (std::int32_t now = 5071; now < 7000; now += 71) input.GetKeysFRONTEND(now);
    EXPECT_EQ(G().CurrMenu, 1);
    EXPECT_EQ(G().CurrMenuItem, 6);
    // Letting the key go is not a press; after that a new tap acts again and leads to page 0.
    Testing::SdlKeyEvents::Up(SDL_SCANCODE_ESCAPE);
    input.GetKeysFRONTEND(7071);
    EXPECT_EQ(G().CurrMenu, 1);
    Testing::SdlKeyEvents::Tap(SDL_SCANCODE_ESCAPE);
    input.GetKeysFRONTEND(7142);
    EXPECT_EQ(G().CurrMenu, 0);
}

// The line over the menu (a failed level start's) goes at the next key, one the menu acts
// on or not; polls without a key leave it.
TEST_F(FrontEndKeysTest, TheNextKeyTakesTheLineOverTheMenuAway) {
    struct Case {
        const char* what;
        SDL_Scancode key;
        std::int16_t toItem;
    };
    // Up leads from 6 to 3 because entries 4 and 5 are skipped; the ignored keys leave the
    // highlight on 6.
    const Case cases[] = {{"Up, which acts", SDL_SCANCODE_UP, 3},
                          {"Space, which the menu ignores", SDL_SCANCODE_SPACE, 6},
                          {"F5", SDL_SCANCODE_F5, 6}};
    Game::FrontEnd::clsInput& input = *Game::Shell::Owner().Input;
    std::int32_t now = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        At(1, 6);
        G().ShowMenuNotice("alpha could not be loaded");
        // Three polls without a key show that passing time alone does not remove the line.
        for (int poll = 0; poll < 3; ++poll) input.GetKeysFRONTEND(now += 71);
        EXPECT_EQ(G().MenuNotice(), "alpha could not be loaded");
        Testing::SdlKeyEvents::Tap(c.key);
        input.GetKeysFRONTEND(now += 71);
        EXPECT_EQ(G().MenuNotice(), "");
        EXPECT_EQ(G().CurrMenuItem, c.toItem);
        now += 1000;
    }
}

TEST_F(FrontEndKeysTest, OnlyTheFirstPressedKeyActsInPriorityOrder) {
    struct Case {
        std::initializer_list<std::uint8_t> keys;
        std::int16_t page, item;
    };
    // From page 3, entry 2 (sound volume 75).
    const Case cases[] = {{{DIK_ESCAPE, DIK_DOWN}, 0, 2},
                          {{DIK_UP, DIK_DOWN, DIK_RETURN}, 3, 1},
                          {{DIK_DOWN, DIK_LEFT}, 3, 3},
                          {{DIK_LEFT, DIK_RIGHT}, 3, 2},
                          {{DIK_RIGHT, DIK_RETURN}, 3, 2},
                          {{DIK_RETURN}, 3, 2},
                          {{}, 3, 2}};
    for (const Case& c : cases) {
        At(3, 2);
        std::int16_t volume = 75;
        Game::Shell::Owner().Sound->SetSoundVolume(volume);
        Press(c.keys);
        EXPECT_EQ(G().CurrMenu, c.page);
        EXPECT_EQ(G().CurrMenuItem, c.item);
    }
    // The last row pressed nothing, so the volume is still 75. Left alone gives 74; Right alone
    // would give 76 and both together 75.
    At(3, 2);
    Press({DIK_LEFT, DIK_RIGHT});
    EXPECT_EQ(Game::Shell::Owner().Sound->GetSoundVolume(), 74);
}

TEST_F(FrontEndKeysTest, EscapeUpAndDownMoves) {
    struct Case {
        std::int16_t page, item;
        std::uint8_t key;
        std::int16_t toPage, toItem;
    };
    // Escape leads from page 8 to page 2 and from the other pages here to page 0, and keeps the
    // entry number even when it is -3. Up from entry 0 really leaves -1, so code that reads
    // CurrMenuItem after a key must expect values outside the page.
    const Case cases[] = {
        {8, 4, DIK_ESCAPE, 2, 4}, {7, 3, DIK_ESCAPE, 0, 3},
        {1, 6, DIK_ESCAPE, 0, 6}, {6, -3, DIK_ESCAPE, 0, -3},
        {0, 2, DIK_ESCAPE, 0, 2}, {2, 2, DIK_UP, 2, 0},    // the blank entry is skipped
        {2, 0, DIK_DOWN, 2, 2},   {1, 3, DIK_DOWN, 1, 6},  // Difficulty jumps to Begin
        {1, 6, DIK_UP, 1, 3},                              // and back
        {1, 6, DIK_DOWN, 1, 7},   {0, 0, DIK_UP, 0, -1},   // wrapped when drawn
        {7, 3, DIK_UP, 7, 2},     {7, 2, DIK_UP, 7, 1},
        {3, 4, DIK_UP, 3, 3},
    };
    for (const Case& c : cases) {
        At(c.page, c.item);
        Press({c.key});
        // int() makes the key print as a number; a std::uint8_t would be printed as a character.
        EXPECT_EQ(G().CurrMenu, c.toPage) << c.page << "," << c.item << " key " << int(c.key);
        EXPECT_EQ(G().CurrMenuItem, c.toItem) << c.page << "," << c.item << " key " << int(c.key);
    }
}

TEST_F(FrontEndKeysTest, EnterActions) {
    struct Case {
        std::int16_t page, item, toPage, toItem;
        bool running, returnToSetup;
    };
    // Entry 2 of page 7 ends the run without moving, and entry 3 of page 8 ends it with
    // ReturnToSetup set. From page 0, entry 4 keeps its number on page 6, entry 6 lands on entry 3
    // of page 7, and the other entries that open a page start at 0.
    const Case cases[] = {
        {0, 0, 1, 0, true, false}, {0, 1, 2, 0, true, false}, {0, 2, 3, 0, true, false},
        {0, 3, 0, 3, true, false}, {0, 4, 6, 4, true, false}, {0, 5, 0, 5, true, false},
        {0, 6, 7, 3, true, false}, {2, 0, 8, 0, true, false}, {2, 4, 2, 4, true, false},
        {3, 1, 3, 1, true, false}, {7, 3, 0, 0, true, false}, {7, 2, 7, 2, false, false},
        {8, 4, 2, 0, true, false}, {8, 3, 8, 3, false, true}, {6, 0, 6, 0, true, false}};
    for (const Case& c : cases) {
        // Reset for each case, as two of them clear Running and one sets ReturnToSetup.
        Game::Core::Flags().Running = true;
        Game::Core::Flags().ReturnToSetup = false;
        At(c.page, c.item);
        Press({DIK_RETURN});
        EXPECT_EQ(G().CurrMenu, c.toPage) << c.page << "," << c.item;
        EXPECT_EQ(G().CurrMenuItem, c.toItem) << c.page << "," << c.item;
        EXPECT_EQ(Game::Core::Flags().Running, c.running) << c.page << "," << c.item;
        EXPECT_EQ(Game::Core::Flags().ReturnToSetup, c.returnToSetup) << c.page << "," << c.item;
    }
}

TEST_F(FrontEndKeysTest, LeftAndRightChangeTheSettingsAndTheirTexts) {
    struct Step {
        std::int16_t page, item;
        std::uint8_t key;
        std::string text;  // the entry's text afterwards
    };
    // The level walks the list in the file system's order and holds at both ends.
    auto name = [](std::int16_t n) { return Game::Shell::Owner().FileIO->QueryLevelList(n); };
    // From level 1, Left holds at 1, three presses of Right give 2, 3 and 3, Left goes back to 2
    // and Right ends on 3, which the last check of the test expects.
    for (const auto& [key, level] : {std::pair<std::uint8_t, std::int16_t>{DIK_LEFT, 1},
                                     {DIK_RIGHT, 2},
                                     {DIK_RIGHT, 3},
                                     {DIK_RIGHT, 3},
                                     {DIK_LEFT, 2},
                                     {DIK_RIGHT, 3}}) {
        At(1, 0);
        Press({key});
        EXPECT_EQ(Text(1, 0), "Level: " + name(level));
    }
    // Each step starts from the setting the one before it left, so the order of the rows matters.
    // Right through the music types goes Looping, Play In Order, Random Track, Random Repeat,
    // which are the mode numbers 1, 3, 0, 2 and not their numeric order.
    const Step steps[] = {
        {1, 3, DIK_LEFT, "Difficulty: Easy"},
        {1, 3, DIK_RIGHT, "Difficulty: Medium"},
        {1, 3, DIK_RIGHT, "Difficulty: Hard"},
        {1, 3, DIK_RIGHT, "Difficulty: Impossible"},
        {1, 3, DIK_RIGHT, "Difficulty: Impossible"},
        {1, 3, DIK_LEFT, "Difficulty: Hard"},
        {2, 2, DIK_RIGHT, "Tripple Buffering: Enabled"},
        {2, 2, DIK_LEFT, "Tripple Buffering: Disabled"},
        {2, 3, DIK_RIGHT, "Monitor VSync: Enabled"},
        {2, 3, DIK_LEFT, "Monitor VSync: Disabled"},
        {2, 4, DIK_RIGHT, "Texture Filter: Anisotropic"},  // from bilinear
        {2, 4, DIK_RIGHT, "Texture Filter: Anisotropic"},
        {2, 4, DIK_LEFT, "Texture Filter: Bilinear"},
        {2, 4, DIK_LEFT, "Texture Filter: Point"},
        {2, 4, DIK_LEFT, "Texture Filter: Point"},
        {2, 4, DIK_RIGHT, "Texture Filter: Bilinear"},
        {2, 5, DIK_RIGHT, "Texture Depth: 32 bit"},
        {2, 5, DIK_LEFT, "Texture Depth: 16 bit"},
        {3, 0, DIK_LEFT, "Sound Effects: Off"},
        {3, 0, DIK_RIGHT, "Sound Effects: On"},
        {3, 1, DIK_LEFT, "Music: Off"},
        {3, 1, DIK_RIGHT, "Music: On"},
        {3, 2, DIK_RIGHT, "Sound Volume: 76%"},
        {3, 3, DIK_LEFT, "Music Volume: 74%"},
        {3, 4, DIK_LEFT, "Sound Quality: Mono"},
        {3, 4, DIK_RIGHT, "Sound Quality: Stereo"},
        {3, 5, DIK_LEFT, "Sound Depth: 8 bit"},
        {3, 5, DIK_RIGHT, "Sound Depth: 16 bit"},
        {3, 6, DIK_RIGHT, "Music Type: Random Repeat"},  // from random track
        {3, 6, DIK_RIGHT, "Music Type: Random Repeat"},
        {3, 6, DIK_LEFT, "Music Type: Random Track"},
        {3, 6, DIK_LEFT, "Music Type: Play In Order"},
        {3, 6, DIK_LEFT, "Music Type: Looping"},
        {3, 6, DIK_LEFT, "Music Type: Looping"},
        {3, 6, DIK_RIGHT, "Music Type: Play In Order"},
    };
    for (const Step& s : steps) {
        At(s.page, s.item);
        Press({s.key});
        EXPECT_EQ(Text(s.page, s.item), s.text) << s.page << "," << s.item << " " << int(s.key);
        EXPECT_EQ(G().CurrMenu, s.page);
        EXPECT_EQ(G().CurrMenuItem, s.item);
    }
    // Booleans as -1/0; the filter written as exactly one of anisotropic, bilinear, point.
    EXPECT_EQ(G().GetOptions(RenderOption::kBilinear), -1);
    EXPECT_EQ(G().GetOptions(RenderOption::kAnisotropic), 0);
    EXPECT_EQ(G().GetOptions(RenderOption::kPoint), 0);
    EXPECT_EQ(G().GetOptions(RenderOption::kTextureDepth), 16);
    EXPECT_EQ(Game::Shell::Owner().FileIO->GetCurrentLevel(), 3);
}

TEST_F(FrontEndKeysTest, SettingEndsHoldAndOtherEntriesDoNothing) {
    std::int16_t v = 0;
    // The engine is set directly and the entry still shows 75%, so the expected 0% also proves
    // that a press which changes nothing refreshes the text.
    Game::Shell::Owner().Sound->SetSoundVolume(v);
    At(3, 2);
    Press({DIK_LEFT});
    EXPECT_EQ(Text(3, 2), "Sound Volume: 0%");
    v = 100;
    Game::Shell::Owner().Music->SetMusicVolume(v);
    At(3, 3);
    Press({DIK_RIGHT});
    EXPECT_EQ(Text(3, 3), "Music Volume: 100%");
    // With no filter option set, Left and Right change nothing but still refresh.
    G().SetOptions(RenderOption::kBilinear, 0);
    At(2, 4);
    Press({DIK_LEFT});
    Press({DIK_RIGHT});
    // The options are -1 or 0, so the sum is 0 only when none of the three is set.
    EXPECT_EQ(G().GetOptions(RenderOption::kBilinear) + G().GetOptions(RenderOption::kAnisotropic) +
                  G().GetOptions(RenderOption::kPoint),
              0);
    // Pages 0, 6, 7, 8 and entries outside the table keep everything.
    const auto before = G().Pages();
    // The variable before is a copy of the page table, so the loop after this one compares each
    // text with its state ahead of these presses.
    for (auto [page, item] : {std::pair<std::int16_t, std::int16_t>{0, 0},
                              {6, 4},
                              {7, 2},
                              {8, 3},
                              {1, 1},
                              {1, 6},
                              {2, 0},
                              {2, 6}}) {
        At(page, item);
        Press({DIK_LEFT});
        Press({DIK_RIGHT});
        EXPECT_EQ(G().CurrMenu, page);
    }
    for (std::size_t p = 0; p < before.size(); ++p) {
        for (std::size_t i = 0; i < before[p].size(); ++i) {
            EXPECT_EQ(G().Pages()[p][i].Text, before[p][i].Text);
        }
    }
}

// Nothing is pressed here: the texts come from the engines' starting settings through the refresh
// in SetUp. The sound volume passes through its attenuation, 75 to -1250 and back to 75.
TEST_F(FrontEndKeysTest, StartingTextsFromTheEngines) {
    std::int16_t first = 1;
    EXPECT_EQ(Text(1, 0), "Level: " + Game::Shell::Owner().FileIO->QueryLevelList(first));
    EXPECT_EQ(Text(1, 3), "Difficulty: Easy");
    EXPECT_EQ(Text(2, 2), "Tripple Buffering: Disabled");
    EXPECT_EQ(Text(2, 3), "Monitor VSync: Disabled");
    EXPECT_EQ(Text(2, 4), "Texture Filter: Bilinear");
    EXPECT_EQ(Text(2, 5), "Texture Depth: 16 bit");
    EXPECT_EQ(Text(3, 0), "Sound Effects: On");
    EXPECT_EQ(Text(3, 1), "Music: On");
    EXPECT_EQ(Text(3, 2), "Sound Volume: 75%");
    EXPECT_EQ(Text(3, 3), "Music Volume: 75%");
    EXPECT_EQ(Text(3, 4), "Sound Quality: Stereo");
    EXPECT_EQ(Text(3, 5), "Sound Depth: 16 bit");
    EXPECT_EQ(Text(3, 6), "Music Type: Random Track");
    // Values outside the tables leave the texts; the last true filter option wins.
    Game::Shell::Owner().BotAI->SetDifficulty(7);
    Game::Shell::Owner().Music->SetMusicPlayMode(9);
    G().SetOptions(RenderOption::kPoint, -1);
    G().SetOptions(RenderOption::kAnisotropic, -1);
    // SetMusicPlayMode only stores its number, so the menu has to be refreshed by this call before
    // the texts are checked.
    G().FRONTEND_UpdateMenuText();
    EXPECT_EQ(Text(1, 3), "Difficulty: Easy");
    EXPECT_EQ(Text(3, 6), "Music Type: Random Track");
    EXPECT_EQ(Text(2, 4), "Texture Filter: Anisotropic");
}

}  // namespace
