// The in-game keys: Escape back to the front end, the arrows move the player's object and
// the terrain window follows it, F12 saves a screenshot. The arrows are paced on the
// clock, not by the frames drawn: a tap moves one cell, a held arrow moves on at a steady
// rate after the first delay, at any frame rate and display size.
#include <algorithm>

#include "Game/FrontEnd/clsInput.h"
#include "Platform/Keyboard/DirectInputCodes.h"
#include "Game/Core/SharedEngines.h"
#include "Game/FrontEnd/clsObject.h"
#include "Game/FrontEnd/clsSound.h"
#include "Game/Graphics/clsGraphics.h"

namespace Game::FrontEnd {

using namespace Platform::Keyboard;

namespace {
constexpr std::array<std::uint8_t, 4> kArrows = {DIK_UP, DIK_DOWN, DIK_LEFT, DIK_RIGHT};
}

void clsInput::GetKeysGAME() { GetKeysGAME(Game::Core::Engines().Graphics->ReturnTickCount()); }

void clsInput::GetKeysGAME(std::int32_t nowMs) {
    keys_.Refresh();
    ArrowSteps steps{};
    for (std::size_t i = 0; i < kArrows.size(); ++i) {
        steps[i] = arrowRepeat_[i].Due(keys_.WentDown(kArrows[i]), keys_.IsDown(kArrows[i]), nowMs);
    }
    // A tap that began and ended between two frames still counts.
    const bool escape = keys_.IsDown(DIK_ESCAPE) || keys_.WentDown(DIK_ESCAPE);
    const bool inGame = Game::Core::Flags().InGame;
    GameKeys(escape, keys_.WentDown(DIK_F12), steps);
    // The Escape that left the level is not the menu's.
    if (inGame && !Game::Core::Flags().InGame) keys_.IgnoreHeldKeys();
}

void clsInput::ApplyGameKeys(const KeyState& state) {
    auto down = [&state](std::uint8_t code) { return (state[code] & 0x80) != 0; };
    const bool f12 = down(DIK_F12);
    const bool screenshot = f12 && !screenshotKeyHeld_;
    screenshotKeyHeld_ = f12;
    ArrowSteps steps{};
    for (std::size_t i = 0; i < kArrows.size(); ++i) steps[i] = down(kArrows[i]) ? 1 : 0;
    GameKeys(down(DIK_ESCAPE), screenshot, steps);
}

void clsInput::GameKeys(bool escape, bool screenshot, const ArrowSteps& steps) {
    Game::Core::SharedEngines& e = Game::Core::Engines();
    if (escape) Game::Core::Flags().InGame = false;
    if (screenshot && e.Graphics) {
        e.Graphics->RequestScreenshot();
        if (e.Sound) e.Sound->PlayEffect(Effect::kScreenshot);
    }

    clsObject* object = e.Object;
    if (!object) return;
    const int rounds = *std::max_element(steps.begin(), steps.end());
    if (rounds <= 0) return;
    const std::int16_t startX = object->GetObjectX();
    const std::int16_t startY = object->GetObjectY();
    // Cell by cell in the order Up, Down, Left, Right, as one step per arrow would go, so
    // two arrows go diagonally and opposite ones cancel.
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < kArrows.size(); ++i) {
            if (steps[i] <= round || !object->CanMove) continue;
            const int delta = kArrows[i] == DIK_UP || kArrows[i] == DIK_LEFT ? -1 : 1;
            if (kArrows[i] == DIK_UP || kArrows[i] == DIK_DOWN) {
                object->SetObjectY(static_cast<std::int16_t>(object->GetObjectY() + delta));
            } else {
                object->SetObjectX(static_cast<std::int16_t>(object->GetObjectX() + delta));
            }
        }
    }
    // One step sound for the move of this frame (a frame rarely takes more than one cell).
    const bool moved = object->GetObjectX() != startX || object->GetObjectY() != startY;
    if (moved && e.Sound) e.Sound->PlayEffect(Effect::kStep);
    if (!e.Graphics) return;
    e.Graphics->FollowPlayer(object->GetObjectX(), object->GetObjectY(), object->renderHeight);
}

}  // namespace Game::FrontEnd
