/*
 * Guards one flag with a mutex and wakes all waiters when it is set; nothing clears it again.
 */
#include "CancellationSource.hpp"

namespace Control::AIModule {

void CancellationSource::cancel()
{
    {
        std::lock_guard lock(_mutex);
        _cancelled = true;
    }
    _changed.notify_all();
}

bool CancellationSource::isCancellationRequested() const
{
    std::lock_guard lock(_mutex);
    return _cancelled;
}

bool CancellationSource::waitFor(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(_mutex);
    // The predicate is tested before sleeping and after each wake-up, so a spurious wake-up does
    // not end the wait.
    return _changed.wait_for(lock, timeout, [this] { return _cancelled; });
}

}  // namespace Control::AIModule
