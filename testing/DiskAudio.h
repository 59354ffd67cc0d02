#pragma once
// Reading what SDL's disk audio driver (SDL_AUDIODRIVER=disk) writes: raw samples in the
// device's format, written one mixer buffer at a time as the mixer hands them over. A watch
// thread notes when each part of the file arrived, so a test can tell when a sound reached
// the output, and a few measures tell what the samples hold.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Testing {

using AudioClock = std::chrono::steady_clock;

// Notes the file's size every half millisecond. A smaller size than before (the device was
// opened again, which starts the file afresh) forgets what came before.
class DiskAudioWatch {
public:
    explicit DiskAudioWatch(std::filesystem::path file);
    ~DiskAudioWatch();
    DiskAudioWatch(const DiskAudioWatch&) = delete;
    DiskAudioWatch& operator=(const DiskAudioWatch&) = delete;

    // When the file first held more than `offset` bytes, if it has.
    std::optional<AudioClock::time_point> ArrivalOf(std::uintmax_t offset) const;
    std::uintmax_t Size() const;

private:
    struct Seen {
        AudioClock::time_point when;
        std::uintmax_t size;
    };
    void Run();

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::vector<Seen> seen_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The file's samples from byte `from` on, as -1..1; 8-bit samples are unsigned, 16-bit ones
// signed little-endian. Interleaved as written.
std::vector<float> ReadDiskSamples(const std::filesystem::path& file, int bits,
                                   std::uintmax_t from = 0);

// Level in dB full scale of samples [begin, end), or -200 for digital silence.
double LevelDb(const std::vector<float>& samples, std::size_t begin, std::size_t end);
double Peak(const std::vector<float>& samples, std::size_t begin, std::size_t end);

// Where sound starts after silence: the first sample of each run above `threshold` that
// follows at least `quietSamples` samples at or below it (the first run counts when the
// samples start quiet or not).
std::vector<std::size_t> Onsets(const std::vector<float>& samples, float threshold,
                                std::size_t quietSamples);

}  // namespace Testing
