/*
 * Checks the sound, music and bot settings holders by writing through their setters and reading
 * back through their getters. The tests cover the values Initialise leaves behind, the volume
 * limits, and the setters that keep a value as given. Each test builds its own holders, so no
 * setting carries over from one test to another.
 */
#include <gtest/gtest.h>

#include "Game/FrontEnd/clsBotAI.h"
#include "Game/FrontEnd/clsMusic.h"
#include "Game/FrontEnd/clsSound.h"

namespace {

TEST(SettingsHolders, InitialiseGivesTheStartingValues) {
    Game::FrontEnd::clsSound sound;
    Game::FrontEnd::clsMusic music;
    Game::FrontEnd::clsBotAI bots;
    EXPECT_TRUE(sound.Initialise());
    EXPECT_TRUE(music.Initialise());
    EXPECT_TRUE(bots.Initialise());
    EXPECT_EQ(sound.GetSoundVolume(), 75);
    EXPECT_TRUE(sound.GetSoundEnable());
    EXPECT_EQ(sound.GetSoundQuality(), 2);
    EXPECT_EQ(sound.GetSoundDepth(), 16);
    EXPECT_EQ(music.GetMusicVolume(), 75);
    EXPECT_TRUE(music.GetMusicStatus());
    EXPECT_EQ(music.GetMusicPlayMode(), 0);
    EXPECT_EQ(bots.GetDifficulty(), 0);
}

TEST(SettingsHolders, VolumesClampInTheCallersVariable) {
    struct Case {
        std::int16_t in, clamped;
    };
    // 150 and -1 fall outside the range, 0 and 100 are its limits and must pass unchanged, and
    // -32768 is the lowest 16-bit value.
    const Case cases[] = {{150, 100}, {-1, 0}, {0, 0}, {100, 100}, {33, 33}, {-32768, 0}};
    for (const Case& c : cases) {
        Game::FrontEnd::clsSound sound;
        Game::FrontEnd::clsMusic music;
        // Each setter writes the clamped value back into its argument, so each gets a variable of
        // its own; with a shared one, the second would receive an already clamped number.
        std::int16_t soundVolume = c.in, musicVolume = c.in;
        sound.SetSoundVolume(soundVolume);
        music.SetMusicVolume(musicVolume);
        EXPECT_EQ(soundVolume, c.clamped);
        EXPECT_EQ(musicVolume, c.clamped);
        EXPECT_EQ(sound.GetSoundVolume(), c.clamped);
        EXPECT_EQ(music.GetMusicVolume(), c.clamped);
    }
}

TEST(SettingsHolders, EnableOnlyOnExactlyTrueAndValuesStoredUnchecked) {
    Game::FrontEnd::clsSound sound;
    Game::FrontEnd::clsMusic music;
    // Only -1, the 16-bit value with every bit set, switches sound or music on; 1 and 2 are
    // nonzero yet read back as false.
    const std::pair<std::int16_t, bool> cases[] = {{-1, true}, {1, false}, {0, false}, {2, false}};
    for (const auto& [value, enabled] : cases) {
        sound.SetSoundEnable(value);
        music.SetMusicStatus(value);
        EXPECT_EQ(sound.GetSoundEnable(), enabled) << value;
        EXPECT_EQ(music.GetMusicStatus(), enabled) << value;
    }
    sound.SetSoundQuality(7);
    sound.SetSoundDepth(-3);
    music.SetMusicPlayMode(9);
    Game::FrontEnd::clsBotAI bots;
    bots.SetDifficulty(42);
    EXPECT_EQ(sound.GetSoundQuality(), 7);
    EXPECT_EQ(sound.GetSoundDepth(), -3);
    EXPECT_EQ(music.GetMusicPlayMode(), 9);
    EXPECT_EQ(bots.GetDifficulty(), 42);
}

}  // namespace
