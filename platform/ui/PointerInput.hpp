#pragma once
// One phone's pointer and keyboard, the same for the window and for tests.
// Points are canvas pixels (the window maps its own with windowToCanvas).
// A hit is the last object in draw order under the point that has a raycast
// target graphic or a control, is active, lies inside every RectMask above
// it, and is not behind an active ModalLayer. A click is a press and a
// release on the same click handler (the nearest one on the hit object or
// its parents); a press that moves more than 24 px inside a scroll view drags
// the view instead and clicks nothing. Keys go to the focused input field,
// which a click on it gives the focus to. Every handler runs with the phone
// current; an exception from game code goes to the phone's log.

#include "platform/reactive/Subject.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/ui/Geometry.hpp"

#include <string_view>

namespace platform {

class AppContext;
class Component;
class InputField;
class SceneObject;
class ScrollView;
class Button;

class PointerInput {
public:
    explicit PointerInput(AppContext& context) : _context(&context) {}
    PointerInput(const PointerInput&) = delete;
    PointerInput& operator=(const PointerInput&) = delete;

    // The phone's pointer input, made on first use.
    static PointerInput& of(AppContext& context);

    static constexpr float kDragThreshold = 24.0f;
    // Canvas pixels a wheel notch scrolls.
    static constexpr float kWheelStep = 120.0f;

    void pointerDown(Vector2 canvas);
    void pointerMove(Vector2 canvas);
    // True when the release made a click.
    bool pointerUp(Vector2 canvas);
    // notches > 0 scrolls toward the top (the wheel turned away from the user).
    void wheel(Vector2 canvas, float notches);

    // The object a press at the point would land on; nullptr for none.
    SceneObject* hitTest(Vector2 canvas);

    // Typed (committed) text, through the field's limit and validator.
    void textInput(std::string_view utf8);
    // The IME's text not yet committed, shown after the caret; empty ends it.
    void composition(std::string_view utf8);
    void backspace();
    // Enter: the field ends its edit and loses the focus.
    void submit();
    // The phone's back key (Escape in the window).
    void backKey();
    Observable<Unit> onBackKey() const { return _back.asObservable(); }

    InputField* focused() const;
    // Gives the keys to the field (nullptr: to none); the field that had them ends its edit.
    void focus(InputField* field);
    bool dragging() const { return _dragging; }

private:
    template <class F>
    void run(F&& action);
    void release();

    AppContext* _context;
    Ref<Component> _pressOwner;
    Ref<Button> _pressedButton;
    Ref<ScrollView> _pressScroll;
    Ref<InputField> _pressField;
    Ref<InputField> _focused;
    Vector2 _downAt;
    Vector2 _lastAt;
    bool _down = false;
    bool _dragging = false;
    Subject<Unit> _back;
};

}  // namespace platform
