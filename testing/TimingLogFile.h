#pragma once
// The game's timing log (BRASSVOLT_TIMING_LOG): lines "<event> <nanoseconds>" on the steady
// clock, in the order they were written. Standard C++ only, for the benchmarks that time the
// game from outside (and the floor programs they set it against, which write the same lines)
// as well as for the tests of the log itself.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Testing {

struct TimingEvent {
    std::string name;
    std::int64_t nanoseconds = 0;
};

// Appends `name` at the steady clock's present time; false when the file cannot be written.
inline bool AppendTiming(const std::filesystem::path& file, const std::string& name) {
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    std::ofstream out(file, std::ios::app);
    out << name << ' ' << now.count() << '\n';
    out.flush();
    return static_cast<bool>(out);
}

// The complete lines of the file so far (a line still being written is left for the next
// read); an unreadable or missing file gives none.
inline std::vector<TimingEvent> ReadTimingLog(const std::filesystem::path& file) {
    std::vector<TimingEvent> events;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (in.eof()) break;  // no newline yet
        std::istringstream fields(line);
        TimingEvent event;
        if (fields >> event.name >> event.nanoseconds) events.push_back(event);
    }
    return events;
}

// The time of the first `name` at or after `fromNanoseconds`.
inline std::optional<std::int64_t> FirstTiming(const std::vector<TimingEvent>& events,
                                               const std::string& name,
                                               std::int64_t fromNanoseconds = 0) {
    for (const TimingEvent& event : events) {
        if (event.name == name && event.nanoseconds >= fromNanoseconds) return event.nanoseconds;
    }
    return std::nullopt;
}

}  // namespace Testing
