#include "game/clock/TimeCounter.hpp"

#include <cmath>

namespace GameMain::GameProcess::TimeManage {

TimeCounter::TimeCounter(float restTime) : _beginRestTime(restTime), _restTime(restTime) {}

void TimeCounter::ReduceTime(float reduceTimeAmount)
{
    if (_isTimeLimit) return;
    const float left = _restTime.value() - reduceTimeAmount;
    if (left <= 0.0f) {
        _isTimeLimit = true;
        _restTime.setValue(0.0f);
        return;
    }
    _restTime.setValue(left);
}

void TimeCounter::SetRestTime(float newRestTime)
{
    // A value from the wire may be NaN; NaN never compares equal, so it would
    // notify every frame and never count as run out.
    _restTime.setValue(std::isnan(newRestTime) ? 0.0f : newRestTime);
}

void TimeCounter::Initialize()
{
    _restTime.setValue(_beginRestTime);
}

platform::Observable<platform::Unit> TimeCounter::OnComeTimeLimit() const
{
    return _restTime.asObservable()
        .where([](const float& left) { return left <= 0.0f; })
        .first()
        .select([](const float&) { return platform::Unit{}; });
}

}  // namespace GameMain::GameProcess::TimeManage
