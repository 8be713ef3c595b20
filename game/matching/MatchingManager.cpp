/*
 * Drives a match from the profile fetch to the game load through room events, coroutines and
 * per-frame checks. MatchingFlow loads the user and connects; entering the lobby then starts the
 * search, and a full room or the time limit picks the IMatchProcess that MatchingToOther runs up
 * to the countdown, which ends in ToGame. _isReadyStartMatching lets a lobby entry start a search,
 * and _isSearching lets a full room or the time limit end it. StartHandOff must run before a
 * hand-off token is taken. MissingOther and GoErrorView both clear the two flags and cancel the
 * hand-off.
 */
#include "game/matching/MatchingManager.hpp"
#include "foundation/SceneNames.hpp"

#include "foundation/ArgumentErrors.hpp"
#include "foundation/DeviceVibration.hpp"
#include "foundation/DialogAccessor.hpp"
#include "foundation/FormatError.hpp"
#include "foundation/LoadScreenController.hpp"
#include "foundation/PrefsKey.hpp"
#include "foundation/RandomGenerator.hpp"
#include "foundation/net/OstrelApi.hpp"
#include "foundation/net/OstrelApiAccessor.hpp"
#include "game/customproperty/PlayerPropertyWrapper.hpp"
#include "game/customproperty/RoomPropertyWrapper.hpp"
#include "game/customproperty/RoomViewIds.hpp"
#include "game/matching/MatchingConstant.hpp"
#include "game/matching/MatchingInfoView.hpp"
#include "game/matching/MatchingUserInput.hpp"
#include "game/matching/TimeSecondView.hpp"
#include "game/matching/process/BotMatchProcess.hpp"
#include "game/matching/process/OtherMatchProcess.hpp"
#include "game/savedata/PlayerRecordSaveData.hpp"
#include "game/settings/GameEnvironment.hpp"
#include "platform/room/PhoneRoom.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/services/PhoneServices.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "platform/task/FrameAwaits.hpp"
#include "platform/ui/PointerInput.hpp"

#include <chrono>
#include <cmath>

namespace Matching {

namespace room = platform::room;
using CustomProperty::RoomState;

namespace {

// Kept in the context's slots rather than in a static, so that each phone context has its own
// manager.
struct InstanceSlot {
    platform::Ref<MatchingManager> instance;
};

constexpr auto BackgroundTimeout = std::chrono::milliseconds(200);
constexpr auto WaitAfterAppear = std::chrono::seconds(2);
// Serves as both the countdown's first number and its length in seconds.
constexpr double CountdownSecond = 3.0;

platform::PreferencesStore& Prefs(platform::AppContext& context)
{
    return platform::PhoneStorage::of(context).preferences();
}

room::PropertyTable InitialPlayerProperties(platform::AppContext& context)
{
    auto player = CustomProperty::PlayerPropertyWrapper::InitialBuild(Prefs(context).getInt(PrefsKey::AvatarIdKey, -1));
    return player.ToHashTable();
}

}  // namespace

// The room service's notifications, handed to the manager.
class MatchingManager::RoomEvents final : public room::RoomListener {
public:
    explicit RoomEvents(MatchingManager& manager) : _manager(manager) {}

