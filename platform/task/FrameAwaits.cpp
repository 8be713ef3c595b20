/*
 * Measures waits against a frame number or clock reading noted at suspension.
 */
#include "platform/task/FrameAwaits.hpp"

namespace platform {

void NextFrameAwait::begin(AppContext& context)
{
    frame_ = context.clock().frameCount();
}

bool NextFrameAwait::ready()
{
    // Suspended in frame 10, it ignores further polls in frame 10 and ends in 11.
    return context()->clock().frameCount() > frame_;
}

std::chrono::nanoseconds DelayAwait::now() const
{
    const Clock& clock = context()->clock();
    switch (type_) {
    case DelayType::DeltaTime: return clock.timeSinceStart();
    case DelayType::UnscaledDeltaTime: return clock.unscaledTimeSinceStart();
    case DelayType::Realtime: return clock.realTimeSinceStart();
    }
    return clock.timeSinceStart();
}

void DelayAwait::begin(AppContext&)
{
    start_ = now();
}

bool DelayAwait::ready()
{
    // Both readings come from the clock that type_ selects, so their difference is meaningful.
    return now() - start_ >= duration_;
}

}  // namespace platform
