#pragma once
// Buttons and tap targets. A press raises the click stream, then ends every
// await of the next click. A button that is not interactable ignores presses.
// The awaits are owned by the widget: once it is destroyed they end with a
// cancellation.

#include "platform/reactive/Subject.hpp"
#include "platform/task/Task.hpp"
#include "platform/ui/Controls.hpp"

namespace platform {

class Button : public Selectable, public PointerClickHandler {
public:
    Observable<Unit> onClick() const { return _onClick.asObservable(); }
    // Ends on the next click, or with the token.
    Task<void> nextClick(CancellationToken token = {});

    // A press as the user makes it (ignored when not interactable).
    void onPointerClick() override;

private:
    Subject<Unit> _onClick;
    NextEventWaiters _waiters;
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
