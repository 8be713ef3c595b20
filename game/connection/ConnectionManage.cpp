/*
 * Turns whatever can cut a game short, such as a clock at 0, an opponent away too long, a failed
 * rejoin or the remote call, into one forced finish. Online, onCreate checks the room and
 * registers for its events; after that the room's callbacks and the frame update share the work.
 * Moves are compared by count, the board's log against the room's move string, and a finish waits
 * until the board has caught up. Watching() gates most handlers, and the flags _isForceFinishSent
 * and _isForceFinished keep the call and the finish from repeating. Initialize must have run
 * before a finish, or nobody is told of it.
 */
#include "game/connection/ConnectionManage.hpp"
#include "foundation/SceneNames.hpp"

#include "foundation/AnalyticsParameterSender.hpp"
#include "foundation/ArgumentErrors.hpp"
#include "foundation/DialogAccessor.hpp"
#include "foundation/GridStateHelper.hpp"
#include "game/board/BoardProcess.hpp"
#include "game/clock/TimeKeeper.hpp"
#include "game/connection/IGameRoom.hpp"
#include "game/connection/MatchRoomKeys.hpp"
#include "game/connection/ReJoinProcess.hpp"
#include "game/core/GameSingleton.hpp"
#include "game/core/IGameState.hpp"
#include "game/core/INoticeOuterEvent.hpp"
#include "game/customproperty/RoomPropertyWrapper.hpp"
#include "game/customproperty/RoomViewIds.hpp"
#include "game/record/MatchRecorder.hpp"
#include "game/settings/GameSettings.hpp"
#include "platform/room/PhoneRoom.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/SceneManager.hpp"
#include "platform/task/DestroyToken.hpp"

#include <chrono>

