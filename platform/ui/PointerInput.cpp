/*
 * Turns pointer, wheel and key events into calls on the widgets. A press remembers the click
 * owner, scroll view and input field under it; movement may turn it into a drag, and the release
 * either ends that drag or clicks, after which release() clears the state. Hit testing lays the
 * tree out first, then searches the draw order from the end. Keys go to the one focused field.
 * Calls into widgets that may reach subscribers or handlers mostly go through run, which reports
 * what they throw.
 */
#include "platform/ui/PointerInput.hpp"

#include "platform/runtime/AppContext.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/DrawList.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiParts.hpp"
#include "platform/ui/ValueControls.hpp"

#include <cmath>
#include <limits>
#include <vector>

namespace platform {

namespace {

// One candidate for a hit, listed in draw order. The clip is kept apart from rect because it comes
// from the masks above the object.
struct Entry {
    SceneObject* object;  // nullptr: a modal barrier
    Rect rect;
    Rect clip;
};

void collect(SceneObject& object, const RectSpace& parent, const Rect& clip, std::vector<Entry>& out)
{
    if (!object.activeSelf()) return;
    const UiParts parts = UiParts::of(object);
    const RectSpace space = parent.child(parts.rect);
    const Rect rect = space.rect();
    // Pushed before the object's own entry and its children, so the backward search tries those
    // first and meets the barrier only when none of them was hit.
    if (parts.modal) out.push_back({nullptr, rect, clip});
    if (parts.hitTarget) out.push_back({&object, rect, clip});
    // A mask narrows its children, not the object that carries it.
    const Rect inner = parts.masked ? clip.intersect(rect) : clip;
    for (std::size_t i = 0; i < object.childCount(); ++i) collect(object.child(i), space, inner, out);
}

// Climbs from the hit object to the nearest enabled click handler, so a tap on a label inside a
// button reaches the button. A control that is not interactable is still returned: it takes the
// tap, and nothing behind it is tried.
Component* clickOwner(SceneObject* object)
{
    for (SceneObject* o = object; o != nullptr; o = o->parent())
        for (const auto& component : o->components())
            if (dynamic_cast<PointerClickHandler*>(component.get()) != nullptr && component->alive() &&
                component->isActiveAndEnabled())
                return component.get();
    return nullptr;
}

template <class T>
T* nearest(SceneObject* object)
{
    for (SceneObject* o = object; o != nullptr; o = o->parent())
        if (auto* hit = o->getComponent<T>(); hit != nullptr && hit->isActiveAndEnabled()) return hit;
    return nullptr;
}

}  // namespace

// One instance for each context, created on first use.
PointerInput& PointerInput::of(AppContext& context)
{
    if (auto* input = context.slots().find<PointerInput>()) return *input;
    return context.slots().emplace<PointerInput>(context);
}

// Catches whatever the action throws, so the caller carries on; pointerUp still gets to release()
// after a failing click handler.
template <class F>
void PointerInput::run(F&& action)
{
    AppContext::Scope scope(*_context);
    try {
        action();
    } catch (...) {
        _context->reportUnhandled("UI input", std::current_exception());
    }
}

SceneObject* PointerInput::hitTest(Vector2 canvas)
{
    layoutTree(*_context);
    // A quarter of the largest float keeps x + w, and the width of 2 * big, finite. The roots thus
    // start without a clip.
    constexpr float big = std::numeric_limits<float>::max() / 4;
    const Rect everywhere{-big, -big, 2 * big, 2 * big};
    std::vector<Entry> entries;
    for (SceneObject* root : drawRoots(*_context)) collect(*root, RectSpace::canvas(), everywhere, entries);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        // A barrier passes this test wherever the point is, so it blocks even outside its own
        // rect.
        if (!it->rect.contains(canvas) && it->object != nullptr) continue;
        if (it->object == nullptr) {
            // Whatever is drawn before a modal layer is out of reach.
            return nullptr;
        }
        // A point inside the rect but clipped away goes on to whatever was drawn earlier.
        if (it->clip.contains(canvas)) return it->object;
    }
    return nullptr;
}

void PointerInput::pointerDown(Vector2 canvas)
{
    // A second press without a release in between drops the first one without a click.
    release();
    SceneObject* hit = hitTest(canvas);
    _down = true;
    _downAt = _lastAt = canvas;
    _pressOwner = Ref<Component>(clickOwner(hit));
    _pressScroll = Ref<ScrollView>(nearest<ScrollView>(hit));
    _pressField = Ref<InputField>(nearest<InputField>(hit));
    if (auto* button = dynamic_cast<Button*>(_pressOwner.get()); button != nullptr && button->interactable()) {
        button->setPressed(true);
        _pressedButton = Ref<Button>(button);
    }
}

