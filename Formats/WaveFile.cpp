/*
 * Builds a WAV file in memory as one byte string, a 44-byte header and then the samples as
 * little-endian 16-bit words, and turns float samples into the integers this takes.
 */
#include "Formats/WaveFile.h"

#include <algorithm>
#include <cmath>

namespace Formats {

std::string WaveFileBytes(const std::vector<std::int16_t>& samples, int channels, int rate) {
    std::string out;
    auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&out](std::uint32_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>((v >> 8) & 0xFF));
    };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto blockAlign = static_cast<std::uint32_t>(channels * 2);
    out += "RIFF";
    // The RIFF size leaves out the first 8 of the 44 header bytes, hence 36; two samples give 40.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(static_cast<std::uint32_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * blockAlign);
    u16(blockAlign);
    u16(16);
    out += "data";
    u32(dataBytes);
    for (std::int16_t s : samples) u16(static_cast<std::uint16_t>(s));
    return out;
}

std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        // Clamping before scaling turns 1.5 into 32767 instead of overflowing 16 bits; -1.0 gives
        // -32767, not -32768.
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return pcm;
}

}  // namespace Formats
