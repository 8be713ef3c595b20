#pragma once
// The app's real time: the steady clock, or, while the driver runs fast, a clock
// that moves only when the driver steps a frame, so tests need not wait for
// animations and pauses. The steady clock may run at a multiple of real time
// (its pace), so game time passes faster while frames keep the real rhythm, as
// online tests need. Switching keeps time monotonic. Reads are thread-safe.
#include <chrono>
#include <mutex>

#include "platform/runtime/TimeSource.hpp"

namespace app {

class DriverClock final : public platform::TimeSource {
public:
    std::chrono::nanoseconds now() const override;

    bool fast() const;
    void setFast(bool fast);
    // Moves a fast clock on; ignored on the steady clock.
    void advance(std::chrono::nanoseconds by);
    // App seconds per real second on the steady clock (1 = real time).
    double pace() const;
    void setPace(double pace);

private:
    std::chrono::nanoseconds steadyNow() const;

    mutable std::mutex _mutex;
    // The steady clock's app time is _offset + (now - _anchor) * _pace.
    std::chrono::steady_clock::time_point _anchor = std::chrono::steady_clock::now();
    std::chrono::nanoseconds _offset{0};
    double _pace = 1.0;
    std::chrono::nanoseconds _manual{0};  // the fast clock's time
    bool _fast = false;
};

}  // namespace app
