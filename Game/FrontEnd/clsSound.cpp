#include "Game/FrontEnd/clsSound.h"

#include <algorithm>
#include <cmath>

namespace Game::FrontEnd {

bool clsSound::Initialise() {
    std::int16_t volume = 75;
    SetSoundVolume(volume);
    enabled_ = true;
    quality_ = 2;
    depth_ = 16;
    return true;
}

void clsSound::SetSoundVolume(std::int16_t& Volume) {
    Volume = std::clamp<std::int16_t>(Volume, 0, 100);
    attenuation_ = static_cast<std::int16_t>(Volume * 50 - 5000);
}

std::int16_t clsSound::GetSoundVolume() const {
    const double steps = std::nearbyint(-static_cast<double>(attenuation_) / 50.0);
    return static_cast<std::int16_t>(100 - static_cast<int>(steps));
}

}  // namespace Game::FrontEnd
