#pragma once
// A stand-in main thread for tests: work posted from any thread runs when the
// test thread drains the queue.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

class MainQueue {
public:
    void post(std::function<void()> work)
    {
        std::lock_guard lock(_mutex);
        _work.push_back(std::move(work));
        _ready.notify_all();
    }

    // Runs posted work until done() holds or the time is up; returns done().
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            std::unique_lock lock(_mutex);
            if (!_ready.wait_until(lock, deadline, [this] { return !_work.empty(); })) return done();
            auto work = std::move(_work.front());
            _work.pop_front();
            lock.unlock();
            work();
        }
        return true;
    }

    std::size_t pending()
    {
        std::lock_guard lock(_mutex);
        return _work.size();
    }

private:
    std::mutex _mutex;
    std::condition_variable _ready;
    std::deque<std::function<void()>> _work;
};
