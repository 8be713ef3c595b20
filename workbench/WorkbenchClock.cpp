/*
 * Provides the one process-wide steady clock, and the pause that slows quick answers through
 * whichever clock the caller passes.
 */
#include "WorkbenchClock.hpp"

#include <chrono>
#include <thread>

namespace Control::AIModule {

namespace {

class SteadyClock : public WorkbenchClock {
public:
    std::int64_t nowMs() override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void sleepMs(std::int64_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

}  // namespace

std::shared_ptr<WorkbenchClock> WorkbenchClock::real()
{
    static const std::shared_ptr<WorkbenchClock> clock = std::make_shared<SteadyClock>();
    return clock;
}

void paceAnswer(WorkbenchClock& clock, std::int64_t startMs)
{
    // The second is added, not topped up: 300 ms of work ends near 1300 ms, and exactly 1000 ms
    // gets no pause.
    if (clock.nowMs() - startMs < 1000) clock.sleepMs(1000);
}

}  // namespace Control::AIModule
