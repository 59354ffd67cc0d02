#pragma once
// The resident memory of a running process, read from /proc/<pid>/status (VmRSS) every few
// seconds on a thread of its own and written to a CSV file as it comes, so a run that dies
// half-way still leaves its figures.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Game::Shell::Soak {

struct RssSample {
    double seconds = 0;  // since the sampler started
    std::int64_t kilobytes = 0;
};

// VmRSS of `pid` in kB; none once the process has gone (or is a zombie).
std::optional<std::int64_t> ReadResidentKilobytes(pid_t pid);

class RssSampler {
public:
    RssSampler(pid_t pid, std::filesystem::path csv, std::chrono::milliseconds every);
    ~RssSampler();
    RssSampler(const RssSampler&) = delete;
    RssSampler& operator=(const RssSampler&) = delete;

    void Stop();
    std::vector<RssSample> Samples() const;

private:
    void Run(std::stop_token stop);

    pid_t pid_;
    std::filesystem::path csv_;
    std::chrono::milliseconds every_;
    std::chrono::steady_clock::time_point start_;
    mutable std::mutex mutex_;
    std::vector<RssSample> samples_;
    std::jthread thread_;
};

// What the soak judges: the baseline is the median of the samples taken from `from` to `to`
// seconds (the end of the warm-up), the peak the largest sample from `from` on.
struct RssFigures {
    bool haveBaseline = false;
    std::int64_t atFrom = 0;  // the first sample at or after `from`
    std::int64_t baseline = 0;
    std::int64_t peakAfter = 0;
    std::int64_t final = 0;
    double growthPercent = 0;  // peak over baseline
};
RssFigures Summarise(const std::vector<RssSample>& samples, double from, double to);

}  // namespace Game::Shell::Soak
