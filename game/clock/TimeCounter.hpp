#pragma once
// A clock of a fixed starting time. Running down to 0 by its own reduction
// stops it there for good; a value set from outside (the room's copy) is
// taken as it is.

#include "game/clock/ITimeCounter.hpp"
#include "platform/reactive/ReactiveProperty.hpp"

namespace GameMain::GameProcess::TimeManage {

class TimeCounter final : public ITimeCounter {
public:
    explicit TimeCounter(float restTime);

    float RestTime() const override { return _restTime.value(); }
    void ReduceTime(float reduceTimeAmount) override;
    void SetRestTime(float newRestTime) override;
    // Back to the starting time; a reached limit stays reached.
    void Initialize() override;

    platform::Observable<float> OnTimeChanged() const override { return _restTime.asObservable(); }
    platform::Observable<platform::Unit> OnComeTimeLimit() const override;

    bool IsTimeLimit() const { return _isTimeLimit; }

private:
    float _beginRestTime;
    platform::ReactiveProperty<float> _restTime;
    bool _isTimeLimit = false;
};

}  // namespace GameMain::GameProcess::TimeManage
