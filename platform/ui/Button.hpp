#pragma once
// Buttons and tap targets. A press raises the click stream, then ends every
// await of the next click. A button that is not interactable ignores presses.
// The awaits are owned by the widget: once it is destroyed they end with a
// cancellation.

#include "platform/reactive/Subject.hpp"
#include "platform/task/Task.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Graphic.hpp"

#include <optional>

namespace platform {

// The colours a button gives its target image: normal, held down, and not
// interactable.
struct ButtonLook {
    Color normal;
    Color pressed;
    Color disabled;
};

class Button : public Selectable, public PointerClickHandler {
public:
    Observable<Unit> onClick() const { return _onClick.asObservable(); }
    // Ends on the next click, or with the token.
    Task<void> nextClick(CancellationToken token = {});

    // A press as the user makes it (ignored when not interactable).
    void onPointerClick() override;

    // Without a look the target keeps its own colour.
    const std::optional<ButtonLook>& look() const { return _look; }
    void setLook(ButtonLook look) { _look = look; }
    // The image the look colours: the Image on the same object.
    Image* targetGraphic() const;
    // The colour the target shows now, when there is a look.
    std::optional<Color> lookColor() const;

    // True while a pointer is held down on it (set by the pointer input).
    bool pressed() const { return _pressed; }
    void setPressed(bool pressed) { _pressed = pressed; }

private:
    Subject<Unit> _onClick;
    NextEventWaiters _waiters;
    std::optional<ButtonLook> _look;
    bool _pressed = false;
};

// Any graphic made tappable: a tap stream and an await of the next tap.
class TapTarget : public Component, public PointerClickHandler {
public:
    Observable<Unit> onTap() const { return _onTap.asObservable(); }
    Task<void> nextTap(CancellationToken token = {});

    void onPointerClick() override;

private:
    Subject<Unit> _onTap;
    NextEventWaiters _waiters;
};

}  // namespace platform
