#pragma once
// The matching screen's controller: fetches the user's profile, connects to
// the room service, joins a waiting room or makes one, and once the room is
// full checks that both phones answer, shows the opponent, counts down and
// starts the game. With bot matches on, a search that finds nobody in time
// gives way to a bot. One per phone: a second copy destroys itself.
//
// Every hand-off to an opponent runs under its own cancellation, linked to the
// manager's, and is cancelled when the opponent is lost, on a new search, on
// back and when the bot takes over; the countdown dies with it. A person's
// game starts only while this phone is in the room with both players. A link
// lost while searching or with a person shows the missing view, so the user
// can search again instead of waiting on a search that cannot go on.

#include "foundation/UserData.hpp"
#include "foundation/net/IUserApiAccess.hpp"
#include "game/customproperty/RoomState.hpp"
#include "game/matching/MatchingStateController.hpp"
#include "game/matching/process/ICheckResponse.hpp"
#include "game/matching/process/IMatchProcess.hpp"
#include "game/settings/BotPercentSettings.hpp"
#include "platform/reactive/Subject.hpp"
#include "platform/room/RoomClient.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"
#include "platform/tween/Tween.hpp"

#include <memory>
#include <optional>
#include <string>

namespace Matching {

class ITimeSecondView;
class MatchingInfoView;

class MatchingManager : public platform::Component {
public:
    using MatchingState = MatchingStateController::MatchingState;

    static constexpr const char* MatchingVersionCode = "v1.11";
    static constexpr const char* CheckResponseStr = "CheckResponse";
    static constexpr float DefaultTimeOutSecond = 10.0f;
    // Sent, without parameters, when the room service is full.
    static constexpr const char* RoomServiceMaxCcuEvent = "room_service_max_ccu";

    static constexpr const char* NetworkErrorTitle = "Network Error";
    static constexpr const char* ApiServerErrorMessage = "データサーバとの接続に失敗しました。";
    static constexpr const char* RoomServerErrorMessage = "対戦サーバとの接続に失敗しました。";
    static constexpr const char* MaxCcuTitle = "接続数エラー";
    static constexpr const char* MaxCcuMessage =
        "ルームの最大接続数に達しました。\nしばらく経ってから再度お試しください。";
    static constexpr const char* NoResponseMessage = "マッチ相手の応答がないため切断しました。";
    static constexpr const char* DisconnectedMessage = "接続が中断されました。";
    static constexpr const char* InterruptedMessage = "マッチングが中断されました。";

    MatchingManager();
    ~MatchingManager() override;

    // Scene data; set before the object is created. A time-out of 0 or below keeps 10 s.
    void SetSceneData(float timeOutSecond, ITimeSecondView* secondView,
                      BotDepth::BotPercentSettings botPercentSettings);

    // The live manager of the current phone; null when none.
    static MatchingManager* Instance();

    platform::Observable<MatchingState> OnSceneChanged() const { return _onSceneChanged.asObservable(); }
    platform::Observable<std::string> OnSendFailureText() const { return _onSendFailureText.asObservable(); }
    platform::Observable<platform::Unit> OnBattleReady() const { return _onBattleReady.asObservable(); }

    // Joins the lobby after connecting; connects the current phone's client when it is not.
    static void ConnectRoomService();

    // A new search (the missing view's button).
    void ReMatch();
    // Back to the title, from any state.
    void GoTop();
    // The remote call "CheckResponse"; dropped while no person is the opponent.
    void CheckResponse(const std::string& sendUuid);

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onPause(bool paused) override;
    void onDestroy() override;

private:
    class RoomEvents;

    void Initialize();
    platform::room::RoomClient* Client() const;

    platform::Task<void> MatchingFlow(platform::CancellationToken token);
    void JoinRoomWhereWaiting();
    void CreateNewRoom();
    void CheckMatchingSuccess();
    void SetRoomState(CustomProperty::RoomState state);
    void CheckBotTimeOut();
    void BotMatch();
    void StartHandOff();
    void CancelHandOff();
    platform::Task<void> MatchingToOther(std::shared_ptr<IMatchProcess> process, bool withPerson,
                                         platform::CancellationToken token);
    bool CanStartGame(IMatchProcess& process, bool withPerson) const;
    bool EveryPlayerLoaded() const;
    void SetTimeSequence();
    void StopTimeSequence();
    void ToGame();
    void PlayerActivityChanged(const platform::room::RoomPlayerPtr& player);
    void OtherPlayerDisconnect();
    void MissingOther(const std::string& message);
    void ChangeView(MatchingState state);
    void ConnectionFail(platform::room::DisconnectCause cause);
    void GoErrorView(const std::string& title, const std::string& message);
    void DismissApiServer();

    float _timeOutSecond = DefaultTimeOutSecond;
    platform::Ref<ITimeSecondView> _secondView;
    BotDepth::BotPercentSettings _botPercentSettings;
    platform::Ref<MatchingInfoView> _matchingInfoView;
    platform::Subject<MatchingState> _onSceneChanged;
    platform::Subject<std::string> _onSendFailureText;
    double _searchLimitTime = 0;
    bool _isSearching = false;
    bool _isReadyStartMatching = false;
    platform::CancellationSource _cancellation;
    std::shared_ptr<Network::Api::IUserApiAccess> _userApiAccess;
    platform::Subject<platform::Unit> _onBattleReady;
    platform::Sequence _battleReadySequence;
    std::shared_ptr<IMatchProcess> _matchProcess;
    std::shared_ptr<ICheckResponse> _checkResponse;
    bool _isEnableBotMatch = false;
    platform::room::RoomClient::Registration _rpcEndpoint;
    float _beforeRate = UserData::Profile::DefaultRate;

    // The running hand-off: its cancellation, whether the opponent is a person,
    // whether the game scene's load has begun, and whether both phones have
    // loaded it (from then on the game is under way and this scene lets go).
    std::optional<platform::CancellationSource> _handOff;
    bool _handOffWithPerson = false;
    bool _gameLoadStarted = false;
    bool _gameCommitted = false;
    bool _leftForPause = false;
    MatchingState _viewState = MatchingState::Searching;
    std::unique_ptr<RoomEvents> _roomEvents;
    platform::room::RoomClient::Registration _roomSubscription;
};

}  // namespace Matching
