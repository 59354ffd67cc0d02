/*
 * Samples a process's resident memory on a background thread and condenses the samples into
 * figures. The constructor writes the CSV header and starts Run, which adds each reading to
 * samples_ and the CSV until Stop() is called or no reading comes back. Samples() copies under the
 * mutex Run writes with, so it can be called mid-run.
 */
#include "Game/Shell/soak/RssSampler.h"

#include <algorithm>
#include <fstream>
#include <string>

namespace Game::Shell::Soak {

std::optional<std::int64_t> ReadResidentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // stoll skips the leading blanks and stops at the unit, so "VmRSS:   1234 kB" gives 1234.
        if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6));
    }
    return std::nullopt;
}

RssSampler::RssSampler(pid_t pid, std::filesystem::path csv, std::chrono::milliseconds every)
    : pid_(pid), csv_(std::move(csv)), every_(every), start_(std::chrono::steady_clock::now()) {
    // The temporary stream closes with this statement, so the header is written before Run opens
    // the file to append.
    std::ofstream(csv_, std::ios::trunc) << "seconds,vmrss_kb\n";
    thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
}

RssSampler::~RssSampler() { Stop(); }

void RssSampler::Stop() {
    // After one join the thread is no longer joinable, so the destructor may follow an explicit
    // Stop().
    if (!thread_.joinable()) return;
    thread_.request_stop();
    thread_.join();
}

std::vector<RssSample> RssSampler::Samples() const {
    std::lock_guard lock(mutex_);
    return samples_;
}

void RssSampler::Run(std::stop_token stop) {
    std::ofstream csv(csv_, std::ios::app);
    auto next = start_;
    while (!stop.stop_requested()) {
        const auto rss = ReadResidentKilobytes(pid_);
        if (!rss) return;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        {
            std::lock_guard lock(mutex_);
            samples_.push_back({seconds, *rss});
        }
        csv << seconds << ',' << *rss << std::endl;
        // Counted from the previous target, not from now, so slow readings do not add up to drift.
        next += every_;
        // Short naps, so Stop() is not kept waiting for a whole period.
        while (!stop.stop_requested() && std::chrono::steady_clock::now() < next) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
}

RssFigures Summarise(const std::vector<RssSample>& samples, double from, double to) {
    RssFigures figures;
    if (samples.empty()) return figures;
    figures.final = samples.back().kilobytes;
    std::vector<std::int64_t> window;
    for (const RssSample& s : samples) {
        if (s.seconds < from) continue;
        if (figures.atFrom == 0) figures.atFrom = s.kilobytes;
        if (s.seconds <= to) window.push_back(s.kilobytes);
        figures.peakAfter = std::max(figures.peakAfter, s.kilobytes);
    }
    if (window.empty()) return figures;
    std::sort(window.begin(), window.end());
    // An even count takes the upper middle sample: index 2 of 4.
    figures.baseline = window[window.size() / 2];
    figures.haveBaseline = true;
    figures.growthPercent = 100.0 * static_cast<double>(figures.peakAfter - figures.baseline) /
                            static_cast<double>(figures.baseline);
    return figures;
}

}  // namespace Game::Shell::Soak
