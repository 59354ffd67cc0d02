#pragma once
// The menu's volumes as gains. The effects' volume is held as an attenuation in hundredths of
// a decibel (-5000..0); 10^(a/2000) is that attenuation as a gain, so 75 % (-1250) is
// -12.5 dB. The music's 0..100 % is taken the same way. The bottom of the scale, -50 dB, is
// silence: it is the setting a player turns down to for none.

#include <cstdint>

namespace Game::FrontEnd {

float AttenuationGain(std::int32_t hundredthsOfDb);
// 0..100 % as the same attenuation, volume * 50 - 5000.
float VolumeGain(std::int32_t percent);

}  // namespace Game::FrontEnd
