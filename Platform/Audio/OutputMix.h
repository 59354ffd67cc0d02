#pragma once
// The last step of every buffer the mixer hands to the device, on the mixer's thread. The
// mixer itself puts only the music into the buffer, at full volume; here it is scaled to the
// music's gain and the effects playing are added at theirs. Both gains are exact floats: the
// mixer's own volumes have 128 steps, which put the quiet end of the menu's scale decibels
// off (and 3 % and below to silence), and a gain of the whole buffer could not leave the
// effects out.
//
// Play, StopAll and the setters are for the main thread; one mutex keeps them apart from the
// mixing, held for a swap of a voice or for the mixing of one buffer (a few microseconds).

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace Platform::Audio {

class OutputMix {
public:
    static constexpr int kVoices = 16;  // effects that can sound at once

    // A clip's samples in the device's format, kept alive by the caller while it may sound.
    struct Samples {
        const std::uint8_t* bytes = nullptr;
        std::size_t length = 0;
    };
    // Called on the mixer's thread when a clip's first audible samples go into the buffer:
    // the moment the effect reaches the output.
    using HeardWatcher = void (*)(int clip, void* data);

    // The device's samples: 8-bit unsigned or 16-bit signed. Set while the device is closed.
    void SetBits(int bits) { bits_ = bits; }
    void SetMusicGain(float gain) { musicGain_.store(gain, std::memory_order_relaxed); }
    // Plays `samples` once at `gain` on a free voice, or on the one that has played longest.
    void Play(int clip, Samples samples, float gain);
    void StopAll();
    void WatchHeard(HeardWatcher watcher, void* data);

    // The mixer's post-mix callback; `self` is the OutputMix.
    static void Mix(void* self, std::uint8_t* stream, int length);

private:
    struct Voice {
        int clip = -1;  // -1: free
        Samples samples;
        std::size_t played = 0;  // bytes
        float gain = 1.0f;
        bool heard = false;
        std::uint64_t started = 0;
    };
    void MixInto(std::uint8_t* stream, std::size_t length);

    std::mutex mutex_;
    std::array<Voice, kVoices> voices_;  // under mutex_
    std::uint64_t starts_ = 0;           // under mutex_
    int bits_ = 16;
    std::atomic<float> musicGain_{1.0f};
    std::atomic<HeardWatcher> heardWatcher_{nullptr};
    std::atomic<void*> heardData_{nullptr};
};

}  // namespace Platform::Audio