void PointerInput::pointerMove(Vector2 canvas)
{
    if (!_down) return;
    const Vector2 delta{canvas.x - _lastAt.x, canvas.y - _lastAt.y};
    _lastAt = canvas;
    ScrollView* view = _pressScroll.get();
    if (view == nullptr) return;
    if (!_dragging) {
        const float dx = canvas.x - _downAt.x;
        const float dy = canvas.y - _downAt.y;
        // Small movements up to the threshold still count as a tap. Without a scroll view under
        // the press no drag begins, however far the pointer goes.
        if (std::hypot(dx, dy) <= kDragThreshold) return;
        // A drag, not a press: the button lets go and the view follows from the start.
        _dragging = true;
        // The first drag call passes the whole way from _downAt and later ones only the step since
        // _lastAt, so the distance covered before the threshold is not lost.
        if (Button* button = _pressedButton.get()) button->setPressed(false);
        _pressedButton.reset();
        _pressOwner.reset();
        run([view, dx, dy] {
            view->beginDrag();
            view->drag({dx, dy});
        });
        return;
    }
    run([view, delta] { view->drag(delta); });
}

bool PointerInput::pointerUp(Vector2 canvas)
{
    if (!_down) return false;
    // Applies the final position first, which can itself turn the press into a drag and so rule
    // out a click.
    pointerMove(canvas);
    bool clicked = false;
    if (_dragging) {
        if (ScrollView* view = _pressScroll.get()) run([view] { view->endDrag(); });
    } else {
        // Tested again at the release point: a click needs the same owner at both ends, so sliding
        // off a button cancels it.
        SceneObject* hit = hitTest(canvas);
        Component* owner = clickOwner(hit);
        InputField* field = nearest<InputField>(hit);
        // A field takes the focus only when press and release are both on it; otherwise
        // focus(nullptr) ends the current edit before the click handler runs.
        const bool onField = field != nullptr && field == _pressField.get() && field->interactable();
        // A tap anywhere else ends the edit first, as the field loses the focus on the press.
        focus(onField ? field : nullptr);
        clicked = onField;
        if (owner != nullptr && owner == _pressOwner.get()) {
            auto* handler = dynamic_cast<PointerClickHandler*>(owner);
            auto* control = dynamic_cast<Selectable*>(owner);
            // A click handler that is not a Selectable has no interactable state and is called
            // regardless.
            if (control == nullptr || control->interactable()) {
                clicked = true;
                run([handler] { handler->onPointerClick(); });
            }
        }
    }
    release();
    return clicked;
}

void PointerInput::release()
{
    if (Button* button = _pressedButton.get()) button->setPressed(false);
    _pressedButton.reset();
    _pressOwner.reset();
    _pressScroll.reset();
    _pressField.reset();
    _down = false;
    _dragging = false;
}

void PointerInput::wheel(Vector2 canvas, float notches)
{
    ScrollView* view = nearest<ScrollView>(hitTest(canvas));
    if (view == nullptr || !std::isfinite(notches)) return;
    run([view, notches] { view->scrollBy({0.0f, notches * kWheelStep}); });
}

void PointerInput::focus(InputField* field)
{
    InputField* old = _focused.get();
    if (old == field) return;
    // Stored before the calls below: activate() may call back into focus(), which then finds this
    // field in place and returns.
    _focused = Ref<InputField>(field);
    if (old != nullptr) run([old] { old->deactivate(); });
    if (field != nullptr && !field->isFocused()) run([field] { field->activate(); });
}

InputField* PointerInput::focused() const
{
    InputField* field = _focused.get();
    // A field that was disabled or has left its edit by itself gets no keys, even while it is
    // still stored here.
    return field != nullptr && field->isFocused() && field->isActiveAndEnabled() ? field : nullptr;
}

void PointerInput::textInput(std::string_view utf8)
{
    if (InputField* field = focused())
        run([field, utf8] {
            // The committed text takes the place of the composition, which would otherwise still
            // be shown after it.
            field->setComposition({});
            field->type(utf8);
        });
}

void PointerInput::composition(std::string_view utf8)
{
    if (InputField* field = focused()) run([field, utf8] { field->setComposition(utf8); });
}

void PointerInput::backspace()
{
    if (InputField* field = focused()) run([field] { field->backspace(); });
}

void PointerInput::submit()
{
    // Moving the focus to nothing deactivates the field, and that raises its end-of-edit stream.
    if (focused() != nullptr) focus(nullptr);
}

void PointerInput::backKey()
{
    run([this] { _back.onNext(); });
}

}  // namespace platform
