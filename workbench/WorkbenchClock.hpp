#pragma once
// Time as the workbench sees it: a monotonic millisecond clock and a sleep.
// The early modules stop deepening on elapsed time and the move sources pace
// their answers and pause between retries; all of them take a clock, so tests
// can script time exactly instead of waiting for it.

#include <cstdint>
#include <memory>

namespace Control::AIModule {

class WorkbenchClock {
public:
    virtual ~WorkbenchClock() = default;
    // Milliseconds since an arbitrary fixed point; only differences are read.
    virtual std::int64_t nowMs() = 0;
    virtual void sleepMs(std::int64_t ms) = 0;

    // The steady clock and a real sleep.
    static std::shared_ptr<WorkbenchClock> real();
};

// The engine sources' rule: an answer found in under a second waits one more
// whole second, so a game between engines can be followed on the console.
void paceAnswer(WorkbenchClock& clock, std::int64_t startMs);

}  // namespace Control::AIModule
