#pragma once
// Sound effects: the settings the audio page shows and the short sounds of the menu and the
// game, played through the run's audio output (SharedAudio.h) from sounds/ in the program
// directory. Without an audio device every setting still holds and nothing is heard.

#include <array>
#include <cstdint>
#include <filesystem>

#include "Game/Core/EngineViews.h"

namespace Game::FrontEnd {

enum class Effect {
    kMenuMove,       // the highlight moves
    kMenuEnter,      // Enter on an entry
    kMenuBack,       // Escape back a page
    kSettingChange,  // Left/Right changes a setting
    kLevelStart,     // "Begin" starts a level
    kLevelFailed,    // a level did not load
    kStep,           // the player moves one cell
    kScreenshot,     // a screenshot was taken
};
inline constexpr std::size_t kEffectCount = 8;

// The file each effect plays, in sounds/.
const char* EffectFileName(Effect effect);

class clsSound : public Game::Core::SoundSettings {
public:
    ~clsSound() override;
    // The settings of a new run, then the audio output in their format and the effects from
    // `soundFolder` (the program directory's sounds/ by default). Always succeeds: no sound
    // is not a reason to stop the game.
    bool Initialise();
    bool Initialise(const std::filesystem::path& soundFolder);
    // Stops the effects and closes the audio output.
    void Terminate();
    // Clamps `Volume` to 0..100 in the caller's variable, then stores it as attenuation.
    void SetSoundVolume(std::int16_t& Volume);
    std::int16_t GetSoundVolume() const override;
    // Only exactly true (-1) enables; Off also silences what is sounding.
    void SetSoundEnable(std::int16_t SndOption);
    bool GetSoundEnable() const override { return enabled_; }
    // 1 mono, 2 stereo; 8 or 16 bits. A change reopens the audio output in that format.
    void SetSoundQuality(std::int32_t value);
    std::int32_t GetSoundQuality() const override { return quality_; }
    void SetSoundDepth(std::int32_t value);
    std::int32_t GetSoundDepth() const override { return depth_; }

    // Plays `effect` at the sound volume, when effects are on.
    void PlayEffect(Effect effect);

private:
    void ReopenOutput();

    bool enabled_ = false;
    std::int16_t attenuation_ = 0;  // volume * 50 - 5000
    std::int32_t quality_ = 0;
    std::int32_t depth_ = 0;
    std::array<int, kEffectCount> clips_{};  // the output's clip of each effect, -1 none
    bool ownsOutput_ = false;
};

}  // namespace Game::FrontEnd
