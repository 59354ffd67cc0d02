#pragma once
// Sound effect settings; nothing is played in this version.

#include <cstdint>

#include "Game/Core/EngineViews.h"

namespace Game::FrontEnd {

class clsSound : public Game::Core::SoundSettings {
public:
    bool Initialise();
    void Terminate() {}
    // Clamps `Volume` to 0..100 in the caller's variable, then stores it as attenuation.
    void SetSoundVolume(std::int16_t& Volume);
    std::int16_t GetSoundVolume() const override;
    // Only exactly true (-1) enables.
    void SetSoundEnable(std::int16_t SndOption) { enabled_ = SndOption == -1; }
    bool GetSoundEnable() const override { return enabled_; }
    void SetSoundQuality(std::int32_t value) { quality_ = value; }
    std::int32_t GetSoundQuality() const override { return quality_; }
    void SetSoundDepth(std::int32_t value) { depth_ = value; }
    std::int32_t GetSoundDepth() const override { return depth_; }

private:
    bool enabled_ = false;
    std::int16_t attenuation_ = 0;  // volume * 50 - 5000
    std::int32_t quality_ = 0;
    std::int32_t depth_ = 0;
};

}  // namespace Game::FrontEnd
