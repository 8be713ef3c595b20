#pragma once
// Worker threads for work that must not block a phone's main thread (the engine's
// search, blocking transfers). Jobs never touch scene objects: they hand their
// result back through a TaskCompletionSource or a Dispatcher. One shared pool serves
// every phone in the process; it finishes the queued jobs before it goes.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class ThreadPool {
public:
    explicit ThreadPool(std::size_t threads);
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;
    ~ThreadPool();

    // An exception escaping a job is swallowed (jobs report through their result).
    void submit(std::function<void()> job);
    std::size_t threadCount() const { return workers_.size(); }

    static ThreadPool& shared();

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace platform
