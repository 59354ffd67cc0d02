// The in-game keys: Escape back to the front end, the arrows move the player's object one
// cell per pass and keep the terrain window centred on it, F12 saves a screenshot.
#include <algorithm>

#include "Game/FrontEnd/clsInput.h"
#include "Platform/Keyboard/DirectInputCodes.h"
#include "Game/Shell/ModMain.h"

namespace Game::FrontEnd {

void clsInput::GetKeysGAME() {
    keys_.Refresh();
    const bool inGame = Game::Shell::Flags().InGame;
    ApplyGameKeys(keys_.State());
    // The Escape that left the level is not the menu's.
    if (inGame && !Game::Shell::Flags().InGame) keys_.IgnoreHeldKeys();
}

void clsInput::ApplyGameKeys(const Platform::Keyboard::KeyState& state) {
    using namespace Platform::Keyboard;
    auto down = [&state](std::uint8_t code) { return (state[code] & 0x80) != 0; };
    Game::Shell::SharedEngines& e = Game::Shell::Engines();
    if (down(DIK_ESCAPE)) Game::Shell::Flags().InGame = false;

    const bool f12 = down(DIK_F12);
    if (f12 && !screenshotKeyHeld_ && e.Graphics) e.Graphics->RequestScreenshot();
    screenshotKeyHeld_ = f12;

    clsObject* object = e.Object.get();
    if (!object) return;
    bool moved = false;
    auto step = [&](std::uint8_t code, bool vertical, int delta) {
        if (!down(code)) return;
        moved = true;
        if (!object->CanMove) return;
        if (vertical) {
            object->SetObjectY(static_cast<std::int16_t>(object->GetObjectY() + delta));
        } else {
            object->SetObjectX(static_cast<std::int16_t>(object->GetObjectX() + delta));
        }
    };
    step(DIK_UP, true, -1);
    step(DIK_DOWN, true, 1);
    step(DIK_LEFT, false, -1);
    step(DIK_RIGHT, false, 1);
    if (!moved || !e.Graphics) return;
    e.Graphics->XOffset = static_cast<std::int16_t>(
        std::clamp(object->GetObjectX() - 15, 0, Game::Graphics::kMaxViewOffset));
    e.Graphics->YOffset = static_cast<std::int16_t>(
        std::clamp(object->GetObjectY() - 15, 0, Game::Graphics::kMaxViewOffset));
    e.Graphics->UpdateSceneGAME();
}

}  // namespace Game::FrontEnd
