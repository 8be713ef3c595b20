#pragma once
// Controls that hold a value: toggle, slider and scroll view. Each notifies its
// stream only when the value really changes, so two controls bound to each
// other settle instead of feeding back forever; the WithoutNotify setters
// never notify.

#include "platform/reactive/Subject.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/runtime/SceneObject.hpp"
#include "platform/ui/Controls.hpp"

namespace platform {

class Toggle : public Selectable, public PointerClickHandler {
public:
    bool isOn() const { return _isOn; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { _isOn = on; }
    Observable<bool> onValueChanged() const { return _changed.asObservable(); }

    // A tap flips it (when interactable).
    void onPointerClick() override;

private:
    bool _isOn = false;
    Subject<bool> _changed;
};

class Slider : public Selectable {
public:
    float value() const { return _value; }
    // Clamped to [minValue, maxValue]; NaN is ignored.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    float minValue() const { return _min; }
    float maxValue() const { return _max; }
    // Throws std::invalid_argument unless min <= max; the value is clamped again.
    void setRange(float min, float max);
    Observable<float> onValueChanged() const { return _changed.asObservable(); }

private:
    float clamp(float value) const;

    float _min = 0.0f;
    float _max = 1.0f;
    float _value = 0.0f;
    Subject<float> _changed;
};

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const Vector2&, const Vector2&) = default;
};

// A scrolled list: a content object that parents the lines, and a position of
// 0..1 on each axis (vertical 1 is the top).
class ScrollView : public Component {
public:
    Vector2 normalizedPosition() const { return _position; }
    void setNormalizedPosition(Vector2 position);
    float verticalNormalizedPosition() const { return _position.y; }
    void setVerticalNormalizedPosition(float y) { setNormalizedPosition({_position.x, y}); }
    float horizontalNormalizedPosition() const { return _position.x; }
    void setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, _position.y}); }
    void scrollToTop() { setVerticalNormalizedPosition(1.0f); }
    Observable<Vector2> onValueChanged() const { return _changed.asObservable(); }

    // The object the lines go under; none until set.
    SceneObject* content() const { return _content.get(); }
    void setContent(SceneObject& content) { _content = Ref<SceneObject>(content); }

private:
    Vector2 _position{0.0f, 1.0f};
    Subject<Vector2> _changed;
    Ref<SceneObject> _content;
};

}  // namespace platform
