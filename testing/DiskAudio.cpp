/*
 * Polls a growing file from a background thread and keeps a history of its sizes with the time
 * each was first seen; the free functions load and measure its samples. Run writes that history
 * while ArrivalOf and Size read it from the caller's thread, all under mutex_.
 */
#include "testing/DiskAudio.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Testing {

// Run starts inside this initializer, so thread_ has to stay the last member: mutex_, seen_ and
// stop_ are then built before the thread uses them.
DiskAudioWatch::DiskAudioWatch(std::filesystem::path file)
    : file_(std::move(file)), thread_([this] { Run(); }) {}

DiskAudioWatch::~DiskAudioWatch() {
    stop_ = true;
    thread_.join();
}

void DiskAudioWatch::Run() {
    while (!stop_) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(file_, error);
        if (!error) {
            // Taken after the size is read, so a noted time is never earlier than the arrival
            // itself.
            const AudioClock::time_point now = AudioClock::now();
            std::lock_guard<std::mutex> lock(mutex_);
            if (!seen_.empty() && size < seen_.back().size) seen_.clear();
            // Equal sizes are skipped, which keeps seen_ strictly rising and lets ArrivalOf stop
            // at its first match.
            if (seen_.empty() || size > seen_.back().size) seen_.push_back({now, size});
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

std::optional<AudioClock::time_point> DiskAudioWatch::ArrivalOf(std::uintmax_t offset) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Seen& seen : seen_) {
        if (seen.size > offset) return seen.when;
    }
    return std::nullopt;
}

std::uintmax_t DiskAudioWatch::Size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_.empty() ? 0 : seen_.back().size;
}

std::vector<float> ReadDiskSamples(const std::filesystem::path& file, int bits,
                                   std::uintmax_t from) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    std::vector<float> samples;
    if (from >= bytes.size()) return samples;
    if (bits == 8) {
        for (std::size_t i = from; i < bytes.size(); ++i) {
            // Byte 0 gives -1, 128 gives 0 and 255 about 0.992.
            samples.push_back((static_cast<float>(bytes[i]) - 128.0f) / 128.0f);
        }
        return samples;
    }
    // Any bits value but 8 lands here; a lone last byte is dropped.
    for (std::size_t i = from; i + 1 < bytes.size(); i += 2) {
        const auto value = static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8));
        samples.push_back(static_cast<float>(value) / 32768.0f);
    }
    return samples;
}

double LevelDb(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
    end = std::min(end, samples.size());
    if (begin >= end) return -200;
    double sum = 0;
    for (std::size_t i = begin; i < end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    const double rms = std::sqrt(sum / static_cast<double>(end - begin));
    // A steady 0.5 has an rms of 0.5, about -6.02 dB.
    return rms > 0 ? 20 * std::log10(rms) : -200;
}

double Peak(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
    end = std::min(end, samples.size());
    double peak = 0;
    for (std::size_t i = begin; i < end; ++i) peak = std::max(peak, std::fabs(double(samples[i])));
    return peak;
}

std::vector<std::size_t> Onsets(const std::vector<float>& samples, float threshold,
                                std::size_t quietSamples) {
    std::vector<std::size_t> onsets;
    std::size_t quiet = quietSamples;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::fabs(samples[i]) > threshold) {
            // With quietSamples 2, the run loud, quiet, loud, quiet, quiet, loud gives onsets 0
            // and 5.
            if (quiet >= quietSamples) onsets.push_back(i);
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return onsets;
}

}  // namespace Testing
