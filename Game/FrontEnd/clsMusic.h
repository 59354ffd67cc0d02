#pragma once
// Music settings; nothing is played in this version.

#include <cstdint>

#include "Game/Core/EngineViews.h"

namespace Game::FrontEnd {

class clsMusic : public Game::Core::MusicSettings {
public:
    bool Initialise();
    void Terminate() {}
    // Clamps `Volume` to 0..100 in the caller's variable, then stores it.
    void SetMusicVolume(std::int16_t& Volume);
    std::int16_t GetMusicVolume() const override { return volume_; }
    // Only exactly true (-1) enables.
    void SetMusicStatus(std::int16_t Enabled) { status_ = Enabled == -1; }
    bool GetMusicStatus() const override { return status_; }
    // 0 random track, 1 looping, 2 random repeat, 3 play in order.
    void SetMusicPlayMode(std::int32_t value) { playMode_ = value; }
    std::int32_t GetMusicPlayMode() const override { return playMode_; }

private:
    bool status_ = false;
    std::int16_t volume_ = 0;
    std::int32_t playMode_ = 0;
};

}  // namespace Game::FrontEnd
