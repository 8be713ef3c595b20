#include "platform/ui/ValueControls.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {

void Toggle::setIsOn(bool on)
{
    if (on == _isOn) return;
    _isOn = on;
    _changed.onNext(on);
}

void Toggle::onPointerClick()
{
    if (interactable()) setIsOn(!_isOn);
}

float Slider::clamp(float value) const
{
    return std::clamp(value, _min, _max);
}

void Slider::setValue(float value)
{
    if (std::isnan(value)) return;
    const float next = clamp(value);
    if (next == _value) return;
    _value = next;
    _changed.onNext(next);
}

void Slider::setValueWithoutNotify(float value)
{
    if (!std::isnan(value)) _value = clamp(value);
}

void Slider::setRange(float min, float max)
{
    if (!(min <= max)) throw std::invalid_argument("Slider::setRange: min must not exceed max");
    _min = min;
    _max = max;
    setValue(_value);
}

void ScrollView::setNormalizedPosition(Vector2 position)
{
    if (std::isnan(position.x) || std::isnan(position.y)) return;
    const Vector2 next{std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, 0.0f, 1.0f)};
    if (next == _position) return;
    _position = next;
    _changed.onNext(next);
}

}  // namespace platform
