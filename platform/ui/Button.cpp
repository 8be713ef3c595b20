#include "platform/ui/Button.hpp"

namespace platform {

Task<void> Button::nextClick(CancellationToken token)
{
    co_await _waiters.next(std::move(token));
}

void Button::onPointerClick()
{
    if (!interactable()) return;
    _onClick.onNext();
    _waiters.fire();
}

Task<void> TapTarget::nextTap(CancellationToken token)
{
    co_await _waiters.next(std::move(token));
}

void TapTarget::onPointerClick()
{
    _onTap.onNext();
    _waiters.fire();
}

}  // namespace platform
