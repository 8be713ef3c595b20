#pragma once
// Controls that hold a value: toggle, slider and scroll view. Each notifies its
// stream only when the value really changes, so two controls bound to each
// other settle instead of feeding back forever; the WithoutNotify setters
// never notify.

#include "platform/reactive/Subject.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/runtime/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Geometry.hpp"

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

struct RectSpace;

// A scrolled list: a content object that parents the lines, and a position of
// 0..1 on each axis (vertical 1 is the top). The content sits in a viewport
// (the view's own object unless set; give it a RectMask to clip), and is
// placed from the position by layoutTree. A drag moves it with the finger, a
// released drag glides on and slows down (inertia, frame by frame), and the
// position always stays within 0..1.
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
    SceneObject* viewport() const;
    void setViewport(SceneObject& viewport) { _viewport = Ref<SceneObject>(viewport); }

    bool vertical() const { return _vertical; }
    void setVertical(bool on) { _vertical = on; }
    bool horizontal() const { return _horizontal; }
    void setHorizontal(bool on) { _horizontal = on; }
    bool inertia() const { return _inertia; }
    void setInertia(bool on) { _inertia = on; }
    // The share of the speed kept after one second of gliding.
    float decelerationRate() const { return _deceleration; }
    void setDecelerationRate(float rate) { _deceleration = rate; }

    // Moves the content by canvas pixels (y > 0: down, toward the top of the list).
    void scrollBy(Vector2 pixels);
    void beginDrag();
    void drag(Vector2 pixels);
    void endDrag();
    bool isDragging() const { return _dragging; }
    // Canvas pixels per second.
    Vector2 velocity() const { return _velocity; }
    // How far the content can move, in canvas pixels (0 when it fits).
    Vector2 scrollRange() const { return _rangePx; }

    // Places the content in the viewport (layoutTree).
    void placeContent(const RectSpace& viewportSpace);

protected:
    void onLateUpdate() override;

private:
    Vector2 _position{0.0f, 1.0f};
    Subject<Vector2> _changed;
    Ref<SceneObject> _content;
    Ref<SceneObject> _viewport;
    bool _vertical = true;
    bool _horizontal = false;
    bool _inertia = true;
    float _deceleration = 0.135f;
    bool _dragging = false;
    Vector2 _frameDrag;
    Vector2 _velocity;
    Vector2 _rangePx;
};

}  // namespace platform
