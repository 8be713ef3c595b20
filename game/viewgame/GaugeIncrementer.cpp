/*
 * Turns the clock time since creation into a fill fraction on each update until the gauge is full,
 * then calls the stored function.
 */
#include "game/viewgame/GaugeIncrementer.hpp"

#include "platform/runtime/AppContext.hpp"

#include <algorithm>

namespace Result::ButtonState {

void GaugeIncrementer::SetSceneData(platform::Image& gaugeAmount, float toMaxSecond,
                                    std::function<void()> callByFullGauge)
{
    _gaugeAmount = platform::Ref<platform::Image>(gaugeAmount);
    _toMaxSecond = toMaxSecond;
    _callByFullGauge = std::move(callByFullGauge);
}

void GaugeIncrementer::onCreate()
{
    if (_gaugeAmount) _gaugeAmount->setFillAmount(0.0f);
    _startGaugeTime = context().clock().time();
}

void GaugeIncrementer::onUpdate()
{
    if (_isIncrementStop) return;
    const double elapsed = context().clock().time() - _startGaugeTime;
    // With a length of 1 s, 0.25 s gives 0.25 and a late frame at 1.1 s is clamped to 1. A length
    // of zero or less skips the division and counts as full.
    const float fill = _toMaxSecond > 0.0f ? static_cast<float>(elapsed / _toMaxSecond) : 1.0f;
    if (_gaugeAmount) _gaugeAmount->setFillAmount(std::clamp(fill, 0.0f, 1.0f));
    if (elapsed < _toMaxSecond) return;
    // Set before the call, so the event cannot fire again even if it throws.
    _isIncrementStop = true;
    if (_callByFullGauge) _callByFullGauge();
}

}  // namespace Result::ButtonState
