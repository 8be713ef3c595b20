/*
 * Takes a finished game from its result to the user's next choice. Initialize hands over the ads,
 * the viewer controls and the rating noted at the end of the battle; ApplyResult then fills the
 * display and, for online and bot matches, starts a task that fetches the new rating. Choices
 * arrive through IUserResponse and either leave the scene, after LockMenus, or switch between the
 * panel, the replay and the board. The background tasks share one cancellation source, which
 * onDestroy cancels.
 */
#include "game/viewgame/ResultPresenter.hpp"
#include "foundation/SceneNames.hpp"

#include "foundation/ArgumentErrors.hpp"
#include "foundation/PrefsKey.hpp"
#include "foundation/ReviewRequestSettings.hpp"
#include "foundation/net/OstrelApiAccessor.hpp"
#include "game/connection/IGameRoom.hpp"
#include "game/review/ReviewRequest.hpp"
#include "game/savedata/SoloGameRecord.hpp"
#include "game/settings/GameEnvironment.hpp"
#include "game/viewgame/ButtonState.hpp"
#include "game/viewgame/LoadSceneWithAction.hpp"
#include "game/viewgame/ResultViewer.hpp"
#include "game/viewgame/ViewGameUi.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/runtime/SceneManager.hpp"
#include "platform/runtime/SceneObject.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "platform/task/DestroyToken.hpp"
#include "platform/task/OperationCanceledException.hpp"

#include <algorithm>

