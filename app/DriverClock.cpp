#include "app/DriverClock.hpp"

namespace app {

std::chrono::nanoseconds DriverClock::steadyNow() const
{
    return std::chrono::steady_clock::now() - _start + _offset;
}

std::chrono::nanoseconds DriverClock::now() const
{
    std::lock_guard lock(_mutex);
    return _fast ? _manual : steadyNow();
}

bool DriverClock::fast() const
{
    std::lock_guard lock(_mutex);
    return _fast;
}

void DriverClock::setFast(bool fast)
{
    std::lock_guard lock(_mutex);
    if (fast == _fast) return;
    if (fast) {
        _manual = steadyNow();
    } else {
        // Resume the steady clock where the fast one stopped.
        _offset += _manual - steadyNow();
    }
    _fast = fast;
}

void DriverClock::advance(std::chrono::nanoseconds by)
{
    std::lock_guard lock(_mutex);
    if (_fast && by.count() > 0) _manual += by;
}

}  // namespace app
