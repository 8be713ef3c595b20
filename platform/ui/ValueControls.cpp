/*
 * Holds the state changes behind toggle, slider and scroll view. For scrolling, placeContent
 * measures the movable range, scrollBy turns pixels into a share of that range, and
 * setNormalizedPosition clamps, stores and notifies. Drags and the glide in onLateUpdate both go
 * through scrollBy, so they share its limits.
 */
#include "platform/ui/ValueControls.hpp"

#include "platform/runtime/AppContext.hpp"
#include "platform/ui/RectTransform.hpp"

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
    // NaN never equals itself, so it would pass the equality test below and notify on every call.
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
    // Written as a negated <= so that a NaN bound throws as well.
    if (!(min <= max)) throw std::invalid_argument("Slider::setRange: min must not exceed max");
    _min = min;
    _max = max;
    // Goes through the notifying setter: with a value of 0.8, a new range of 0 to 0.5 stores and
    // announces 0.5.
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

SceneObject* ScrollView::viewport() const
{
    if (SceneObject* set = _viewport.get()) return set;
    return &sceneObject();
}

void ScrollView::scrollBy(Vector2 pixels)
{
    Vector2 next = _position;
    // An axis with no range is skipped, which also avoids dividing by zero. Until placeContent has
    // first run, both ranges are 0 and scrolling has no effect.
    if (_horizontal && _rangePx.x > 0.0f) next.x -= pixels.x / _rangePx.x;
    // With a range of 400, a movement of -100 takes y from 1 to 0.75.
    if (_vertical && _rangePx.y > 0.0f) next.y += pixels.y / _rangePx.y;
    setNormalizedPosition(next);
}

void ScrollView::beginDrag()
{
    _dragging = true;
    // Catches a gliding list: the old speed must not carry into the new drag.
    _velocity = {};
    _frameDrag = {};
}

void ScrollView::drag(Vector2 pixels)
{
    if (!_dragging) return;
    _frameDrag.x += pixels.x;
    _frameDrag.y += pixels.y;
    scrollBy(pixels);
}

void ScrollView::endDrag()
{
    _dragging = false;
    // With inertia the speed is left in place for onLateUpdate to glide on.
    if (!_inertia) _velocity = {};
}

void ScrollView::placeContent(const RectSpace& viewportSpace)
{
    SceneObject* content = _content.get();
    if (content == nullptr) return;
    RectTransform& rt = rectOf(*content);
    // Read before the anchors change below; collapsing them to one point would lose any size that
    // came from stretching.
    const Vector2 size = rt.sizeIn(viewportSpace.size);
    const Vector2 range{std::max(0.0f, size.x - viewportSpace.size.x), std::max(0.0f, size.y - viewportSpace.size.y)};
    // Drags arrive in canvas pixels, so scrollBy needs the range scaled, while the offset below
    // stays in the viewport's own units.
    _rangePx = {range.x * viewportSpace.scaleX, range.y * viewportSpace.scaleY};
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.0f, 0.0f};
    rt.sizeDelta = size;
    // Content 1000 high in a viewport of 600 has a range of 400: y = 1 gives offset 0, y = 0.25
    // gives -300.
    rt.anchoredPosition = {-_position.x * range.x, -(1.0f - _position.y) * range.y};
}

void ScrollView::onLateUpdate()
{
    const auto dt = static_cast<float>(context().clock().unscaledDeltaTime());
    if (dt <= 0.0f) return;
    if (_dragging) {
        // The finger's speed, smoothed over the last frames.
        const float blend = std::min(1.0f, dt * 10.0f);
        // At dt = 0.02 the blend is 0.2, a fifth of the way to the new speed. A finger held still
        // adds no drag, so the speed sinks toward 0 before release.
        _velocity.x += (_frameDrag.x / dt - _velocity.x) * blend;
        _velocity.y += (_frameDrag.y / dt - _velocity.y) * blend;
        _frameDrag = {};
        return;
    }
    if (_velocity.x == 0.0f && _velocity.y == 0.0f) return;
    const Vector2 before = _position;
    scrollBy({_velocity.x * dt, _velocity.y * dt});
    // The power makes the slowdown independent of frame rate: a rate of 0.135 keeps about 0.37
    // after half a second, however many frames that took.
    const float keep = std::pow(_deceleration, dt);
    _velocity.x *= keep;
    _velocity.y *= keep;
    // Stops at an end, and once it has all but stopped.
    if (_position.x == before.x || std::abs(_velocity.x) < 1.0f) _velocity.x = 0.0f;
    if (_position.y == before.y || std::abs(_velocity.y) < 1.0f) _velocity.y = 0.0f;
}

}  // namespace platform
