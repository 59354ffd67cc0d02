/*
 * Keeps a fixed set of voices that Play fills and Mix drains: each buffer takes the next stretch
 * of every busy voice, and a voice is freed once its samples run out. The music is scaled in place
 * before any voice is added, so its gain never touches the effects. Voices are changed only under
 * the mutex, while the music gain and the watcher are atomics.
 */
#include "Platform/Audio/OutputMix.h"

#include <algorithm>
#include <cstring>

namespace Platform::Audio {
namespace {

// Round to nearest without a library call: this runs for every sample of the output.
inline long Nearest(float value) { return static_cast<long>(value + (value >= 0 ? 0.5f : -0.5f)); }

// Copied bytewise because a byte pointer need not be aligned for a 16-bit read.
inline std::int16_t LoadS16(const std::uint8_t* at) {
    std::int16_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

inline void StoreS16(std::uint8_t* at, long value) {
    const auto sample = static_cast<std::int16_t>(std::clamp(value, -32768L, 32767L));
    std::memcpy(at, &sample, sizeof sample);
}

void ScaleMusic(std::uint8_t* stream, std::size_t length, int bits, float gain) {
    if (bits == 8) {
        for (std::size_t i = 0; i < length; ++i) {
            // Unsigned 8-bit silence is 128, so the gain applies to the distance from it: 192 at
            // gain 0.5 gives 32, stored as 160.
            const long centred = Nearest((static_cast<float>(stream[i]) - 128.0f) * gain);
            stream[i] = static_cast<std::uint8_t>(std::clamp(centred + 128L, 0L, 255L));
        }
        return;
    }
    for (std::size_t i = 0; i + 1 < length; i += 2) {
        StoreS16(stream + i, Nearest(static_cast<float>(LoadS16(stream + i)) * gain));
    }
}

// Adds `length` bytes of a voice at `gain`; true when any of them is audible at that gain.
bool AddVoice(std::uint8_t* stream, const std::uint8_t* samples, std::size_t length, int bits,
              float gain) {
    bool audible = false;
    if (bits == 8) {
        for (std::size_t i = 0; i < length; ++i) {
            const long centred = Nearest((static_cast<float>(samples[i]) - 128.0f) * gain);
            audible = audible || centred != 0;
            stream[i] = static_cast<std::uint8_t>(std::clamp(stream[i] + centred, 0L, 255L));
        }
        return audible;
    }
    for (std::size_t i = 0; i + 1 < length; i += 2) {
        const long scaled = Nearest(static_cast<float>(LoadS16(samples + i)) * gain);
        audible = audible || scaled != 0;
        // Saturates after each voice, not after the sum: 30000 + 5000 stops at 32767, and a
        // following -4000 gives 28767.
        StoreS16(stream + i, LoadS16(stream + i) + scaled);
    }
    return audible;
}

}  // namespace

void OutputMix::Play(int clip, Samples samples, float gain) {
    if (!samples.bytes || samples.length == 0) return;
    const std::lock_guard lock(mutex_);
    Voice* chosen = &voices_[0];
    // The first free voice wins; otherwise the lowest start number, the oldest, is cut off and
    // replaced.
    for (Voice& voice : voices_) {
        if (voice.clip < 0) {
            chosen = &voice;
            break;
        }
        if (voice.started < chosen->started) chosen = &voice;
    }
    *chosen = Voice{clip, samples, 0, std::max(gain, 0.0f), false, ++starts_};
}

void OutputMix::StopAll() {
    const std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) voice = Voice{};
}

void OutputMix::WatchHeard(HeardWatcher watcher, void* data) {
    // Data goes first, so a mix that loads the new watcher also finds its data.
    heardData_.store(data);
    heardWatcher_.store(watcher);
}

void OutputMix::Mix(void* self, std::uint8_t* stream, int length) {
    if (length > 0)
        static_cast<OutputMix*>(self)->MixInto(stream, static_cast<std::size_t>(length));
}

void OutputMix::MixInto(std::uint8_t* stream, std::size_t length) {
    const float musicGain = musicGain_.load(std::memory_order_relaxed);
    if (musicGain != 1.0f) ScaleMusic(stream, length, bits_, musicGain);
    const std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        if (voice.clip < 0) continue;
        // A 1500-byte clip in 1024-byte buffers gives 1024, then 476; the rest of that buffer
        // keeps what it had.
        const std::size_t part = std::min(length, voice.samples.length - voice.played);
        const bool audible =
            AddVoice(stream, voice.samples.bytes + voice.played, part, bits_, voice.gain);
        voice.played += part;
        // Reported once per start, and not at all if every sample rounds to zero. The watcher runs
        // with the mutex held, so it must not call Play or StopAll.
        if (audible && !voice.heard) {
            voice.heard = true;
            if (HeardWatcher watcher = heardWatcher_.load()) watcher(voice.clip, heardData_.load());
        }
        if (voice.played >= voice.samples.length) voice = Voice{};
    }
}

}  // namespace Platform::Audio
