#pragma once
// One side's clock, as the keeper and the watchers see it.

#include "platform/reactive/Observable.hpp"

namespace GameMain::GameProcess::TimeManage {

class ITimeChangedReceiver {
public:
    virtual ~ITimeChangedReceiver() = default;
    // The seconds left: the current value on subscription, then every change.
    virtual platform::Observable<float> OnTimeChanged() const = 0;
    // One event per subscriber, the first time the seconds left are at or below 0.
    virtual platform::Observable<platform::Unit> OnComeTimeLimit() const = 0;
};

class ITimeCounter : public ITimeChangedReceiver {
public:
    virtual float RestTime() const = 0;
    virtual void ReduceTime(float reduceTimeAmount) = 0;
    virtual void SetRestTime(float newRestTime) = 0;
    virtual void Initialize() = 0;
};

}  // namespace GameMain::GameProcess::TimeManage
