#pragma once
// The phone's queue of suspended awaits. A waiter is an intrusive record living in
// the awaiting coroutine's frame (no allocation per await); the scheduler polls each
// once per frame at its timing, in registration order, and resumes it when poll()
// says so. Waiters added during a pass are first polled in the next pass of their
// timing. A waiter may also be resumed early by the event it waits for (resumeNow),
// which takes it out of the queue. On shutdown every waiter is abandoned and
// resumed (its await then ends with a cancellation), and later registrations are
// refused, so no coroutine is left hanging when a phone goes away.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

enum class FrameTiming { Update, LateUpdate };

class FrameScheduler;

class FrameWaiter {
public:
    FrameWaiter() = default;
    FrameWaiter(const FrameWaiter&) = delete;
    FrameWaiter& operator=(const FrameWaiter&) = delete;
    virtual ~FrameWaiter();

    // True when the coroutine should resume now.
    virtual bool poll() = 0;
    // Shutdown: the await must end with a cancellation.
    virtual void abandon() = 0;

    bool registered() const { return scheduler_ != nullptr; }

protected:
    std::coroutine_handle<> continuation_;

private:
    friend class FrameScheduler;
    FrameScheduler* scheduler_ = nullptr;
    std::size_t slot_ = 0;
    FrameTiming timing_ = FrameTiming::Update;
};

class FrameScheduler {
public:
    FrameScheduler() = default;
    FrameScheduler(const FrameScheduler&) = delete;
    FrameScheduler& operator=(const FrameScheduler&) = delete;
    ~FrameScheduler();

    // False (and nothing registered) once shut down.
    bool add(FrameWaiter& waiter, std::coroutine_handle<> continuation, FrameTiming timing);
    void remove(FrameWaiter& waiter);
    // Takes the waiter out of the queue and resumes its coroutine at once.
    void resumeNow(FrameWaiter& waiter);

    // Polls the waiters of one timing; resumes the ready ones.
    void run(FrameTiming timing);

    void shutdown();
    bool closed() const { return closed_; }
    std::size_t pending() const;

private:
    struct Queue {
        std::vector<FrameWaiter*> slots;
        std::size_t live = 0;
        int passes = 0;
    };
    Queue& queue(FrameTiming timing) { return timing == FrameTiming::Update ? update_ : late_; }
    void compact(Queue& q);

    Queue update_, late_;
    bool closed_ = false;
};

}  // namespace platform
