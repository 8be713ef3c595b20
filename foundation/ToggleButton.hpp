#pragma once
// A two-state button over a Button and an Image on the same object: a click flips the
// state and raises OnValueChanged (the sprite follows as one of its subscribers);
// Initialize sets the state and the sprite without raising it.
#include "platform/reactive/Subject.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Graphic.hpp"

class ToggleButton : public platform::Component {
public:
    ToggleButton(platform::Sprite onGraphic, platform::Sprite offGraphic)
        : _onGraphic(std::move(onGraphic)), _offGraphic(std::move(offGraphic))
    {}
    // "toggle_on" and "toggle_off".
    ToggleButton() : ToggleButton(platform::Sprite("toggle_on"), platform::Sprite("toggle_off")) {}

    void Initialize(bool beginValue);
    platform::Observable<bool> OnValueChanged() const { return _onValueChanged.asObservable(); }
    bool NowValue() const { return _nowValue; }

protected:
    // Throws std::logic_error without a Button and an Image on the object.
    void onCreate() override;

private:
    void ApplySprite(bool value);

    platform::Sprite _onGraphic;
    platform::Sprite _offGraphic;
    platform::Ref<platform::Button> _button;
    platform::Ref<platform::Image> _image;
    bool _nowValue = false;
    platform::Subject<bool> _onValueChanged;
};
