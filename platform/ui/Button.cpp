/*
 * Delivers clicks and taps to stream subscribers first and pending awaits second, and picks the
 * button's current colour.
 */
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

Image* Button::targetGraphic() const
{
    return alive() ? getComponent<Image>() : nullptr;
}

std::optional<Color> Button::lookColor() const
{
    if (!_look) return std::nullopt;
    // Checked before the pressed state, so a button disabled while held down shows its disabled
    // colour.
    if (!interactable()) return _look->disabled;
    return _pressed ? _look->pressed : _look->normal;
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
