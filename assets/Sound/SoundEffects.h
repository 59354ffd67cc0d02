#pragma once
// The game's sound effects, short sounds drawn from the same instruments as the music.

#include <string>
#include <vector>

namespace Sound {

struct Effect {
    std::string fileName;        // in sounds/, as the game names it
    std::vector<float> samples;  // mono, 44.1 kHz, -1..1
};

std::vector<Effect> BuildEffects();

}  // namespace Sound
