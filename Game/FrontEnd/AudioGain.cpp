/*
 * Turns volume settings into linear gains, from 0 for silence to 1 for full volume.
 */
#include "Game/FrontEnd/AudioGain.h"

#include <algorithm>
#include <cmath>

namespace Game::FrontEnd {

float AttenuationGain(std::int32_t hundredthsOfDb) {
    const std::int32_t a = std::clamp<std::int32_t>(hundredthsOfDb, -5000, 0);
    if (a <= -5000) return 0.0f;
    // For example, -2000 (-20 dB) gives 0.1.
    return static_cast<float>(std::pow(10.0, a / 2000.0));
}

float VolumeGain(std::int32_t percent) {
    return AttenuationGain(std::clamp<std::int32_t>(percent, 0, 100) * 50 - 5000);
}

}  // namespace Game::FrontEnd
