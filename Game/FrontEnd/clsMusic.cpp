#include "Game/FrontEnd/clsMusic.h"

#include <algorithm>

namespace Game::FrontEnd {

bool clsMusic::Initialise() {
    std::int16_t volume = 75;
    SetMusicVolume(volume);
    status_ = true;
    return true;
}

void clsMusic::SetMusicVolume(std::int16_t& Volume) {
    Volume = std::clamp<std::int16_t>(Volume, 0, 100);
    volume_ = Volume;
}

}  // namespace Game::FrontEnd