    void lobbyJoined() override
    {
        _manager.context().log().info("ロビーに入室しました。");
        // False after a lost opponent, an error, a pause or a switch to a bot, so that reaching
        // the lobby then starts no search.
        if (_manager._isReadyStartMatching) _manager.JoinRoomWhereWaiting();
    }
    // With no waiting room to join, this phone opens one; the limit set by JoinRoomWhereWaiting
    // keeps running.
    void randomJoinFailed(room::RoomErrorCode, const std::string&) override { _manager.CreateNewRoom(); }
    void roomJoined() override
    {
        _manager.context().log().info("ルームに入室しました。");
        // Turned off once in a room, so that leaving it does not lead to the lobby unasked;
        // ReMatch asks for the lobby itself, and ConnectRoomService turns the setting on again.
        if (room::RoomClient* client = _manager.Client()) client->setAutoJoinLobby(false);
        _manager.CheckMatchingSuccess();
    }
    // The phone that made the room learns here that it is full; the one that joined it learns so
    // in roomJoined.
    void playerEntered(const room::RoomPlayerPtr&) override { _manager.CheckMatchingSuccess(); }
    void leftRoom() override { _manager.context().log().info("ルームから退出しました。"); }
    // Once both phones have loaded the game, the game scene answers for the room.
    void playerLeft(const room::RoomPlayerPtr&) override
    {
        if (!_manager._gameCommitted) _manager.OtherPlayerDisconnect();
    }
    void playerActivityChanged(const room::RoomPlayerPtr& player) override
    {
        if (!_manager._gameCommitted) _manager.PlayerActivityChanged(player);
    }
    void connectionLost(room::DisconnectCause cause) override
    {
        if (!_manager._gameCommitted) _manager.ConnectionFail(cause);
    }
    void connectFailed(room::DisconnectCause) override
    {
        _manager.GoErrorView(NetworkErrorTitle, RoomServerErrorMessage);
    }

private:
    MatchingManager& _manager;
};

// Both are defaulted here, where RoomEvents is a complete type, because the unique_ptr member
// needs that to delete it.
MatchingManager::MatchingManager() = default;
MatchingManager::~MatchingManager() = default;

void MatchingManager::SetSceneData(float timeOutSecond, ITimeSecondView* secondView,
                                   BotDepth::BotPercentSettings botPercentSettings)
{
    // NaN fails the first test and infinity the second, so the search limit stays a finite time; a
    // refused value leaves the field as it was.
    if (timeOutSecond > 0 && std::isfinite(timeOutSecond)) _timeOutSecond = timeOutSecond;
    _secondView = platform::Ref<ITimeSecondView>(secondView);
    _botPercentSettings = std::move(botPercentSettings);
}

MatchingManager* MatchingManager::Instance()
{
    const auto* slot = platform::AppContext::current().slots().find<InstanceSlot>();
    return slot != nullptr ? slot->instance.get() : nullptr;
}

room::RoomClient* MatchingManager::Client() const
{
    return room::PhoneRoom::find(context());
}

void MatchingManager::onCreate()
{
    InstanceSlot& slot = context().slots().get<InstanceSlot>();
    // A dead manager's slot is taken over; a live one makes this copy give way before it registers
    // anything with the room client.
    if (slot.instance.alive() && slot.instance.get() != this) {
        destroy();
        return;
    }
    slot.instance = platform::Ref<MatchingManager>(*this);
    Initialize();
}

void MatchingManager::Initialize()
{
    _cancellation = platform::CancellationSource();
    room::RoomClient* client = Client();
    if (client != nullptr) {
        _rpcEndpoint = client->registerEndpoint(
            CustomProperty::MatchingViewId, {{CheckResponseStr, [this](const room::RpcCall& call) {
                                                  // A call without arguments, or whose first argument
                                                  // is not a string, is dropped here.
                                                  if (call.arguments.empty()) return;
                                                  if (const auto* uuid = std::get_if<std::string>(&call.arguments[0]))
                                                      CheckResponse(*uuid);
                                              }}});
    }
    _matchingInfoView = platform::Ref<MatchingInfoView>(context().scenes().findObjectOfType<MatchingInfoView>(true));
    OnBattleReady()
        .subscribe([this](const platform::Unit&) {
            SetTimeSequence();
            Utility::VibrateCall::ShortVibrate();
        })
        .addTo(*this);
    // The accessor has to exist before the next statement dereferences it.
    Network::Api::OstrelApiAccessor::CreateWhenInstanceIsNull(
        [] { return std::make_shared<Network::Api::OstrelApi>(); });
    _userApiAccess = Network::Api::OstrelApiAccessor::Accessor()->UserApiAccess();
    if (auto* input = context().scenes().findObjectOfType<MatchingUserInput>(true)) input->Initialize(*this);
    _isSearching = false;
    _isReadyStartMatching = true;
    _isEnableBotMatch = SetUpApp::GameEnvironment::instance()->enableBotMatch();
    if (client != nullptr) {
        client->setBackgroundTimeout(BackgroundTimeout);
        _roomEvents = std::make_unique<RoomEvents>(*this);
        _roomSubscription = client->subscribe(*_roomEvents);
    }
    // The phone's back key does what the back buttons do.
    platform::PointerInput::of(context())
        .onBackKey()
        .subscribe([this](const platform::Unit&) { GoTop(); })
        .addTo(*this);
}

void MatchingManager::onStart()
{
    // Runs under the manager's own token, so cancelling a hand-off does not stop it but destroying
    // the manager does.
    MatchingFlow(_cancellation.token()).forget();
}

void MatchingManager::onUpdate()
{
    CheckBotTimeOut();
    // Looked for only once ToGame has begun the load; the commit then holds until the next
    // StartHandOff.
    if (_gameLoadStarted && !_gameCommitted && EveryPlayerLoaded()) _gameCommitted = true;
}

// A bot match has nobody to wait for, so the first update after the load begins commits it. With a
// person, both players must be present, active and marked as loaded: two players with one mark
// still give false.
bool MatchingManager::EveryPlayerLoaded() const
{
    if (!_handOffWithPerson) return true;
    room::RoomClient* client = Client();
    if (client == nullptr || !client->inRoom()) return false;
    const auto matchRoom = client->room();
    if (matchRoom->playerCount() != Constant::Values::RoomMemberLimit) return false;
    const auto& loaded = CustomProperty::PlayerPropertyWrapper::IsFinishedLoadSceneKey();
    for (const auto& player : matchRoom->players()) {
        // A property of the wrong type counts as not loaded, so it delays the commit instead of
        // throwing out of onUpdate.
        try {
            if (player->isInactive || !loaded.GetProperty(player->properties)) return false;
        } catch (const CustomProperty::InvalidCastError&) {
            return false;
        }
    }
    return true;
}

void MatchingManager::onDestroy()
{
    _cancellation.cancel();
    CancelHandOff();
    StopTimeSequence();
    // The callbacks behind both registrations point at this manager, so they are dropped here
    // rather than left to the destructor.
    _roomSubscription.reset();
    _rpcEndpoint.reset();
    InstanceSlot& slot = context().slots().get<InstanceSlot>();
    // A rejected second copy must not clear the live manager's slot.
    if (slot.instance.get() == this) slot.instance.reset();
}

void MatchingManager::ConnectRoomService()
{
    room::RoomClient* client = room::PhoneRoom::find(platform::AppContext::current());
    if (client == nullptr) return;
    // Set before connecting, because the lobby entry is what starts the search.
    client->setAutoJoinLobby(true);
    if (!client->isConnected()) client->connect(MatchingVersionCode);
}

// Ends without starting a search itself: once the connection is under way and the player's data is
// set, lobbyJoined takes over.
platform::Task<void> MatchingManager::MatchingFlow(platform::CancellationToken token)
{
    const std::string uuid = Prefs(context()).getString(PrefsKey::UuidKey, "");
    const auto reply = co_await _userApiAccess->GetUserData(uuid, std::nullopt, token);
    // A refused reply, or one whose figures do not read, is as good as none.
    std::optional<UserData> user;
    if (reply.IsSucceed() && reply.receiveData()->data) {
        try {
            user = reply.receiveData()->data->ConvertToUserData(uuid);
        } catch (const FormatError& error) {
            context().log().warning(error.what());
        }
    }
    if (!user) {
        DismissApiServer();
        co_return;
    }
    SaveData::PlayerRecordSaveData::SaveMyStatus(*user);
    // Passed to whichever match process is built later.
    _beforeRate = user->UserProfile()->Rate();

    room::RoomClient* client = Client();
    if (client == nullptr) {
        GoErrorView(NetworkErrorTitle, RoomServerErrorMessage);
        co_return;
    }
    // ConnectRoomService connects only a client that is not connected, so an old link is taken
    // down and the wait below lasts until it is gone.
    if (client->state() != room::ClientState::Disconnected && client->state() != room::ClientState::Disconnecting)
        client->disconnect();
    const auto disconnected = [client] { return client->state() == room::ClientState::Disconnected; };
    co_await platform::waitUntil(disconnected, token);
    ConnectRoomService();
    client->setLocalPlayerProperties(InitialPlayerProperties(context()));
    // CheckMatchingSuccess sends this name as the argument of CheckResponse, which expects a uuid.
    client->setPlayerName(uuid);
}

void MatchingManager::JoinRoomWhereWaiting()
{
    room::RoomClient* client = Client();
    if (client == nullptr) return;
    _isSearching = true;
    // With the clock at 100 and 10 s allowed, the limit is 110. Making a room afterwards does not
    // move it, so the time spent on the failed join counts too.
    _searchLimitTime = context().clock().time() + _timeOutSecond;
    room::PropertyTable expected;
    CustomProperty::RoomPropertyWrapper::RoomStateKey().SetProperty(expected, RoomState::Waiting);
    client->joinRandomRoom(expected, 0);
}

void MatchingManager::CreateNewRoom()
{
    room::RoomClient* client = Client();
    if (client == nullptr) return;
    // Odd gives White and even gives Black: 37 makes White, 42 makes Black.
    const GridState color = PhoneRandom::Of(context()).Next(0, 100) % 2 == 1 ? GridState::White : GridState::Black;
    room::RoomOptions options;
    options.maxPlayers = Constant::Values::RoomMemberLimit;
    options.initialProperties = CustomProperty::RoomPropertyWrapper::InitialBuild(color).ToHashTable();
    // JoinRoomWhereWaiting filters rooms on this key, so the lobby has to see it.
    options.lobbyVisibleKeys = {CustomProperty::RoomPropertyWrapper::RoomStateKey().hashKey()};
    options.playerTtl = 0;
    options.emptyRoomTtl = 0;
    context().log().info("ルームを作成しました。");
    client->createRoom(std::nullopt, options);
}

void MatchingManager::CheckMatchingSuccess()
{
    room::RoomClient* client = Client();
    // MatchingToOther clears _isSearching, so a later event for the same room stops here instead
    // of starting a second hand-off.
    if (!_isSearching || client == nullptr || !client->inRoom()) return;
    const auto matchRoom = client->room();
    if (matchRoom->playerCount() != matchRoom->maxPlayers()) return;
    context().log().info("マッチングに成功しました。");
    // Matched no longer fits the Waiting filter of other searches, and the room is then closed and
    // hidden as well.
    SetRoomState(RoomState::Matched);
    room::RoomAttributes closed;
    closed.isOpen = false;
    closed.isVisible = false;
    client->setRoomAttributes(closed);
    client->rpc(CustomProperty::MatchingViewId, CheckResponseStr, {client->localPlayer()->name},
                room::RpcTarget::AllViaServer);
    // One object under two pointers: _matchProcess drives the hand-off, while _checkResponse takes
    // the uuids arriving by remote call. Taking the front of the others relies on the full room
    // checked above.
    auto process = std::make_shared<OtherMatchProcess>(*client, matchRoom->others().front(), _userApiAccess,
                                                       Constant::Values::RoomMemberLimit, _beforeRate);
    _matchProcess = process;
    _checkResponse = process;
    StartHandOff();
    _handOffWithPerson = true;
    MatchingToOther(_matchProcess, true, _handOff->token()).forget();
}

// Does nothing outside a room, so callers need not check first.
void MatchingManager::SetRoomState(RoomState state)
{
    room::RoomClient* client = Client();
    if (client == nullptr || !client->inRoom()) return;
    // Only the key that changes goes out.
    CustomProperty::RoomPropertyWrapper change;
    change.RoomState(state);
    client->setRoomProperties(change.ToHashTable());
}

void MatchingManager::CheckBotTimeOut()
{
    room::RoomClient* client = Client();
    // A phone not yet inside a room keeps waiting even past the limit.
    if (client == nullptr || !client->inRoom() || !_isSearching || !_isEnableBotMatch) return;
    // At a limit of 110, a clock of exactly 110 still waits; the bot comes at the first update
    // after it.
    if (context().clock().time() <= _searchLimitTime) return;
    // Marked before leaving, so the lobby no longer offers the room to a late joiner.
    SetRoomState(RoomState::Disconnect);
    client->leaveRoom();
    BotMatch();
}

void MatchingManager::BotMatch()
{
    SetRoomState(RoomState::Disconnect);
    // Cleared so that a late lobby entry starts no search for a person while the bot is being
    // prepared.
    _isReadyStartMatching = false;
    if (room::RoomClient* client = Client()) client->disconnect();
    _matchProcess = std::make_shared<BotMatchProcess>(_userApiAccess, _botPercentSettings, _beforeRate);
    // Has to come before the token is read below, because it creates the _handOff that supplies
    // it.
    StartHandOff();
    _handOffWithPerson = false;
    MatchingToOther(_matchProcess, false, _handOff->token()).forget();
}

void MatchingManager::StartHandOff()
{
    CancelHandOff();
    // Linked, so that either CancelHandOff or the manager's destruction stops the new hand-off.
    _handOff = platform::CancellationSource::createLinked({_cancellation.token()});
    _gameLoadStarted = false;
    _gameCommitted = false;
}

// Can be called with no hand-off running, or twice in a row: an empty _handOff and an unstarted
// countdown are skipped, and the overlay is hidden only if a load had begun.
void MatchingManager::CancelHandOff()
{
    if (_handOff) {
        _handOff->cancel();
        _handOff.reset();
    }
    StopTimeSequence();
    // A load under way shows the overlay; the cancelled load never hides it.
    if (_gameLoadStarted) GenericUIParts::LoadScreenController::SetActive(false);
    _gameLoadStarted = false;
}

// The process and token are taken by value, so the coroutine keeps them across its waits even when
// a new hand-off replaces _matchProcess.
platform::Task<void> MatchingManager::MatchingToOther(std::shared_ptr<IMatchProcess> process, bool withPerson,
                                                      platform::CancellationToken token)
{
    _isSearching = false;
    const AppearOtherResult appeared = co_await process->AppearOther(token);
    if (!appeared.ok) {
        DismissApiServer();
        co_return;
    }
    co_await platform::delay(WaitAfterAppear, token);
    // Asked after the wait, since the opponent may have gone in those two seconds.
    if (CanStartGame(*process, withPerson)) {
        // The settings are made before the battle-ready signal, because that signal starts the
        // countdown to the game load.
        process->MakeGameSettings(appeared.other.Name());
        _onBattleReady.onNext();
        if (_matchingInfoView) _matchingInfoView->Output(appeared.other);
        ChangeView(MatchingState::Found);
    } else {
        MissingOther(NoResponseMessage);
    }
}

bool MatchingManager::CanStartGame(IMatchProcess& process, bool withPerson) const
{
    if (!process.CanPlayGame()) return false;
    // A bot match needs no room, and BotMatch has disconnected the client by then.
    if (!withPerson) return true;
    room::RoomClient* client = Client();
    return client != nullptr && client->inRoom() && client->room()->playerCount() == Constant::Values::RoomMemberLimit;
}

void MatchingManager::SetTimeSequence()
{
    StopTimeSequence();
    if (_secondView) _secondView->Output(static_cast<int>(CountdownSecond));
    // Shared between the tween's two callbacks, which go on using it after this method has
    // returned.
    auto count = std::make_shared<float>(static_cast<float>(CountdownSecond));
    platform::Tween countdown = platform::tweenTo<float>(
        *this, [count] { return *count; },
        [this, count](const float& value) {
            *count = value;
            // Rounding up keeps a number on show until it has run out: 2.4 shows 3, 2.0 shows 2,
            // and 0 appears only at the end.
            if (_secondView) _secondView->Output(static_cast<int>(std::ceil(value)));
        },
        0.0f, CountdownSecond);
    _battleReadySequence = platform::sequenceFor(*this);
    _battleReadySequence.append(countdown).onComplete([this] { ToGame(); });
}

void MatchingManager::StopTimeSequence()
{
    // Killed so that an abandoned countdown cannot complete and call ToGame during a later
    // hand-off.
    if (_battleReadySequence.valid()) _battleReadySequence.kill();
    _battleReadySequence = platform::Sequence();
}

void MatchingManager::ToGame()
{
    if (!_handOff || _handOff->isCancellationRequested() || !_matchProcess) return;
    // The room is checked again because the countdown has run since CanStartGame looked at it.
    if (_handOffWithPerson) {
        room::RoomClient* client = Client();
        if (client == nullptr || !client->inRoom() ||
            client->room()->playerCount() != Constant::Values::RoomMemberLimit) {
            MissingOther(DisconnectedMessage);
            return;
        }
    }
    // Set before the load, so that CancelHandOff knows to hide the overlay and onUpdate starts
    // looking for the commit.
    _gameLoadStarted = true;
    _matchProcess->LoadGameScene(_handOff->token());
}

void MatchingManager::ChangeView(MatchingState state)
{
    // Stored as well as sent, because ConnectionFail reads it to tell whether the search is on
    // show.
    _viewState = state;
    _onSceneChanged.onNext(state);
}

void MatchingManager::CheckResponse(const std::string& sendUuid)
{
    if (_checkResponse) _checkResponse->ReceiveRpcResponse(sendUuid);
}

void MatchingManager::PlayerActivityChanged(const room::RoomPlayerPtr& player)
{
    // A null player and this phone's own inactivity are ignored; another player going inactive is
    // treated like leaving.
    if (player && !player->isLocal && player->isInactive) OtherPlayerDisconnect();
}

void MatchingManager::OtherPlayerDisconnect()
{
    // Comes first, since MissingOther leaves the room and the state can be set only inside one.
    SetRoomState(RoomState::Disconnect);
    MissingOther(DisconnectedMessage);
}

void MatchingManager::MissingOther(const std::string& message)
{
    context().log().info("相手が退出しました。");
    if (room::RoomClient* client = Client(); client != nullptr && client->isConnected()) client->leaveRoom();
    // Keeps a lobby entry after this from starting a search by itself; ReMatch sets it again.
    _isReadyStartMatching = false;
    _isSearching = false;
    CancelHandOff();
    // The message goes out before the view change, so that it has been delivered when listeners
    // switch to the missing view.
    _onSendFailureText.onNext(message);
    ChangeView(MatchingState::Missing);
}

void MatchingManager::ReMatch()
{
    CancelHandOff();
    ChangeView(MatchingState::Searching);
    // Set before the lobby is asked for, because lobbyJoined searches only when it is true.
    _isReadyStartMatching = true;
    room::RoomClient* client = Client();
    if (client == nullptr) return;
    // A fresh table: an earlier hand-off may have marked this phone loaded.
    client->setLocalPlayerProperties(InitialPlayerProperties(context()));
    // If the lobby cannot be joined directly, ConnectRoomService turns automatic lobby entry on
    // and connects if needed.
    if (!client->joinLobby()) ConnectRoomService();
}

void MatchingManager::GoTop()
{
    // Once both phones have loaded, the connection serves the running game, and disconnecting here
    // would cut it off.
    if (_gameCommitted) return;
    _isReadyStartMatching = false;
    _isSearching = false;
    CancelHandOff();
    if (room::RoomClient* client = Client()) client->disconnect();
    context().scenes().loadScene(SceneNames::Top);
}

void MatchingManager::onPause(bool paused)
{
    if (_gameCommitted) return;
    room::RoomClient* client = Client();
    if (paused) {
        // Without a link there is no room to leave, so a bot match that has already disconnected
        // carries on after the pause.
        if (client == nullptr || !client->isConnected()) return;
        _isReadyStartMatching = false;
        // Makes the resume report an interruption only when the pause gave up the connection's
        // room.
        _leftForPause = true;
        client->leaveRoom();
    } else if (_leftForPause) {
        _leftForPause = false;
        MissingOther(InterruptedMessage);
    }
}

// A full service ends in the error view. The other listed causes lead to the missing view, or pass
// silently when neither the search is on show nor a person's hand-off is running. A value outside
// the list throws.
void MatchingManager::ConnectionFail(room::DisconnectCause cause)
{
    switch (cause) {
    case room::DisconnectCause::MaxConcurrentUsers:
        platform::PhoneServices::of(context()).analytics().logEvent(RoomServiceMaxCcuEvent);
        GoErrorView(MaxCcuTitle, MaxCcuMessage);
        return;
    case room::DisconnectCause::ConnectError:
    case room::DisconnectCause::ConnectSecurityError:
    case room::DisconnectCause::GeneralError:
    case room::DisconnectCause::ReceiveError:
    case room::DisconnectCause::ClientTimeout:
    case room::DisconnectCause::ServerTimeout:
    case room::DisconnectCause::ServerUserLimit:
    case room::DisconnectCause::ServerLogic:
    case room::DisconnectCause::InvalidRegion:
    case room::DisconnectCause::InvalidAuthentication:
    case room::DisconnectCause::AuthenticationTicketExpired:
        // A search or a person's hand-off cannot go on without the link: say so, and let the user search again.
        if (_viewState == MatchingState::Searching || (_handOff && _handOffWithPerson))
            MissingOther(DisconnectedMessage);
        return;
    }
    throw ArgumentOutOfRangeError("cause", static_cast<std::int64_t>(cause));
}

void MatchingManager::GoErrorView(const std::string& title, const std::string& message)
{
    _isReadyStartMatching = false;
    _isSearching = false;
    CancelHandOff();
    if (room::RoomClient* client = Client(); client != nullptr && client->isConnected()) client->disconnect();
    ChangeView(MatchingState::Error);
    auto* dialogs = GenericUIParts::DialogAccessor::Instance();
    // Without a dialog the message reaches only the log, though the view has already changed to
    // Error.
    if (dialogs == nullptr) {
        context().log().error(message);
        return;
    }
    // The button's callback holds the context instead of the manager, so it does not need the
    // manager to be alive when pressed.
    platform::AppContext* phone = &context();
    dialogs->PopUpSingleMenu(
        title, message, [phone] { phone->scenes().loadScene(SceneNames::Top); }, true);
}

// Shared by a failed profile fetch in MatchingFlow and a failed AppearOther in MatchingToOther.
void MatchingManager::DismissApiServer()
{
    GoErrorView(NetworkErrorTitle, ApiServerErrorMessage);
}

}  // namespace Matching
