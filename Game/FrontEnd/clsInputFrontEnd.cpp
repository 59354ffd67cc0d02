// The menu keys: moving the highlight, switching pages, changing the settings the pages show,
// starting a level, quitting and asking for new display settings.
#include <array>

#include "Game/FrontEnd/clsInput.h"
#include "Platform/Keyboard/DirectInputCodes.h"
#include "Game/Core/SharedEngines.h"
#include "Game/Core/ShellRequests.h"
#include "Game/Core/TimingLog.h"
#include "Game/FrontEnd/clsBotAI.h"
#include "Game/FrontEnd/clsMusic.h"
#include "Game/FrontEnd/clsSound.h"
#include "Game/Graphics/clsGraphics.h"

namespace Game::FrontEnd {
namespace {

using Platform::Keyboard::KeyState;

constexpr double kTrue = -1.0;
constexpr double kFalse = 0.0;

// Render options of the texture filter, always written anisotropic, bilinear, point.
enum Filter { kPoint, kBilinear, kAnisotropic };
void ChooseFilter(Game::Graphics::clsGraphics& g, Filter filter) {
    g.SetOptions(Game::Graphics::RenderOption::kAnisotropic,
                 filter == kAnisotropic ? kTrue : kFalse);
    g.SetOptions(Game::Graphics::RenderOption::kBilinear, filter == kBilinear ? kTrue : kFalse);
    g.SetOptions(Game::Graphics::RenderOption::kPoint, filter == kPoint ? kTrue : kFalse);
}

// Page and entry as one number for the tables below; entries outside 0..9 (the about page
// counts freely) match nothing.
int At(const Game::Graphics::clsGraphics& g) {
    if (g.CurrMenuItem < 0 || g.CurrMenuItem > 9) return -1;
    return g.CurrMenu * 10 + g.CurrMenuItem;
}

void Play(Effect effect) {
    if (clsSound* sound = Game::Core::Engines().Sound) sound->PlayEffect(effect);
}

// Left (step -1) or Right (step +1) on the highlighted entry.
void ChangeSetting(int step) {
    Game::Core::SharedEngines& e = Game::Core::Engines();
    Game::Graphics::clsGraphics& g = *e.Graphics;
    const bool right = step > 0;
    switch (At(g)) {
        case 10: {  // level
            std::int16_t level = static_cast<std::int16_t>(e.FileIO->GetCurrentLevel() + step);
            e.FileIO->SetCurrentLevel(level);
            break;
        }
        case 13: {  // difficulty, 0..3, the ends hold
            const std::int32_t d = e.BotAI->GetDifficulty();
            if (right && d >= 0 && d < 3) e.BotAI->SetDifficulty(d + 1);
            if (!right && d > 0 && d <= 3) e.BotAI->SetDifficulty(d - 1);
            break;
        }
        case 22:
            g.SetOptions(Game::Graphics::RenderOption::kTripleBuffering, right ? kTrue : kFalse);
            break;
        case 23:
            g.SetOptions(Game::Graphics::RenderOption::kVSync, right ? kTrue : kFalse);
            break;
        case 24:
            if (right) {
                if (g.GetOptions(Game::Graphics::RenderOption::kPoint) != 0) {
                    ChooseFilter(g, kBilinear);
                } else if (g.GetOptions(Game::Graphics::RenderOption::kBilinear) != 0) {
                    ChooseFilter(g, kAnisotropic);
                }
            } else {
                if (g.GetOptions(Game::Graphics::RenderOption::kAnisotropic) != 0) {
                    ChooseFilter(g, kBilinear);
                } else if (g.GetOptions(Game::Graphics::RenderOption::kBilinear) != 0) {
                    ChooseFilter(g, kPoint);
                }
            }
            break;
        case 25:
            g.SetOptions(Game::Graphics::RenderOption::kTextureDepth, right ? 32 : 16);
            break;
        case 30:
            e.Sound->SetSoundEnable(right ? -1 : 0);
            break;
        case 31:
            e.Music->SetMusicStatus(right ? -1 : 0);
            break;
        case 32: {
            std::int16_t volume = static_cast<std::int16_t>(e.Sound->GetSoundVolume() + step);
            e.Sound->SetSoundVolume(volume);
            break;
        }
        case 33: {
            std::int16_t volume = static_cast<std::int16_t>(e.Music->GetMusicVolume() + step);
            e.Music->SetMusicVolume(volume);
            break;
        }
        case 34:
            e.Sound->SetSoundQuality(right ? 2 : 1);
            break;
        case 35:
            e.Sound->SetSoundDepth(right ? 16 : 8);
            break;
        case 36: {
            // Right walks 1 -> 3 -> 0 -> 2, Left the other way; the ends hold.
            const std::int32_t mode = e.Music->GetMusicPlayMode();
            std::int32_t next = mode;
            if (right) {
                next = mode == 1 ? 3 : mode == 3 ? 0 : mode == 0 ? 2 : mode;
            } else {
                next = mode == 2 ? 0 : mode == 0 ? 3 : mode == 3 ? 1 : mode;
            }
            e.Music->SetMusicPlayMode(next);
            break;
        }
        default:
            return;  // entries without a setting do nothing, not even refresh the texts
    }
    // After the change, so turning the effects on is heard and turning them off is not.
    Play(Effect::kSettingChange);
    g.FRONTEND_UpdateMenuText();
}

// True when it ran a level load: the player waited through it, and a key still held then
// was held for the load, not for what comes after it.
bool Enter() {
    Game::Graphics::clsGraphics& g = *Game::Core::Engines().Graphics;
    Game::Core::ShellFlags& flags = Game::Core::Flags();
    auto show = [&g](std::int16_t page, std::int16_t item) {
        g.CurrMenu = page;
        g.CurrMenuItem = item;
    };
    switch (At(g)) {
        case 0:
            show(1, 0);
            break;
        case 1:
            show(2, 0);
            break;
        case 2:
            show(3, 0);
            break;
        case 4:
            g.CurrMenu = 6;
            break;
        case 6:
            show(7, 3);  // "Cancel"
            break;
        case 16:
            Game::Core::MarkTiming("begin-accepted");
            // The mixer plays on its own while the level loads.
            Play(Effect::kLevelStart);
            Game::Core::LoadNewLevel();
            if (!flags.InGame) Play(Effect::kLevelFailed);
            return true;
        case 20:
            g.CurrMenu = 8;
            break;
        case 72:
            flags.Running = false;
            break;
        case 73:
            show(0, 0);
            break;
        case 83:
            flags.ReturnToSetup = true;
            flags.Running = false;
            break;
        case 84:
            show(2, 0);
            break;
        default:
            return false;  // entries that do nothing on Enter are silent too
    }
    Play(Effect::kMenuEnter);
    return false;
}

}  // namespace

void clsInput::GetKeysFRONTEND() {
    GetKeysFRONTEND(Game::Core::Engines().Graphics->ReturnTickCount());
}

void clsInput::GetKeysFRONTEND(std::int32_t nowMs) {
    using namespace Platform::Keyboard;
    keys_.Refresh();
    // F12 saves the menu's picture, the line over it included.
    if (keys_.WentDown(DIK_F12) && Game::Core::Engines().Graphics) {
        Game::Core::Engines().Graphics->RequestScreenshot();
    }
    // The line over the menu goes at the next key, whichever key it is (but F12).
    for (int code = 0; code < 256; ++code) {
        if (code != DIK_F12 && keys_.WentDown(static_cast<std::uint8_t>(code))) {
            Game::Core::Engines().Graphics->ClearMenuNotice();
            break;
        }
    }
    // Every key's repeat is kept up to date, also when a key before it in the order acts.
    constexpr std::array<std::uint8_t, 6> kMenuKeys = {DIK_ESCAPE, DIK_UP,    DIK_DOWN,
                                                       DIK_LEFT,   DIK_RIGHT, DIK_RETURN};
    KeyState acting{};
    for (std::size_t i = 0; i < kMenuKeys.size(); ++i) {
        const std::uint8_t key = kMenuKeys[i];
        if (menuRepeat_[i].Due(keys_.WentDown(key), keys_.IsDown(key), nowMs) > 0) {
            acting[key] = 0x80;
        }
    }
    HandleFrontEndKeys(acting);
}

void clsInput::HandleFrontEndKeys(const Platform::Keyboard::KeyState& keys) {
    auto down = [&keys](std::uint8_t code) { return (keys[code] & 0x80) != 0; };
    Game::Graphics::clsGraphics& g = *Game::Core::Engines().Graphics;
    // Only the first pressed key of Escape, Up, Down, Left, Right, Enter acts.
    if (down(Platform::Keyboard::DIK_ESCAPE)) {
        const std::int16_t page = g.CurrMenu;
        if (g.CurrMenu == 8) {
            g.CurrMenu = 2;
        } else if (g.CurrMenu >= 1 && g.CurrMenu <= 7) {
            g.CurrMenu = 0;
        }
        if (g.CurrMenu != page) Play(Effect::kMenuBack);
    } else if (down(Platform::Keyboard::DIK_UP)) {
        Play(Effect::kMenuMove);
        --g.CurrMenuItem;
        // The graphics page's blank entry is skipped; on the new-game page Up from "Begin"
        // mirrors Down and lands on "Difficulty".
        if (g.CurrMenu == 2 && g.CurrMenuItem == 1) g.CurrMenuItem = 0;
        if (g.CurrMenu == 1 && g.CurrMenuItem == 5) g.CurrMenuItem = 3;
    } else if (down(Platform::Keyboard::DIK_DOWN)) {
        Play(Effect::kMenuMove);
        ++g.CurrMenuItem;
        if (g.CurrMenu == 2 && g.CurrMenuItem == 1) g.CurrMenuItem = 2;
        if (g.CurrMenu == 1 && g.CurrMenuItem == 4) g.CurrMenuItem = 6;
    } else if (down(Platform::Keyboard::DIK_LEFT)) {
        ChangeSetting(-1);
    } else if (down(Platform::Keyboard::DIK_RIGHT)) {
        ChangeSetting(+1);
    } else if (down(Platform::Keyboard::DIK_RETURN)) {
        if (Enter()) keys_.IgnoreHeldKeys();
    }
}

}  // namespace Game::FrontEnd
