/*
 * Takes the CPUs of the affinity mask and lowers that number to the cgroup quota if one is set.
 * Throughout the quota code 0 means "no limit", so an unreadable file, a malformed line and "max"
 * all leave the affinity count as it is.
 */
#include "Platform/Process/UsableCores.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace Platform::Process {

namespace {

std::string ReadSmallFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string text;
    // cpu.max and /proc/self/cgroup are a line or two; never read more than a page.
    text.resize(4096);
    // A file shorter than the buffer sets the stream's fail bit, yet gcount still gives the bytes
    // that were read.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// The whole text must be the number: "1 1" stops at the space and is refused.
bool ParseCount(std::string_view text, long long& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

int AffinityCores() {
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return count;
    }
#endif
    // hardware_concurrency may give 0 when it does not know, hence the floor of 1.
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

}  // namespace

int CoresFromCpuMax(std::string_view cpuMax) {
    // A trailing newline would otherwise end up in the period and make ParseCount refuse it.
    while (!cpuMax.empty() && (cpuMax.back() == '\n' || cpuMax.back() == ' ')) {
        cpuMax.remove_suffix(1);
    }
    const std::size_t space = cpuMax.find(' ');
    if (space == std::string_view::npos) return 0;
    long long quota = 0;
    long long period = 0;
    if (!ParseCount(cpuMax.substr(0, space), quota)) return 0;  // "max" or garbage: no limit
    if (!ParseCount(cpuMax.substr(space + 1), period)) return 0;
    if (quota <= 0 || period <= 0) return 0;
    // Half a core's quota still needs a thread to run on.
    const long long cores = (quota + period - 1) / period;
    // 150000 over 100000 gives 249999 / 100000 = 2. The cap of 65536 keeps a huge quota within an
    // int.
    return static_cast<int>(std::min<long long>(cores, 1 << 16));
}

int CgroupCoreLimit(std::string_view procSelfCgroup, const std::filesystem::path& root) {
    // cgroup v2 has a single line "0::/the/path"; v1 lines name their controllers.
    std::string_view path;
    std::size_t start = 0;
    while (start < procSelfCgroup.size()) {
        std::size_t end = procSelfCgroup.find('\n', start);
        if (end == std::string_view::npos) end = procSelfCgroup.size();
        const std::string_view line = procSelfCgroup.substr(start, end - start);
        if (line.substr(0, 3) == "0::") path = line.substr(3);
        start = end + 1;
    }
    if (path.empty() || path.front() != '/') return 0;
    // A path with ".." parts would leave the hierarchy: take no limit from it.
    const std::filesystem::path relative = std::filesystem::path(path).relative_path();
    for (const auto& part : relative) {
        if (part == "..") return 0;
    }
    int limit = 0;
    // Relative on purpose: appending an absolute path to `root` would replace `root`.
    std::filesystem::path group = relative;
    // For "a/b" this reads a/b, a and then the root itself, as the empty path is looked up before
    // the loop ends.
    while (true) {
        const int cores = CoresFromCpuMax(ReadSmallFile(root / group / "cpu.max"));
        if (cores > 0 && (limit == 0 || cores < limit)) limit = cores;
        if (group.empty()) break;
        group = group.parent_path();
    }
    return limit;
}

int UsableCores() {
    int cores = AffinityCores();
#if defined(__linux__)
    const int quota = CgroupCoreLimit(ReadSmallFile("/proc/self/cgroup"), "/sys/fs/cgroup");
    if (quota > 0) cores = std::min(cores, quota);
#endif
    return std::max(1, cores);
}

}  // namespace Platform::Process
