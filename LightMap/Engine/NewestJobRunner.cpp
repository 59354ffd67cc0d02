/*
 * Passes jobs from Submit to the loop in Run through one waiting slot guarded by a mutex; Run
 * sleeps until the slot fills or the destructor stops it.
 */
#include "LightMap/Engine/NewestJobRunner.h"

#include <utility>

namespace LightMap {

NewestJobRunner::NewestJobRunner() : thread_([this] { Run(); }) {}

NewestJobRunner::~NewestJobRunner() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_ = nullptr;
    }
    wake_.notify_one();
    thread_.join();
}

void NewestJobRunner::Submit(Job job) {
    {
        const std::lock_guard lock(mutex_);
        waiting_ = std::move(job);
    }
    wake_.notify_one();
}

void NewestJobRunner::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || waiting_; });
            if (stopping_) return;
            job = std::exchange(waiting_, nullptr);
        }
        // Run outside the lock, so Submit can refill the slot meanwhile.
        job();
    }
}

}  // namespace LightMap