namespace GameMain::Connection {

using CustomProperty::RoomPropertyWrapper;
using platform::room::PhoneRoom;
using platform::room::PropertyTable;
using Settings::GameSettings;

namespace {

bool IsOnlineMode()
{
    return GameSettings::Instance()->Mode() == GameSettings::GameMode::Multi;
}

// A winner as the wire may carry it; only a side counts.
bool IsSide(GridState value)
{
    return value == GridState::White || value == GridState::Black;
}

}  // namespace

ConnectionManage::ConnectionManage() = default;
// Defined here because the header only forward-declares ReJoinProcess, and the unique_ptr needs
// the full type to delete it.
ConnectionManage::~ConnectionManage() = default;

void ConnectionManage::onCreate()
{
    // Without a room there is nothing to watch each frame; the calls below still work.
    if (!IsOnlineMode()) {
        setEnabled(false);
        return;
    }
    // Stays false in practice and bot games, which keeps Watching() false there, so ForceFinish
    // never holds a finish back for room moves.
    _isOnline = true;
    StartOnline();
}

void ConnectionManage::StartOnline()
{
    _client = PhoneRoom::find(context());
    if (_client != nullptr) {
        _client->setAutoJoinLobby(false);
        _client->setBackgroundTimeout(std::chrono::milliseconds(2000));
    }
    const auto room = _client != nullptr ? _client->room() : nullptr;
    // A room with the user alone cannot start a game; passing this test is also what lets
    // others.front() be read further down.
    if (!room || room->playerCount() <= 1) {
        FailStart();
        return;
    }
    CheckMatchingException();
    platform::room::RoomAttributes ttl;
    ttl.playerTtl = PlayerTtl;
    ttl.emptyRoomTtl = RoomTtl;
    _client->setRoomAttributes(ttl);
    SetRoomState(CustomProperty::RoomState::Battle);

    const auto others = room->others();
    // The opponent is known by name from here on; the presence handlers ignore players with
    // another name.
    _otherName = others.front()->name;
    // An opponent already away when the game starts has its 20 s running from now.
    if (others.front()->isInactive) MarkOtherAbsent(true);

    // Built before the room subscription, so the listener calls find it in place.
    _reJoinProcess = std::make_unique<ReJoinProcess>(context(), *_client, platform::cancellationTokenOnDestroy(*this));
    _reJoinProcess->OnReJoinSucceed().subscribe([this](const platform::Unit&) { OnReJoinSucceed(); }).addTo(*this);
    _reJoinProcess->OnReJoinFailed().subscribe([this](const platform::Unit&) { OnReJoinFailed(); }).addTo(*this);
    _subscription = _client->subscribe(*this);
    platform::room::RpcMethods methods;
    methods.emplace(ForceFinishName, [this](const platform::room::RpcCall& call) { OnForceFinishCall(call); });
    _endpoint = _client->registerEndpoint(CustomProperty::GameMainViewId, std::move(methods));

    // Once the game finishes by any route, the room duties stop, so leaving the room is not taken
    // for a lost connection.
    if (auto* root = GameSingleton::Instance(context())) {
        root->GameState().OnGameFinished().subscribe([this](const platform::Unit&) { StopRoomDuties(); }).addTo(*this);
    }
}

void ConnectionManage::FailStart()
{
    setEnabled(false);
    if (_client != nullptr) _client->disconnect();
    auto* dialogs = GenericUIParts::DialogAccessor::Instance();
    if (dialogs == nullptr) {
        context().log().warning("No dialog to report the failed start of the online game.");
        return;
    }
    // The callback keeps the app context and not this component, which may be gone by the time the
    // button is pressed.
    platform::AppContext* phone = &context();
    dialogs->PopUpSingleMenu(
        "Network Error", "対戦を正常に開始できませんでした。\nホームに戻ります。",
        [phone] { phone->scenes().loadScene(SceneNames::Top); }, true);
}

// From here Watching() is false: room events and frames are ignored, and ForceFinish no longer
// waits for moves the room still holds.
void ConnectionManage::StopRoomDuties()
{
    // The finish leaves the room on purpose: nothing may rejoin it afterwards.
    _isFinishing = true;
    if (_reJoinProcess) _reJoinProcess->Dispose();
}

bool ConnectionManage::Watching() const
{
    return _isOnline && !_isFinishing && !_isForceFinished;
}

// The registrations go first, so the client has stopped calling in here when the rejoin process is
// torn down.
void ConnectionManage::onDestroy()
{
    _subscription.reset();
    _endpoint.reset();
    _reJoinProcess.reset();
}

// Both references are kept as plain pointers, so their objects must outlive their use here. The
// fields are set before the subscriptions because a clock already at 0 reports its limit at once,
// and the handler then needs _myColor.
void ConnectionManage::Initialize(GameProcess::INoticeOuterEvent& noticeOuterEvent,
                                  GameProcess::TimeManage::TimeKeeper& timeKeeper, GridState myColor)
{
    _noticeOuterEvent = &noticeOuterEvent;
    _timeKeeper = &timeKeeper;
    _myColor = myColor;
    timeKeeper.myTimeChangedReceiver()
        .OnComeTimeLimit()
        .subscribe([this](const platform::Unit&) { OnTimeLimit(GridStateHelper::GetFlipState(_myColor)); })
        .addTo(*this);
    timeKeeper.otherTimeChangedReceiver()
        .OnComeTimeLimit()
        .subscribe([this](const platform::Unit&) { OnTimeLimit(_myColor); })
        .addTo(*this);
}

// The limit event comes once per subscriber, so on a phone that is not master it is used up here
// without effect; CheckClockOut makes up for that if the phone becomes master later.
void ConnectionManage::OnTimeLimit(GridState winnerColor)
{
    if (IsOnlineMode()) {
        // Only the master runs both clocks, so only it ends a game on time.
        const auto room = CurrentGameRoom(context());
        if (!room || !room->IsMasterClient()) return;
    }
    CallForceFinishFromRpc(winnerColor);
}

void ConnectionManage::CallForceFinishFromRpc(GridState winnerColor)
{
    const auto mode = GameSettings::Instance()->Mode();
    switch (mode) {
    case GameSettings::GameMode::Single:
    case GameSettings::GameMode::BotMatch: ForceFinish(winnerColor); break;
    case GameSettings::GameMode::Multi: {
        if (_isForceFinishSent || _isForceFinished) return;
        // Set before the send: the call may run ForceFinish on this phone while it is still being
        // sent, and CheckReJoinWait asks again every frame until the game ends.
        _isForceFinishSent = true;
        const auto room = CurrentGameRoom(context());
        // Out of the room the call cannot go; the game still ends here.
        if (!room || !room->SendForceFinish(winnerColor)) ForceFinish(winnerColor);
        break;
    }
    default: throw ArgumentOutOfRangeError("Mode", static_cast<std::int64_t>(mode));
    }
}

// With 30 moves on the board and 31 in the room, the winner is only kept. _isForceFinished stays
// false, so Watching() holds and the frames go on; ApplyRoomMoves lands the 31st move and then
// calls this again.
void ConnectionManage::ForceFinish(GridState winnerColor)
{
    if (_isForceFinished) return;
    // Moves the room holds beyond this board go on it first, so both boards end alike.
    if (RoomMovesPending()) {
        _pendingFinishWinner = winnerColor;
        return;
    }
    _isForceFinished = true;
    if (_noticeOuterEvent != nullptr) _noticeOuterEvent->ForceFinish(winnerColor);
}

void ConnectionManage::OnForceFinishCall(const platform::room::RpcCall& call)
{
    // No argument, one of another type and a number that is no side all end in the same refusal
    // below.
    const auto* value = call.arguments.empty() ? nullptr : std::get_if<std::int32_t>(&call.arguments.front());
    const GridState winner = value != nullptr ? static_cast<GridState>(*value) : GridState::Undefined;
    if (!IsSide(winner)) {
        context().log().warning("A \"ForceFinish\" call without a side as winner is ignored.");
        return;
    }
    ForceFinish(winner);
}

void ConnectionManage::CheckMatchingException()
{
    auto* client = PhoneRoom::find(platform::AppContext::current());
    const auto room = client != nullptr ? client->room() : nullptr;
    // Two players are the normal case; a third sends the count 3 and the game goes on regardless.
    if (!room || room->playerCount() <= 2) return;
    AnalyticsParameterSender sender("PlayerCountIllegal");
    sender.AddParameter(platform::AnalyticsParameter::integer("Count", room->playerCount()));
    sender.Send();
}

void ConnectionManage::SetRoomState(CustomProperty::RoomState state)
{
    auto* client = PhoneRoom::find(platform::AppContext::current());
    if (client == nullptr || !client->isConnected() || !IsOnlineMode()) return;
    RoomPropertyWrapper change;
    change.RoomState(state);
    client->setRoomProperties(change.ToHashTable());
}

// Called every frame while out of the room. The test for the Disconnected state keeps it from
// starting a new attempt while one is still under way.
void ConnectionManage::RecoverConnection()
{
    auto* client = PhoneRoom::find(platform::AppContext::current());
    if (client == nullptr) return;
    if (!client->isConnected() && client->state() == platform::room::ClientState::Disconnected)
        client->reconnectAndRejoin();
}

// The opponent's absence and the clocks are judged only inside the room; outside it, getting back
// comes first.
void ConnectionManage::onUpdate()
{
    if (!Watching() || _client == nullptr) return;
    if (_client->inRoom()) {
        CheckReJoinWait();
        ApplyRoomMoves();
        CheckClockOut();
    } else {
        RecoverConnection();
    }
}

void ConnectionManage::onPause(bool paused)
{
    if (!Watching() || !_reJoinProcess) return;
    if (paused) _reJoinProcess->Disconnect();
    else _reJoinProcess->Recover();
}

// With restart the wait begins anew; without it a wait already running keeps its start. An
// opponent inactive at 100 s who leaves for good at 110 s loses at 120 s, not at 130 s.
void ConnectionManage::MarkOtherAbsent(bool restart)
{
    if (restart || !_isOtherDisconnected) _disconnectStartTime = context().clock().time();
    _isOtherDisconnected = true;
}

// Clearing the flag ends the wait, so a later absence gets its full time again.
void ConnectionManage::PlayerConnected(const platform::room::RoomPlayerPtr& player)
{
    if (!Watching() || !player || player->name != _otherName) return;
    context().log().info("Reconnected.");
    _isOtherDisconnected = false;
}

void ConnectionManage::playerActivityChanged(const platform::room::RoomPlayerPtr& player)
{
    // Only the change to inactive counts here; PlayerConnected and OnRoomBack are what end an
    // absence.
    if (!Watching() || !player || player->name != _otherName || !player->isInactive) return;
    context().log().info("Disconnected.");
    MarkOtherAbsent(true);
}

void ConnectionManage::playerLeft(const platform::room::RoomPlayerPtr& player)
{
    // Gone for good: the absence goes on counting from when it began.
    if (!Watching() || !player || player->name != _otherName) return;
    MarkOtherAbsent(false);
}

void ConnectionManage::CheckReJoinWait()
{
    if (!_isOtherDisconnected) return;
    if (context().clock().time() - _disconnectStartTime < ReJoinWaitSecond) return;
    // Repeats every frame once the wait is over; _isForceFinishSent lets only the first call
    // through.
    CallForceFinishFromRpc(_myColor);
}

void ConnectionManage::CheckClockOut()
{
    // A phone that became master may have used up a clock's one limit event
    // while it only copied the clocks; a clock at 0 still ends the game.
    if (_timeKeeper == nullptr || _isForceFinishSent) return;
    const auto room = CurrentGameRoom(context());
    if (!room || !room->IsMasterClient()) return;
    // The own clock is looked at first, so with both at 0 the opponent wins.
    if (_timeKeeper->MyRestTime() <= 0.0f) CallForceFinishFromRpc(GridStateHelper::GetFlipState(_myColor));
    else if (_timeKeeper->OtherRestTime() <= 0.0f) CallForceFinishFromRpc(_myColor);
}

// This and OnReJoinSucceed both lead to OnRoomBack, which must therefore bear running twice for
// one return.
void ConnectionManage::roomJoined()
{
    if (Watching()) OnRoomBack();
}

void ConnectionManage::rejoinFailed(platform::room::RoomErrorCode, const std::string&)
{
    // The rejoin of the app's return reports it itself.
    if (!Watching() || (_reJoinProcess && _reJoinProcess->Reconnecting())) return;
    context().log().info("Rejoin Failed.");
    OnReJoinFailed();
}

void ConnectionManage::OnReJoinSucceed()
{
    if (Watching() && _client != nullptr && _client->inRoom()) OnRoomBack();
}

// A phone that cannot get back loses. The finish runs here directly, since no remote call can go
// out without the room.
void ConnectionManage::OnReJoinFailed()
{
    if (!Watching()) return;
    ForceFinish(GridStateHelper::GetFlipState(_myColor));
}

void ConnectionManage::OnRoomBack()
{
    const auto room = _client->room();
    if (!room) return;
    GridState winner = GridState::Undefined;
    try {
        // A missing or unreadable winner throws and leaves Undefined, which counts as no result
        // yet; None counts as a result.
        winner = RoomPropertyWrapper::WinnerColorKey().GetProperty(room->customProperties());
    } catch (const CustomProperty::InvalidCastError&) {}
    // The other phone ended the match meanwhile: the frames apply the moves
    // this board missed, then end the game with the room's result.
    if (IsSide(winner) || winner == GridState::None) return;
    const auto others = room->others();
    if (others.empty()) {
        // An empty list means the opponent has left. If the wait was already running it keeps its
        // start, so the user's own reconnect does not give the opponent extra time.
        MarkOtherAbsent(false);
    } else if (others.front()->isInactive) {
        MarkOtherAbsent(false);
    } else {
        context().log().info("Reconnected.");
        _isOtherDisconnected = false;
    }
    ResendOwnMoveIfMissing();
}

void ConnectionManage::CustomRoomPropertiesChanged(const PropertyTable&)
{
    if (!Watching()) return;
    // What the room sent lands where the client dispatches it. Inside this phone's
    // own writes (its clocks, its claim, its move) only its own move may land, the
    // one the turn loop has just sent.
    if (_client != nullptr && _client->dispatching()) {
        ApplyRoomMoves();
        return;
    }
    auto* root = GameSingleton::Instance(context());
    // Outside the dispatch a move may land only in the user's own turn; in the opponent's turn it
    // waits for the dispatch or the next frame.
    if (root != nullptr && root->GameState().TurnColor() == _myColor) PushNextRoomMove();
}

// Null unless the phone is in a room, the game goes on and the turn loop waits.
// IsControlledInTurn() bars a second move in a turn that already has one.
GameSingleton* ConnectionManage::RootAwaitingMove() const
{
    auto* root = GameSingleton::Instance(context());
    if (root == nullptr || _client == nullptr || !_client->room()) return nullptr;
    const GameProcess::IGameState& flow = root->GameState();
    const bool awaiting = !flow.IsFinished() && flow.IsMoveAwaited() && !root->BoardProcess().IsControlledInTurn();
    return awaiting ? root : nullptr;
}

// The number of moves on the board is the index of the next one: with 12 on the board and 13 in
// the room, moves[12] is pushed. The string gives only squares, so the colour is that of the turn.
// One call lands one move at most, and the rest follow as the loop waits again.
bool ConnectionManage::PushNextRoomMove()
{
    auto* root = RootAwaitingMove();
    if (root == nullptr) return false;
    GameProcess::IGameState& flow = root->GameState();
    const std::size_t onBoard = flow.Recorder().RecordData().PutLogList().size();
    const std::vector<int> moves = MatchRoomKeys::MoveSquares(
        MatchRoomKeys::ReadText(_client->room()->customProperties(), MatchRoomKeys::MoveString));
    if (moves.size() <= onBoard) return false;
    root->BoardProcess().PushGrid(moves[onBoard], flow.TurnColor());
    return true;
}

// The order matters: moves first, then a finish held back for them, then the result written in the
// room, and last a single move without a string. Ending the game earlier would leave this board
// short of moves the other one has.
void ConnectionManage::ApplyRoomMoves()
{
    if (PushNextRoomMove()) return;
    auto* root = RootAwaitingMove();
    if (root == nullptr) return;
    GameProcess::IGameState& flow = root->GameState();
    PropertyTable& table = _client->room()->customProperties();
    const std::size_t onBoard = flow.Recorder().RecordData().PutLogList().size();
    if (_pendingFinishWinner) {
        // Copied and cleared before the call, because ForceFinish may store the winner again if
        // more moves have come in.
        const GridState winner = *_pendingFinishWinner;
        _pendingFinishWinner.reset();
        ForceFinish(winner);
        return;
    }
    // The other phone has ended the match and no move of it is left to apply:
    // the move awaited will never come, and the room's result is the match's.
    GridState roomWinner = GridState::Undefined;
    try {
        roomWinner = RoomPropertyWrapper::WinnerColorKey().GetProperty(table);
    } catch (const CustomProperty::InvalidCastError&) {}
    if (IsSide(roomWinner) || roomWinner == GridState::None) {
        context().log().info("The room holds the match's result; the game ends with it.");
        ForceFinish(roomWinner);
        return;
    }
    // Where the string exists it alone decides, and PushNextRoomMove has just found nothing new in
    // it.
    if (table.count(MatchRoomKeys::MoveString) != 0) return;
    // A move without its string: the last move alone, as the board takes it.
    GameProcess::DataType::PutStoneInfo info;
    try {
        info = RoomPropertyWrapper(table).PutStoneInfo();
    } catch (const CustomProperty::InvalidCastError&) {
        return;
    }
    const auto number = MatchRoomKeys::ReadInt(table, MatchRoomKeys::MoveNumber);
    // The number counts from 1, so a board with 12 moves takes only number 13; an older move still
    // lying in the room is passed over. Without a number the colour test below decides alone.
    if (number && *number != static_cast<std::int32_t>(onBoard) + 1) return;
    if (info.Color == flow.TurnColor()) root->BoardProcess().PushGrid(info.Point, info.Color);
}

// Unlike RootAwaitingMove, this does not ask whether the loop waits for a move, so a finish
// arriving between two turns is held back as well.
bool ConnectionManage::RoomMovesPending() const
{
    if (!Watching() || _client == nullptr) return false;
    auto* root = GameSingleton::Instance(context());
    const auto room = _client->room();
    if (root == nullptr || !room || root->GameState().IsFinished()) return false;
    const std::size_t onBoard = root->GameState().Recorder().RecordData().PutLogList().size();
    return MatchRoomKeys::MoveSquares(MatchRoomKeys::ReadText(room->customProperties(), MatchRoomKeys::MoveString))
               .size() > onBoard;
}

// A move made as the connection broke may never have reached the room. With 21 moves here and 20
// there, the 21st is sent again if it is the user's; if a missing move is the opponent's, nothing
// is sent.
void ConnectionManage::ResendOwnMoveIfMissing()
{
    auto* root = GameSingleton::Instance(context());
    const auto link = CurrentGameRoom(context());
    const auto room = _client->room();
    if (root == nullptr || !link || !room || !link->CanSend()) return;
    auto& record = root->GameState().Recorder().RecordData();
    const auto& moves = record.PutLogList();
    const std::size_t inRoom =
        MatchRoomKeys::MoveSquares(MatchRoomKeys::ReadText(room->customProperties(), MatchRoomKeys::MoveString)).size();
    if (moves.size() <= inRoom) return;
    // Only this phone's own moves can be missing from the room.
    for (std::size_t i = inRoom; i < moves.size(); ++i)
        if (moves[i].putColor() != _myColor) return;
    const auto& last = moves.back();
    // The square is numbered row by row, eight to a row: x 3, y 2 gives 19.
    const GameProcess::DataType::PutStoneInfo info{_myColor, last.point().x + 8 * last.point().y};
    context().log().info("The room lacks the own last move; sending it again.");
    // The move count goes along as the move's number, which fits the receiver's test for one more
    // than its own board holds.
    link->SendPutStoneInfo(info, static_cast<int>(moves.size()), record.GetGeneralReversiRecordString());
}

}  // namespace GameMain::Connection
