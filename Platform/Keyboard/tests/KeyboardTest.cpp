#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Keyboard/DirectInputCodes.h"
#include "Platform/Keyboard/Keyboard.h"

namespace {

TEST(DirectInputCodes, GameKeysHaveTheirDirectInputNumbers) {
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
    int held = 0;
    for (std::size_t i = 0; i < state.size(); ++i) {
        if (state[i] != 0) ++held;
    }
    EXPECT_EQ(held, 2);
    EXPECT_EQ(state[Platform::Keyboard::DIK_DOWN], 0x80);
    EXPECT_EQ(state[Platform::Keyboard::DIK_ESCAPE], 0x80);
}

TEST(Keyboard, RefreshWithoutVideoReadsAllKeysUp) {
    Platform::Keyboard::Keyboard keys;
    keys.Refresh();
    EXPECT_FALSE(keys.IsDown(Platform::Keyboard::DIK_ESCAPE));
}

}  // namespace
