/*
 * Paces frames against a moving deadline, so time spent in a frame shortens the sleep after it.
 */
#include "platform/runtime/RealtimeLoop.hpp"

#include <chrono>
#include <thread>

namespace platform {

void runRealtime(AppContext& context, const std::function<bool()>& keepRunning)
{
    using Steady = std::chrono::steady_clock;
    auto due = Steady::now();
    while (context.running()) {
        if (keepRunning) {
            AppContext::Scope scope(context);
            if (!keepRunning()) break;
        }
        context.step();
        const auto interval = context.clock().targetFrameInterval();
        due += interval;
        const auto now = Steady::now();
        // At 60 fps, being up to about 16.7 ms late keeps the schedule; beyond that it restarts
        // from now, avoiding a burst of catch-up frames.
        if (due + interval < now) due = now;
        std::this_thread::sleep_until(due);
    }
}

}  // namespace platform
