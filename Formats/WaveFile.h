#pragma once
// The PCM WAV file: the RIFF container every sound program reads, for the game's effects
// made at build time and for the sound tests' own tones.

#include <cstdint>
#include <string>
#include <vector>

namespace Formats {

// A 16-bit PCM WAV file of `samples` (interleaved when `channels` is 2) at `rate` frames per
// second.
std::string WaveFileBytes(const std::vector<std::int16_t>& samples, int channels, int rate);

// -1..1 to 16-bit, clamped.
std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples);

}  // namespace Formats
