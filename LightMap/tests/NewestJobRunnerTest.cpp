// The runner behind the live preview: one job at a time, and of the jobs that waited meanwhile
// only the newest.

#include "LightMap/Engine/NewestJobRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace LightMap::Tests {

namespace {

using namespace std::chrono_literals;

// Jobs that note their number, the first of them held until released.
struct Jobs {
    std::mutex mutex;
    std::vector<int> ran;
    std::vector<std::thread::id> threads;
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> last;

    NewestJobRunner::Job Held() {
        return [this] {
            Note(1);
            started.set_value();
            released.wait();
        };
    }
    NewestJobRunner::Job Plain(int number, bool isLast = false) {
        return [this, number, isLast] {
            Note(number);
            if (isLast) last.set_value();
        };
    }
    void Note(int number) {
        const std::lock_guard lock(mutex);
        ran.push_back(number);
        threads.push_back(std::this_thread::get_id());
    }
};

TEST(NewestJobRunner, RunsOnlyTheNewestOfTheJobsThatWaitedOnItsOwnThread) {
    const struct {
        int waiting;  // jobs submitted while the first runs
    } cases[] = {{1}, {2}, {5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.waiting);
        Jobs jobs;
        NewestJobRunner runner;
        runner.Submit(jobs.Held());
        jobs.started.get_future().wait();
        for (int n = 2; n <= c.waiting + 1; ++n) runner.Submit(jobs.Plain(n, n == c.waiting + 1));
        jobs.release.set_value();
        ASSERT_EQ(jobs.last.get_future().wait_for(10s), std::future_status::ready);
        const std::lock_guard lock(jobs.mutex);
        EXPECT_EQ(jobs.ran, (std::vector<int>{1, c.waiting + 1}));
        for (std::thread::id id : jobs.threads) EXPECT_NE(id, std::this_thread::get_id());
    }
}

TEST(NewestJobRunner, AJobSubmittedWhenIdleRunsAndAnEndingRunnerDropsTheWaitingOne) {
    Jobs jobs;
    {
        std::jthread releaser;  // joined after the runner has ended
        NewestJobRunner runner;
        runner.Submit(jobs.Plain(7, true));
        ASSERT_EQ(jobs.last.get_future().wait_for(10s), std::future_status::ready);
        runner.Submit(jobs.Held());
        jobs.started.get_future().wait();
        runner.Submit(jobs.Plain(8));
        // Released once the runner is ending: job 8 must not start after it.
        releaser = std::jthread([&] {
            std::this_thread::sleep_for(200ms);
            jobs.release.set_value();
        });
    }
    const std::lock_guard lock(jobs.mutex);
    EXPECT_EQ(jobs.ran, (std::vector<int>{7, 1}));
}

}  // namespace
}  // namespace LightMap::Tests
