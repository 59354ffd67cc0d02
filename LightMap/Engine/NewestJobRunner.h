#pragma once
// Runs jobs one at a time on a thread of its own, for work whose newest request is the only
// one that matters (the preview of lights being dragged): a job handed in while another runs
// waits, and a newer one replaces the one waiting, so when the running job ends only the
// newest waiting one starts. Submit never waits for a job.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace LightMap {

class NewestJobRunner {
public:
    using Job = std::function<void()>;

    NewestJobRunner();
    // Drops the waiting job and waits for the running one to end.
    ~NewestJobRunner();
    NewestJobRunner(const NewestJobRunner&) = delete;
    NewestJobRunner& operator=(const NewestJobRunner&) = delete;

    // job runs on the runner's thread, unless a newer one is submitted before it starts.
    void Submit(Job job);

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    Job waiting_;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once everything it uses is there
};

}  // namespace LightMap
