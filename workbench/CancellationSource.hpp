#pragma once
// A cancellation flag shared between the caller of a game and the tasks that
// run it. Waiting on it ends early once it is cancelled, so a watch loop that
// sleeps between checks still stops at once.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace Control::AIModule {

class CancellationSource {
public:
    void cancel();
    bool isCancellationRequested() const;
    // Waits up to `timeout`; true when cancelled (at once if it already was).
    bool waitFor(std::chrono::milliseconds timeout);

private:
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    bool _cancelled = false;
};

}  // namespace Control::AIModule