namespace Result {

using GameMode = Settings::GameSettings::GameMode;

// Has to run before ApplyResult, which takes its token from this source and uses the review
// counter without a null check.
void ResultPresenter::onCreate()
{
    _cancellation = platform::CancellationSource::createLinked({platform::cancellationTokenOnDestroy(*this)});
    _toReviewCounter = std::make_unique<AppReview::ToReviewCounter>(PrefsKey::ToReviewPlayCountKey,
                                                                    ReviewRequestSettings::AskReviewPlayCount);
}

void ResultPresenter::Initialize(std::shared_ptr<MobileAdsSupport::IAdsHelper> adsHelper,
                                 ViewGame::UI::HudControl* hudControl, ViewGame::UI::IIndexControl* indexControl,
                                 float beforeRateWhenBattleFinished, bool isForceFinished)
{
    _adsHelper = std::move(adsHelper);
    _hudControl = hudControl;
    _indexControl = indexControl;
    _beforeRateWhenBattleFinished = beforeRateWhenBattleFinished;
    _validate = ValidateAnalytics::ResultValidate(isForceFinished);
    _initialized = true;
}

void ResultPresenter::ApplyResult(GameMode gameMode, const PlayRecord::MatchRecorder& recorder, int level,
                                  bool unlockedNext)
{
    _applied = true;
    _mode = gameMode;
    // Without settings both ratings keep their default of -1, the value RateView treats as
    // unknown.
    if (Settings::GameSettings::HasInstance()) {
        const auto settings = Settings::GameSettings::Instance();
        _beforeRate = settings->BeforeRate();
        _otherBeforeRate = settings->OtherBeforeRate();
    }
    switch (gameMode) {
    case GameMode::Single:
        if (_views.resultViewer != nullptr)
            _views.resultViewer->SingleOutputData(gameMode, recorder, level, unlockedNext);
        break;
    case GameMode::Multi:
    case GameMode::BotMatch:
        // The outcome shows at once; the rating waits for the server.
        if (_views.resultViewer != nullptr) _views.resultViewer->OutputBeforeRate(gameMode, recorder);
        OnlineResult(recorder, _cancellation.token()).forget();
        break;
    default: throw ArgumentError("A game mode outside the three.", "gameMode");
    }
    // The order matters: when an ad is shown, CheckAskReview is not called, so that game is not
    // counted towards the review request and no request follows.
    if (!ShowAds() && CheckAskReview(recorder)) AskReview(_cancellation.token()).forget();
}

bool ResultPresenter::ShowAds()
{
    if (!_adsHelper) return false;
    if (_adsHelper->Show()) return true;
    // An ad that could not be shown is released at once, and the false result lets the review
    // check go ahead.
    _adsHelper->Destroy();
    return false;
}

bool ResultPresenter::CheckAskReview(const PlayRecord::MatchRecorder& recorder)
{
    // Counted before the winner is looked at, so lost games add to the count too, but the request
    // itself is made only after a win.
    const bool due = _toReviewCounter->CountUp();
    return due && recorder.MyColor() == recorder.RecordData().winnerColor();
}

platform::Task<void> ResultPresenter::AskReview(platform::CancellationToken token)
{
    using ReviewType = AppReview::ReviewRequest::ReviewType;
    const ReviewType answer = co_await AppReview::ReviewRequest::Request(token);
    // Ok and Never both switch the counter off, Later starts the count again, and None leaves it
    // as it is.
    switch (answer) {
    case ReviewType::Ok:
    case ReviewType::Never: _toReviewCounter->SetEnable(false); break;
    case ReviewType::Later: _toReviewCounter->ResetCount(); break;
    case ReviewType::None: break;
    default: throw ArgumentError("An answer outside the review answers.", "answer");
    }
}

// Gives -1 when there is no accessor, when the request does not succeed or brings no data, and
// when the profile cannot be read. Being static, it touches no panel state while it waits.
platform::Task<float> ResultPresenter::FetchRateAfter(platform::CancellationToken token)
{
    const auto accessor = Network::Api::OstrelApiAccessor::Accessor();
    if (!accessor) co_return -1.0f;
    const std::string uuid = platform::PhoneStorage::current().preferences().getString(PrefsKey::UuidKey, "");
    const auto response = co_await accessor->UserApiAccess()->GetUserData(uuid, std::nullopt, token);
    if (!response.IsSucceed() || !response.receiveData()->data) co_return -1.0f;
    // A profile whose numbers do not convert only leaves the rating after unknown.
    try {
        co_return response.receiveData()->data->GetProfile().Rate();
    } catch (const platform::OperationCanceledException&) {
        // Cancellation is passed on, not turned into an unknown rating, so OnlineResult does not
        // go on to the viewer.
        throw;
    } catch (const std::exception& error) {
        platform::AppContext::current().log().warning(std::string("The rating after the result could not be read: ") +
                                                      error.what());
        co_return -1.0f;
    }
}

// The recorder is taken by value because this coroutine outlives the ApplyResult call, whose
// reference may be gone when the rating arrives.
platform::Task<void> ResultPresenter::OnlineResult(PlayRecord::MatchRecorder recorder,
                                                   platform::CancellationToken token)
{
    const float afterRate = co_await FetchRateAfter(token);
    if (_views.resultViewer != nullptr)
        _views.resultViewer->MultiOutputData(_mode.value_or(GameMode::Multi), recorder, _beforeRate, afterRate);
    _validate.ValidateRate(recorder, _beforeRate, _otherBeforeRate, _beforeRateWhenBattleFinished, afterRate);
    _validate.ValidateRecord(recorder);
}

void ResultPresenter::onStart()
{
    if (auto* receiver = getComponent<ResultUserResponseReceiver>()) receiver->SetResponseProcessor(this);
    // A click on the guard ends the board view that ShowBoard began. The subscription is tied to
    // this component because the handler captures it.
    if (_views.inputGuard != nullptr)
        _views.inputGuard->OnClick()
            .subscribe([this](const platform::Unit&) { SetShowBoardState(false); })
            .addTo(*this);
}

void ResultPresenter::onDestroy()
{
    _cancellation.cancel();
    if (_adsHelper) _adsHelper->Destroy();
}

void ResultPresenter::Activate()
{
    if (_adsHelper) _adsHelper->Show();
    // Activated before the loop, because ButtonActivator::SetInteractable ignores calls while its
    // object is inactive.
    sceneObject().setActive(true);
    for (auto* activator : getComponentsInChildren<ButtonState::ButtonActivator>(true))
        activator->SetInteractable(!_leaving);
}

void ResultPresenter::DeActivate()
{
    if (_adsHelper) _adsHelper->Destroy();
    sceneObject().setActive(false);
}

void ResultPresenter::LockMenus()
{
    // Nothing in this class clears the flag, so it holds for the rest of the panel's life.
    _leaving = true;
    for (auto* activator : getComponentsInChildren<ButtonState::ButtonActivator>(true))
        activator->SetInteractable(false);
}

void ResultPresenter::DisconnectRoom()
{
    auto& context = platform::AppContext::current();
    // Leaves a room only if one exists and is still connected, so callers need not know whether
    // the game was online.
    if (const auto room = GameMain::Connection::CurrentGameRoom(context); room && room->IsConnected())
        room->Disconnect();
}

void ResultPresenter::LoadScene(const char* name)
{
    // Locked before the load is requested, so the menus are told first.
    LockMenus();
    context().scenes().loadScene(name);
}

void ResultPresenter::GoHome()
{
    DisconnectRoom();
    LoadScene(SceneNames::Top);
}

void ResultPresenter::GoLevelSelect()
{
    LoadScene(SceneNames::LevelSelect);
}

void ResultPresenter::ReMatch()
{
    // Before ApplyResult has set a mode, a rematch counts as practice. Practice restarts with the
    // settings as they stand; the two match modes leave the room and go back to matching.
    switch (_mode.value_or(GameMode::Single)) {
    case GameMode::Single:
        LockMenus();
        ToGameMain();
        return;
    case GameMode::Multi:
    case GameMode::BotMatch:
        DisconnectRoom();
        LoadScene(SceneNames::Matching);
        return;
    }
    throw ArgumentError("A game mode outside the three.", "gameMode");
}

void ResultPresenter::ToGameMain()
{
    ViewGame::LoadPracticeGame();
}

void ResultPresenter::RecordPlay()
{
    DisconnectRoom();
    // The replay is moved to its first position before the panel above it is hidden; Activate
    // brings the panel back.
    if (_indexControl != nullptr) _indexControl->Jump(ViewGame::UI::BeginLogIndex::First);
    DeActivate();
}

// The level below LastLevel gives LastLevel, and LastLevel gives itself, so the result never
// passes it unless the input already did.
int ResultPresenter::NextLevelOf(int level)
{
    return level < SaveData::SoloGameRecord::LastLevel ? level + 1 : level;
}

void ResultPresenter::GoNextLevel()
{
    if (!Settings::GameSettings::HasInstance()) return;
    const auto settings = Settings::GameSettings::Instance();
    const int next = NextLevelOf(settings->AiParam().level());
    const auto& table = SetUpApp::GameEnvironment::instance()->ResourcesPack().AiLevelDatabase().AiParameters();
    // Must come before the clamp: an empty table would give it an upper bound of -1, below its
    // lower bound of 0, which std::clamp does not allow.
    if (table.empty()) return;
    // Levels count from 1 and the table from 0, so level 5 reads entry 4. The clamp picks the last
    // entry when the table is shorter than the level asked for.
    const auto& parameters =
        table[static_cast<std::size_t>(std::clamp(next - 1, 0, static_cast<int>(table.size()) - 1))];
    // The new settings must be in place before ToGameMain, since the practice game is started from
    // them.
    Settings::GameSettings::Create(GameMode::Single, "", "AI:Level" + std::to_string(next), settings->MyColor(),
                                   parameters, -1, -1);
    LockMenus();
    ToGameMain();
}

void ResultPresenter::ShowBoard()
{
    SetShowBoardState(true);
    if (_indexControl != nullptr) _indexControl->Jump(ViewGame::UI::BeginLogIndex::Last);
}

// The result and the HUD are shown exactly when the board view is off, and the ads follow them:
// released for the board, shown again on return.
void ResultPresenter::SetShowBoardState(bool isShow)
{
    if (_views.resultViewer != nullptr) _views.resultViewer->sceneObject().setActive(!isShow);
    if (_hudControl != nullptr) _hudControl->SetActive(!isShow);
    if (_adsHelper) {
        if (isShow) {
            _adsHelper->Destroy();
        } else {
            _adsHelper->Show();
        }
    }
    // Sent last, so subscribers hear of the switch after the panes and ads have changed.
    _switchPaneSubject.onNext(isShow);
}

}  // namespace Result
