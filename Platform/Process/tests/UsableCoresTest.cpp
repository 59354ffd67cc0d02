#include "Platform/Process/UsableCores.h"

#include "testing/TempDir.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <filesystem>
#include <string>
#include <thread>

namespace {

using Platform::Process::CgroupCoreLimit;
using Platform::Process::CoresFromCpuMax;
using Platform::Process::UsableCores;

TEST(UsableCores, CpuMaxLinesGiveTheirCoresRoundedUp) {
    struct Case {
        const char* text;
        int cores;
    };
    const Case cases[] = {
        {"max 100000\n", 0},   {"400000 100000\n", 4}, {"150000 100000", 2},
        {"50000 100000\n", 1}, {"100000 100000", 1},   {"", 0},
        {"garbage", 0},        {"0 100000", 0},        {"-5 100000", 0},
        {"200000 0", 0},       {"200000 x", 0},        {"1 1 1", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CoresFromCpuMax(c.text), c.cores) << c.text;
}

TEST(UsableCores, TheTightestQuotaOnTheWayToTheRootCounts) {
    Testing::TempDir root;
    const std::filesystem::path group = root.Path() / "user.slice" / "app.scope";
    std::filesystem::create_directories(group);
    Testing::WriteBytes(root.Path() / "cpu.max", "max 100000\n");
    Testing::WriteBytes(root.Path() / "user.slice" / "cpu.max", "300000 100000\n");
    Testing::WriteBytes(group / "cpu.max", "max 100000\n");
    EXPECT_EQ(CgroupCoreLimit("0::/user.slice/app.scope\n", root.Path()), 3);
    // A tighter limit below wins over the looser one above it.
    Testing::WriteBytes(group / "cpu.max", "120000 100000\n");
    EXPECT_EQ(CgroupCoreLimit("0::/user.slice/app.scope\n", root.Path()), 2);
    // v1 lines are not the unified hierarchy; no v2 line, no limit.
    EXPECT_EQ(CgroupCoreLimit("4:cpu,cpuacct:/user.slice\n", root.Path()), 0);
    EXPECT_EQ(CgroupCoreLimit("", root.Path()), 0);
    // A path that climbs out of the hierarchy is not followed.
    EXPECT_EQ(CgroupCoreLimit("0::/../../etc\n", root.Path()), 0);
    // The root's own group, with no cpu.max files anywhere.
    Testing::TempDir empty;
    EXPECT_EQ(CgroupCoreLimit("0::/\n", empty.Path()), 0);
}

TEST(UsableCores, FollowsTheAffinityMask) {
    cpu_set_t original;
    ASSERT_EQ(sched_getaffinity(0, sizeof(original), &original), 0);
    const int allowed = UsableCores();
    EXPECT_GE(allowed, 1);
    EXPECT_LE(allowed, CPU_COUNT(&original));
    // Down to the first CPU we may use: one core, whatever the machine has.
    int first = 0;
    while (!CPU_ISSET(first, &original)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    const int underOne = UsableCores();
    ASSERT_EQ(sched_setaffinity(0, sizeof(original), &original), 0);
    EXPECT_EQ(underOne, 1);
    if (std::thread::hardware_concurrency() > 1) {
        EXPECT_LT(underOne, static_cast<int>(std::thread::hardware_concurrency()));
    }
}

}  // namespace
