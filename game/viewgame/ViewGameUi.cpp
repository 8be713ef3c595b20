/*
 * Connects the replay's widgets to its index and disc counts. Button clicks become calls on
 * IIndexControl, and the resulting index comes back through IIndexObservable as the counter text,
 * so no position is kept here. SetViews has to run before SetUp, which skips whichever viewer or
 * button is still null.
 */
#include "game/viewgame/ViewGameUi.hpp"

#include "foundation/ArgumentErrors.hpp"
#include "game/hud/PlayerStateView.hpp"
#include "platform/runtime/SceneObject.hpp"

namespace ViewGame::UI {

namespace {

template <class F>
void OnClick(platform::Button* button, platform::Component& owner, F action)
{
    // A null button is skipped; addTo ties the subscription to the owner component.
    if (button != nullptr) button->onClick().subscribe([action](const platform::Unit&) { action(); }).addTo(owner);
}

}  // namespace

void ViewControlButtons::Inject(IIndexControl& indexControl, IIndexObservable& indexObservable)
{
    IIndexControl* control = &indexControl;
    OnClick(_buttons.prev, *this, [control] { control->Move(-1); });
    OnClick(_buttons.next, *this, [control] { control->Move(1); });
    OnClick(_buttons.begin, *this, [control] { control->Jump(-1); });
    // LastTarget is the largest int and relies on the holder's clamp: with 60 moves it lands on
    // index 59.
    OnClick(_buttons.last, *this, [control] { control->Jump(LastTarget); });
    if (_buttons.totalViewer != nullptr)
        _buttons.totalViewer->setText("手目 / " + std::to_string(indexObservable.logCount()));
    platform::Text* turnViewer = _buttons.turnViewer;
    indexObservable.OnViewIndexChanged()
        .subscribe([turnViewer](const int& index) {
            // The index is zero-based with -1 for the start, so the text runs from "0" up to the
            // move total.
            if (turnViewer != nullptr) turnViewer->setText(std::to_string(index + 1));
        })
        .addTo(*this);
}

void ViewGameUiInject::SetViews(GameMain::UI::PlayerStateView::PlayerStateViewer& leftViewer,
                                GameMain::UI::PlayerStateView::PlayerStateViewer& rightViewer,
                                platform::Button& returnButton)
{
    _leftViewer = &leftViewer;
    _rightViewer = &rightViewer;
    _returnButton = &returnButton;
}

void ViewGameUiInject::SetUpBanner(GameMain::UI::PlayerStateView::PlayerStateViewer& viewer,
                                   const BattleBannerInfo& info,
                                   const Board::IStoneCountObservable& stoneCountObservable)
{
    viewer.GetNameViewer().ValueUpdate(info.Name);
    viewer.GetMyColorViewer().ValueUpdate(info.Color);
    auto* count = &viewer.GetStoneCountViewer();
    const auto follow = [count](const int& value) { count->ValueUpdate(value); };
    // White and Black have a count to follow; None and Undefined keep the name and colour set
    // above without one. A value outside the four falls through to the throw, after both were
    // already set.
    switch (info.Color) {
    case GridState::White: stoneCountObservable.OnWhiteUpdated().subscribe(follow).addTo(*count); return;
    case GridState::Black: stoneCountObservable.OnBlackUpdated().subscribe(follow).addTo(*count); return;
    case GridState::None:
    case GridState::Undefined: return;
    }
    throw ArgumentOutOfRangeError("Color", static_cast<std::int64_t>(info.Color));
}

void ViewGameUiInject::SetUp(const BattleBannerInfo& leftInfo, const BattleBannerInfo& rightInfo,
                             const Board::IStoneCountObservable& stoneCountObservable,
                             std::function<void()> onClickReturn)
{
    if (_leftViewer != nullptr) SetUpBanner(*_leftViewer, leftInfo, stoneCountObservable);
    if (_rightViewer != nullptr) SetUpBanner(*_rightViewer, rightInfo, stoneCountObservable);
    // An empty std::function would throw when called on a click, so it is not subscribed.
    if (_returnButton != nullptr && onClickReturn) OnClick(_returnButton, *this, std::move(onClickReturn));
}

}  // namespace ViewGame::UI
