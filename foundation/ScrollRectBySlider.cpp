/*
 * Links the two controls through a pair of subscriptions that live as long as this component. Each
 * handler fetches its target through a Ref and skips the update when that control is gone.
 */
#include "foundation/ScrollRectBySlider.hpp"

#include <stdexcept>

void ScrollRectBySlider::onCreate()
{
    _scrollRect = platform::Ref<platform::ScrollView>(getComponent<platform::ScrollView>());
    _slider = platform::Ref<platform::Slider>(getComponentInChildren<platform::Slider>(true));
    if (!_scrollRect.alive() || !_slider.alive())
        throw std::logic_error("ScrollRectBySlider needs a ScrollView on its object and a Slider below it");

    _slider->onValueChanged()
        .subscribe([this](float value) {
            if (auto* scroll = _scrollRect.get()) scroll->setVerticalNormalizedPosition(value);
        })
        .addTo(*this);
    _scrollRect->onValueChanged()
        .subscribe([this](platform::Vector2 position) {
            if (auto* slider = _slider.get()) slider->setValue(AxisValue(position));
        })
        .addTo(*this);
    // Comes after both subscriptions, so the change this makes is passed on to the scroll view.
    _slider->setValue(1.0f);
}

float ScrollRectBySlider::AxisValue(platform::Vector2 position) const
{
    // With both axes, a position of (0.5, 0.8) gives 0.4.
    if (_useVectorX && _useVectorY) return position.x * position.y;
    if (_useVectorX) return position.x;
    if (_useVectorY) return position.y;
    return 0.0f;
}
