#pragma once
// Ogg Vorbis encoding of a rendered song with libvorbis, into the bytes of an .ogg file.

#include <string>

#include "assets/Sound/Synth.h"

namespace Sound {

// Stereo at 44.1 kHz, variable bit rate at `quality` (-0.1 .. 1; 0 is about 64 kbit/s).
// Empty when the encoder refuses the settings.
std::string EncodeOggVorbis(const StereoBuffer& song, float quality, const std::string& title);

}  // namespace Sound
