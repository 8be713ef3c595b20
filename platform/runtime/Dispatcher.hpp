#pragma once
// Hands work from other threads to the phone's main thread. post() is thread-safe
// and never blocks on the main thread's work; the frame loop drains the queue at the
// start of each frame, with AppContext::current() set. Work posted while draining
// runs next frame, so a job that re-posts itself cannot stall a frame. After close()
// (the phone is gone) posts are refused, so a worker holding the shared_ptr can
// finish late without touching freed state.
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace platform {

class Dispatcher {
public:
    using Work = std::function<void()>;

    // False when the dispatcher is closed and the work was dropped.
    bool post(Work work);

    // Main thread: runs the work queued before the call, in posting order. An
    // exception from one item goes to `onError` (or is rethrown when empty) after the
    // remaining items have run.
    std::size_t drain(const std::function<void(std::exception_ptr)>& onError = {});

    void close();
    bool closed() const;
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::deque<Work> queue_;
    bool closed_ = false;
};

}  // namespace platform
