#pragma once
// Where a phone's real time comes from: the steady clock for the window, a manual
// source for tests that moves only when told, by exact nanoseconds. Reads are
// thread-safe (a stopwatch may be read from a worker).
#include <atomic>
#include <chrono>

namespace platform {

class TimeSource {
public:
    virtual ~TimeSource() = default;
    virtual std::chrono::nanoseconds now() const = 0;
};

class SteadyTimeSource final : public TimeSource {
public:
    SteadyTimeSource() : start_(std::chrono::steady_clock::now()) {}
    std::chrono::nanoseconds now() const override { return std::chrono::steady_clock::now() - start_; }

private:
    std::chrono::steady_clock::time_point start_;
};

class ManualTimeSource final : public TimeSource {
public:
    std::chrono::nanoseconds now() const override
    {
        return std::chrono::nanoseconds(now_.load(std::memory_order_acquire));
    }
    void advance(std::chrono::nanoseconds by)
    {
        if (by.count() > 0) now_.fetch_add(by.count(), std::memory_order_acq_rel);
    }

private:
    std::atomic<std::chrono::nanoseconds::rep> now_{0};
};

}  // namespace platform
