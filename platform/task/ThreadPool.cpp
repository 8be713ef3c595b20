/*
 * Runs queued jobs on a fixed set of threads. submit appends under the mutex and wakes one worker;
 * workers take from the front and run each job unlocked, so a long job does not hold up the queue.
 */
#include "platform/task/ThreadPool.hpp"

#include <algorithm>

namespace platform {

ThreadPool::ThreadPool(std::size_t threads)
{
    // With zero workers, submitted jobs would never run.
    threads = std::max<std::size_t>(1, threads);
    workers_.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

ThreadPool::~ThreadPool()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
}

void ThreadPool::submit(std::function<void()> job)
{
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void ThreadPool::work()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Empty here means stopping_ is set; testing the queue instead of the flag lets
            // remaining jobs run first.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        try {
            job();
        } catch (...) {
            // Jobs report through their own result; nothing may end a worker.
        }
    }
}

ThreadPool& ThreadPool::shared()
{
    // hardware_concurrency() may return 0 when the count is unknown; that still gives two threads.
    static ThreadPool pool(std::max(2u, std::thread::hardware_concurrency()));
    return pool;
}

}  // namespace platform
