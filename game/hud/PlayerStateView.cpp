/*
 * Turns single game values into what a player's panel shows. Each small view writes to one text or
 * image and skips the drawing while that pointer is null, so a panel may leave parts out.
 * PlayerStateViewer keeps the views together and handles avatar, outline and rating itself.
 */
#include "game/hud/PlayerStateView.hpp"

#include "foundation/ArgumentErrors.hpp"
#include "platform/runtime/SceneObject.hpp"
#include "platform/ui/Theme.hpp"

#include <cstdio>

namespace GameMain::UI::PlayerStateView {

// 125 gives "2:05", 300 gives "5:00" and -3 gives "0:00". There is no hour part: 3600 gives
// "60:00".
std::string TimeViewer::Format(int seconds)
{
    if (seconds < 0) seconds = 0;
    // Room for two digits and the terminator; the clamp above keeps the remainder within 0 to 59,
    // so no minus sign can appear.
    char twoDigits[4];
    std::snprintf(twoDigits, sizeof twoDigits, "%02d", seconds % 60);
    return std::to_string(seconds / 60) + TimeSplitter + twoDigits;
}

void TimeViewer::ValueUpdate(int seconds)
{
    if (_timeView == nullptr) return;
    _timeView->setText(Format(seconds));
    // Set on each update, so the colour also returns to normal when the time goes up again: 29 is
    // drawn as low, 30 is not.
    _timeView->setColor(seconds < LowTimeSeconds ? platform::theme::clock_low : platform::theme::text_on_dark);
}

void StoneCountViewer::ValueUpdate(int count)
{
    if (_stoneCountView != nullptr) _stoneCountView->setText(std::to_string(count) + TailStr);
}

void NameViewer::ValueUpdate(std::string name)
{
    if (_nameView != nullptr) _nameView->setText(std::move(name));
}

void MyColorViewer::SetView(platform::Image* myColorView, platform::Sprite blackSprite, platform::Sprite whiteSprite)
{
    _myColorView = myColorView;
    _blackSprite = std::move(blackSprite);
    _whiteSprite = std::move(whiteSprite);
}

void MyColorViewer::ValueUpdate(GridState value)
{
    switch (value) {
    case GridState::White:
        if (_myColorView != nullptr) _myColorView->setSprite(_whiteSprite);
        return;
    case GridState::Black:
        if (_myColorView != nullptr) _myColorView->setSprite(_blackSprite);
        return;
    case GridState::None:
    case GridState::Undefined: return;
    }
    // There is no default case, so a number outside the enumeration falls through to here and
    // throws, even when no image is set.
    throw ArgumentOutOfRangeError("value", static_cast<std::int64_t>(value));
}

void PlayerStateViewer::ShowAvatar(int avatarId)
{
    if (_views.avatar != nullptr) _views.avatar->Output(avatarId);
}

void PlayerStateViewer::DisableAvatar()
{
    if (_views.avatar != nullptr) _views.avatar->sceneObject().setActive(false);
}

void PlayerStateViewer::ShowTurn(bool toMove)
{
    if (_views.turnOutline != nullptr) _views.turnOutline->setActive(toMove);
}

void PlayerStateViewer::ShowRate(const std::string& text)
{
    if (_views.rate != nullptr) _views.rate->setText(text);
}

}  // namespace GameMain::UI::PlayerStateView
