#pragma once
// How many cores this process may really run on: the CPUs of its affinity mask, capped by a
// cgroup v2 CPU quota (cpu.max) of its own cgroup or any above it. A machine's core count is
// not that: under `taskset -c 0-3`, or in a container limited to two CPUs, a pool of one
// thread per machine core only queues up on the few it is given.

#include <filesystem>
#include <string_view>

namespace Platform::Process {

// At least 1.
int UsableCores();

// The cores a cgroup v2 cpu.max line ("QUOTA PERIOD", or "max PERIOD") allows, rounded up;
// 0 when it sets no limit or cannot be read.
int CoresFromCpuMax(std::string_view cpuMax);

// The tightest cpu.max limit from the cgroup named by a /proc/self/cgroup text (its "0::"
// line) up to the root of the hierarchy mounted at root; 0 when none is set.
int CgroupCoreLimit(std::string_view procSelfCgroup, const std::filesystem::path& root);

}  // namespace Platform::Process
