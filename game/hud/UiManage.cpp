/*
 * Connects the two player panels to a running game, all of it in one pass at start. The scene
 * builder hands over the pointers first; matchmaking data and the avatar switch must also be set
 * before that pass, because it reads them once. The clocks and disc counts then update their views
 * without further calls here, and names, colours, avatars and ratings are written a single time.
 * The end of the game is the last event handled: it locks the pause buttons and hides the turn
 * marks.
 */
#include "game/hud/UiManage.hpp"

#include "foundation/ArgumentErrors.hpp"
#include "foundation/BotSettings.hpp"
#include "foundation/DefineValues.hpp"
#include "foundation/GridStateHelper.hpp"
#include "foundation/PrefsKey.hpp"
#include "game/board/BoardProcess.hpp"
#include "game/core/GameSingleton.hpp"
#include "game/flow/GameFlow.hpp"
#include "game/hud/PlayerStateView.hpp"
#include "game/hud/TurnUiViewer.hpp"
#include "game/settings/GameSettings.hpp"
#include "platform/runtime/SceneObject.hpp"
#include "platform/storage/PhoneStorage.hpp"

#include <cmath>

namespace GameMain::UI {

namespace {

constexpr const char* UnknownRate = "----";

// Picks the count stream by disc colour, so the caller can ask by player side. None and Undefined
// have no stream and raise the error.
platform::Observable<int> CountOf(GameProcess::BoardProcess& board, GridState color)
{
    if (color == GridState::Black) return board.OnBlackCountChanged();
    if (color == GridState::White) return board.OnWhiteCountChanged();
    throw ArgumentOutOfRangeError("color", static_cast<std::int64_t>(color));
}

// NaN, infinities and negative values give the placeholder; the rest is rounded to the nearest
// whole number, halves away from zero, so 1499.5 shows as 1500.
std::string RateText(float rate)
{
    if (!std::isfinite(rate) || rate < 0.0f) return UnknownRate;
    return std::to_string(static_cast<long>(std::lround(rate)));
}

}  // namespace

void UiManage::SetSceneData(GameSingleton* root, TurnUiViewer* turnUiViewer,
                            PlayerStateView::PlayerStateViewer* myState, PlayerStateView::PlayerStateViewer* otherState,
                            platform::SceneObject* pauseButtonsHost)
{
    _root = root;
    _turnUiViewer = turnUiViewer;
    _myStateViewer = myState;
    _otherStateViewer = otherState;
    _pauseButtonsHost = pauseButtonsHost;
}

// Call it before onStart: the cleared flag is what keeps onStart from showing the avatars again.
void UiManage::DisableAvatar()
{
    if (_myStateViewer != nullptr) _myStateViewer->DisableAvatar();
    if (_otherStateViewer != nullptr) _otherStateViewer->DisableAvatar();
    _isVisualizeAvatar = false;
}

void UiManage::onStart()
{
    // Without a root nothing is set up. With one, both state viewers and the turn viewer must be
    // set as well, since they are used below without a check.
    if (_root == nullptr) return;
    if (_pauseButtonsHost != nullptr)
        _pauseButtons = _pauseButtonsHost->getComponentsInChildren<platform::Button>(true);

    GameProcess::GameFlow& flow = _root->GameFlow();
    flow.TimeKeeper().myTimeUpdate(&_myStateViewer->GetTimeViewer());
    flow.TimeKeeper().otherTimeUpdate(&_otherStateViewer->GetTimeViewer());

    const auto& sides = _root->GetGridSideConverter();
    GameProcess::BoardProcess& board = _root->BoardProcess();
    auto* myCount = &_myStateViewer->GetStoneCountViewer();
    auto* otherCount = &_otherStateViewer->GetStoneCountViewer();
    // The player's side is turned into a colour first, so the same code serves a user playing
    // Black or White. addTo ties the subscription to this component.
    CountOf(board, sides.GetGridState(DefineValues::PlayerSide::Me))
        .subscribe([myCount](const int& count) { myCount->ValueUpdate(count); })
        .addTo(*this);
    CountOf(board, sides.GetGridState(DefineValues::PlayerSide::Other))
        .subscribe([otherCount](const int& count) { otherCount->ValueUpdate(count); })
        .addTo(*this);

    const auto settings = Settings::GameSettings::Instance();
    auto& prefs = platform::PhoneStorage::current().preferences();
    _myStateViewer->GetNameViewer().ValueUpdate(prefs.getString(PrefsKey::NameKey, ""));
    // An injected opponent with an empty name counts as no name, and the settings' name is shown
    // instead.
    const bool injectedName = _otherData && !_otherData->Name().empty();
    _otherStateViewer->GetNameViewer().ValueUpdate(injectedName ? _otherData->Name() : settings->OtherName());

    _myStateViewer->GetMyColorViewer().ValueUpdate(settings->MyColor());
    _otherStateViewer->GetMyColorViewer().ValueUpdate(GridStateHelper::GetFlipState(settings->MyColor()));

    if (_isVisualizeAvatar) {
        _myStateViewer->ShowAvatar(prefs.getInt(PrefsKey::AvatarIdKey, -1));
        const auto& profile = _otherData ? _otherData->UserProfile() : nullptr;
        _otherStateViewer->ShowAvatar(profile ? profile->AvatarId() : -1);
    }

    _myStateViewer->ShowRate(RateText(settings->BeforeRate()));
    const auto& otherProfile = _otherData ? _otherData->UserProfile() : nullptr;
    // The bot's rating is a placeholder: never shown, as on the matching card.
    if (settings->OtherUuid() == BotSettings::Uuid) {
        _otherStateViewer->ShowRate(UnknownRate);
    } else {
        // The injected profile's rating wins over the one in the settings.
        _otherStateViewer->ShowRate(otherProfile ? RateText(otherProfile->Rate())
                                                 : RateText(settings->OtherBeforeRate()));
    }

    // This compares the colours once, for the opening position; it is no subscription, so later
    // turns need their own ChangeTurn call.
    _turnUiViewer->ChangeTurn(flow.TurnColor() == flow.MyColor());

    flow.OnGameFinished()
        .subscribe([this](const platform::Unit&) {
            for (platform::Button* button : _pauseButtons) button->setInteractable(false);
            _turnUiViewer->Disable();
        })
        .addTo(*this);
}

}  // namespace GameMain::UI
