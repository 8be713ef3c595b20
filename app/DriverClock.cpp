/*
 * Gives the app its time from either the steady clock, scaled by a pace, or a counter moved by
 * hand, and changes between them without a jump. Steady time is _offset plus the real time since
 * _anchor times the pace.
 */
#include "app/DriverClock.hpp"

#include <cstdint>

namespace app {

// Takes no lock itself: callers already hold _mutex, which is not recursive.
std::chrono::nanoseconds DriverClock::steadyNow() const
{
    const auto real = std::chrono::steady_clock::now() - _anchor;
    if (_pace == 1.0) return _offset + real;
    return _offset + std::chrono::nanoseconds(static_cast<std::int64_t>(static_cast<double>(real.count()) * _pace));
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
        _offset = _manual;
        _anchor = std::chrono::steady_clock::now();
    }
    _fast = fast;
}

void DriverClock::advance(std::chrono::nanoseconds by)
{
    std::lock_guard lock(_mutex);
    if (_fast && by.count() > 0) _manual += by;
}

double DriverClock::pace() const
{
    std::lock_guard lock(_mutex);
    return _pace;
}

void DriverClock::setPace(double pace)
{
    std::lock_guard lock(_mutex);
    // Written as a negation so that NaN is refused too.
    if (!(pace > 0.0) || pace == _pace) return;
    if (!_fast) {
        // Banks the time so far at the old pace: after 10 s at pace 1, a change to 2 goes on from
        // 10 s, not 20.
        _offset = steadyNow();
        _anchor = std::chrono::steady_clock::now();
    }
    _pace = pace;
}

}  // namespace app
