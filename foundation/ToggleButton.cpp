/*
 * Turns clicks on the object's button into a stored flag and shows that flag as one of two
 * sprites, both subscriptions being tied to the component through addTo.
 */
#include "foundation/ToggleButton.hpp"

#include <stdexcept>

void ToggleButton::onCreate()
{
    _button = platform::Ref<platform::Button>(getComponent<platform::Button>());
    _image = platform::Ref<platform::Image>(getComponent<platform::Image>());
    if (!_button.alive() || !_image.alive())
        throw std::logic_error("ToggleButton needs a Button and an Image on its object");

    _button->onClick()
        .subscribe([this](platform::Unit) {
            // The flag flips before onNext, so a subscriber that calls NowValue() sees the new
            // value: from false, a click stores true, then emits true.
            _nowValue = !_nowValue;
            _onValueChanged.onNext(_nowValue);
        })
        .addTo(*this);
    _onValueChanged.subscribe([this](bool value) { ApplySprite(value); }).addTo(*this);
}

void ToggleButton::Initialize(bool beginValue)
{
    _nowValue = beginValue;
    ApplySprite(beginValue);
}

void ToggleButton::ApplySprite(bool value)
{
    // Initialize may come from a component created before this one.
    if (!_image.alive()) _image = platform::Ref<platform::Image>(getComponent<platform::Image>());
    if (auto* image = _image.get()) image->setSprite(value ? _onGraphic : _offGraphic);
}
