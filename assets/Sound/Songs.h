#pragma once
// The game's demo music: a small sequencer that writes a tune, a bass line, a pad of the
// chords and a beat for each song from its key, tempo, chords and seed. The same song always
// renders the same samples.

#include <cstdint>
#include <string>
#include <vector>

#include "assets/Sound/Synth.h"

namespace Sound {

struct Song {
    std::string fileName;  // in music/
    int root;              // MIDI note of the key's tonic in the bass octave
    bool minor;
    double beatsPerMinute;
    std::vector<int> chords;  // scale degrees (0 = tonic) of the bars, repeated
    LeadTimbre lead;
    std::uint32_t seed;
    double seconds;  // about how long; rounded to whole eight-bar sections
};

// The four songs of the game, each in its own key and tempo.
const std::vector<Song>& DemoSongs();

StereoBuffer RenderSong(const Song& song);

}  // namespace Sound
