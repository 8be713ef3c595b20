/*
 * Connects the game scene to the room client: it sends moves, clocks and finish signals, and
 * settles which phone may upload the result. A claim is written with the value "Win" is expected
 * to have, then waited on until a property change, a failed write or the local copy of the room
 * tells the outcome, or the deadline passes. The listener callbacks and the waiting claim share
 * the claim fields. The match id and result are copied out whenever the room is readable, so they
 * can still be answered once the room is gone.
 */
#include "game/connection/RoomGameLink.hpp"

#include "game/connection/MatchRoomKeys.hpp"
#include "game/customproperty/PlayerPropertyWrapper.hpp"
#include "game/customproperty/RoomPropertyWrapper.hpp"
#include "game/customproperty/RoomViewIds.hpp"
#include "game/savedata/ResultUpload.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/task/FrameAwaits.hpp"

#include <cmath>

namespace GameMain::Connection {

using CustomProperty::PlayerPropertyWrapper;
using CustomProperty::RoomPropertyWrapper;
using platform::room::ClientState;
using platform::room::PropertyTable;

namespace {

// None is a finished game's result just like the two colours; Undefined is the value that means no
// result yet.
bool IsResult(GridState value)
{
    return value == GridState::White || value == GridState::Black || value == GridState::None;
}

// "Win" as the table holds it; Undefined also for a value of another type.
GridState StoredWinner(const PropertyTable& table)
{
    try {
        return RoomPropertyWrapper::WinnerColorKey().GetProperty(table);
    } catch (const CustomProperty::InvalidCastError&) {
        return GridState::Undefined;
    }
}

}  // namespace

// Subscribes before writing the id, so the change that write causes is heard. The direct read at
// the end serves a phone that was already in the room, whose join was reported before this link
// listened.
RoomGameLink::RoomGameLink(platform::AppContext& context, platform::room::RoomClient& client)
    : _context(&context), _client(&client), _subscription(client.subscribe(*this))
{
    EnsureGameId();
    KeepWhatTheRoomTells();
}

bool RoomGameLink::IsConnected() const
{
    return _client->isConnected();
}

bool RoomGameLink::CanSend() const
{
    return _client->isConnected() && _client->inRoom() && _client->state() != ClientState::Disconnected &&
        _context->app().internetReachable();
}

bool RoomGameLink::IsMasterClient() const
{
    return _client->isMasterClient();
}

// Move, number and move string go out in one write, so a reader can match the count and the string
// to the move they belong to.
void RoomGameLink::SendPutStoneInfo(GameProcess::DataType::PutStoneInfo info, int moveNumber,
                                    const std::string& moveString)
{
    RoomPropertyWrapper change;
    change.PutStoneInfo(info);
    PropertyTable& table = change.ToHashTable();
    table[MatchRoomKeys::MoveNumber] = static_cast<std::int32_t>(moveNumber);
    table[MatchRoomKeys::MoveString] = moveString;
    _client->setRoomProperties(table);
}

void RoomGameLink::WriteClocks(ClockValues values)
{
    RoomPropertyWrapper change;
    change.BlackTime(values.black);
    change.WhiteTime(values.white);
    // Written every frame: sent at the client's send rate, the latest values only.
    _client->setRoomPropertiesAtSendRate(change.ToHashTable());
}

std::optional<IGameRoom::ClockValues> RoomGameLink::ReadClocks() const
{
    const auto room = _client->room();
    if (!room) return std::nullopt;
    ClockValues values{};
    try {
        const PropertyTable& table = room->customProperties();
        values.black = RoomPropertyWrapper::BlackTimeKey().GetProperty(table);
        values.white = RoomPropertyWrapper::WhiteTimeKey().GetProperty(table);
    } catch (const CustomProperty::InvalidCastError&) {
        return std::nullopt;
    }
    // The clocks are answered as a pair or not at all: one NaN or infinite value discards the
    // other as well.
    if (!std::isfinite(values.black) || !std::isfinite(values.white)) return std::nullopt;
    return values;
}

const std::string& RoomGameLink::MyName() const
{
    return _client->localPlayer()->name;
}

// Meant to be called repeatedly, as each call may also ask for a rejoin. True can mean merely that
// time is up, so callers still have to look whether there is a room.
bool RoomGameLink::InRoomOrAfter(double deadline)
{
    if (_client->inRoom()) return true;
    // The finish's own rejoin: only to learn the claim's outcome.
    if (_client->state() == ClientState::Disconnected) _client->reconnectAndRejoin();
    return _context->clock().time() >= deadline;
}

// No value means the outcome is still unknown, while false means the result belongs to another
// phone. An outcome already recorded by a callback goes before the local copy of the room, and it
// is still available without a room.
std::optional<bool> RoomGameLink::ClaimOutcomeFromRoom() const
{
    if (_claimOutcome) return _claimOutcome;
    const auto room = _client->room();
    if (!room) return std::nullopt;
    const PropertyTable& table = room->customProperties();
    if (!IsResult(StoredWinner(table))) return std::nullopt;
    return MatchRoomKeys::ReadText(table, MatchRoomKeys::ResultClaimant) == MyName();
}

platform::Task<bool> RoomGameLink::ClaimResult(GridState winner, int moveNumber, std::string moveString,
                                               platform::CancellationToken token)
{
    // One deadline covers both waits: if 12 of the 20 seconds go into getting back into the room,
    // 8 remain for the answer.
    const double deadline = _context->clock().time() + ClaimWaitSeconds;
    co_await platform::waitUntil([this, deadline] { return InRoomOrAfter(deadline); }, token);
    const auto room = _client->room();
    if (!room) co_return GiveUpTheClaim("The result could not be claimed: not in the room");
    const PropertyTable& current = room->customProperties();
    if (IsResult(StoredWinner(current))) co_return false;  // the room knew the result first

    RoomPropertyWrapper change;
    change.WinnerColor(winner);
    PropertyTable& claim = change.ToHashTable();
    claim[MatchRoomKeys::ResultClaimant] = MyName();
    claim[MatchRoomKeys::MoveNumber] = static_cast<std::int32_t>(moveNumber);
    // Copied here and moved on the next line; the other order would store an empty text under the
    // result's key.
    claim[MatchRoomKeys::ResultMoves] = moveString;
    claim[MatchRoomKeys::MoveString] = std::move(moveString);
    // The compare half of the claim. If "Win" is present without a result, the room must still
    // hold Undefined; if the key is absent, the monostate entry stands for a key that is not
    // there.
    PropertyTable expected;
    if (current.count(RoomPropertyWrapper::WinnerColorKey().hashKey()) != 0) {
        RoomPropertyWrapper(expected).WinnerColor(GridState::Undefined);
    } else {
        expected[RoomPropertyWrapper::WinnerColorKey().hashKey()] = std::monostate{};
    }
    // The claim state is set up before the write, because the answer may arrive within the call
    // and roomPropertiesChanged ignores results while _claimSent is false.
    _claimSent = true;
    _claimOutcome.reset();
    _claimLost = false;
    // Kept as members so that the same write, with the same expectation, can be repeated after a
    // drop.
    _claim = claim;
    _claimExpected = expected;
    if (!_client->setRoomProperties(_claim, _claimExpected)) co_return false;

    // Looks for an outcome first, so a claim the rejoined room already holds is not sent again.
    // Otherwise each loss of the room leads to one resend: the flag is raised while outside and
    // lowered on the first pass back inside.
    const auto settledOrLate = [this, deadline] {
        if (ClaimOutcomeFromRoom()) return true;
        if (!_client->inRoom()) {
            // A write in flight when the link went is lost: sent again once back.
            _claimLost = true;
        } else if (_claimLost) {
            _claimLost = false;
            _context->log().info("The result claim is sent again after the rejoin.");
            _client->setRoomProperties(_claim, _claimExpected);
        }
        // Called for its rejoin request only; its answer is dropped, since being in the room does
        // not yet settle the claim.
        InRoomOrAfter(deadline);
        return _context->clock().time() >= deadline;
    };
    co_await platform::waitUntil(settledOrLate, token);
    // Asked once more because the wait also ends at the deadline. An outcome can be known while
    // the link is down, hence the step out of the room before answering.
    if (const auto outcome = ClaimOutcomeFromRoom()) {
        StayOutOfTheRoom();
        co_return *outcome;
    }
    co_return GiveUpTheClaim("The result claim was not answered");
}

// With a match id the answer is true even though the claim stayed open; without one two uploads
// could not be recognised as the same game, so the answer is false.
bool RoomGameLink::GiveUpTheClaim(const std::string& why)
{
    StayOutOfTheRoom();
    // Upload under the match's shared id, which the server keeps once however
    // often it is sent; its answer names the game it keeps.
    const bool upload = !GameId().empty();
    _context->log().warning(why +
                            (upload ? "; uploading under the match id." : " and the match has no id; not uploading."));
    return upload;
}

void RoomGameLink::StayOutOfTheRoom()
{
    // The finish's own rejoin ends with the claim: a phone back in the room
    // after its game has ended would hold the other phone's finish up.
    if (!_client->inRoom()) _client->disconnect();
}

void RoomGameLink::roomJoined()
{
    KeepWhatTheRoomTells();
}

void RoomGameLink::roomPropertiesChanged(const PropertyTable& changed)
{
    KeepWhatTheRoomTells();
    // The first result seen after sending decides, and later changes cannot turn it. Changes
    // without a result, such as moves or clocks, pass through undecided.
    if (!_claimSent || _claimOutcome) return;
    if (!IsResult(StoredWinner(changed))) return;
    _claimOutcome = MatchRoomKeys::ReadText(changed, MatchRoomKeys::ResultClaimant) == MyName();
}

void RoomGameLink::setPropertiesFailed(platform::room::PropertyScope scope, const PropertyTable& attempted,
                                       platform::room::RoomErrorCode)
{
    if (scope != platform::room::PropertyScope::Room || !_claimSent || _claimOutcome) return;
    // Failed writes of other kinds end up here too. Only a claim carries the claimant's name, so a
    // refused move or clock write does not count as a lost claim.
    if (MatchRoomKeys::ReadText(attempted, MatchRoomKeys::ResultClaimant) == MyName()) _claimOutcome = false;
}

// Only overwrites with something found: an empty id or a missing result leaves the earlier copy in
// place. It is const with mutable fields because the const getters refresh through it.
void RoomGameLink::KeepWhatTheRoomTells() const
{
    const auto room = _client->room();
    if (!room) return;
    const PropertyTable& table = room->customProperties();
    std::string id = MatchRoomKeys::ReadText(table, MatchRoomKeys::GameId);
    if (!id.empty()) _lastGameId = std::move(id);
    const GridState stored = StoredWinner(table);
    if (IsResult(stored)) {
        _lastResult = stored;
        _lastResultMoves = MatchRoomKeys::ReadText(table, MatchRoomKeys::ResultMoves);
    }
}

std::string RoomGameLink::GameId() const
{
    // Refreshes first and then answers from the copy, so the last known id is returned even
    // without a room; the two result getters work the same way.
    KeepWhatTheRoomTells();
    return _lastGameId;
}

std::optional<GridState> RoomGameLink::RoomResult() const
{
    KeepWhatTheRoomTells();
    return _lastResult;
}

std::string RoomGameLink::RoomResultMoves() const
{
    KeepWhatTheRoomTells();
    return _lastResultMoves;
}

void RoomGameLink::EnsureGameId()
{
    const auto room = _client->room();
    if (!room || !MatchRoomKeys::ReadText(room->customProperties(), MatchRoomKeys::GameId).empty()) return;
    // The expected monostate makes the write count only while the key is absent. If both phones
    // find no id and write at once, the later write is refused and both go on with the first id.
    _client->setRoomProperties({{MatchRoomKeys::GameId, SaveData::NewGameId()}},
                               PropertyTable{{MatchRoomKeys::GameId, std::monostate{}}});
}

bool RoomGameLink::SendForceFinish(GridState winner)
{
    if (!_client->inRoom()) return false;
    return _client->rpc(CustomProperty::GameMainViewId, "ForceFinish", {static_cast<std::int32_t>(winner)},
                        platform::room::RpcTarget::AllBuffered);
}

void RoomGameLink::SetBattleEnd()
{
    PlayerPropertyWrapper change;
    change.IsFinishedBattle(true);
    _client->setLocalPlayerProperties(change.ToHashTable());
}

// One active player without the finished flag is enough for false; inactive players are passed
// over, so a phone does not wait for an opponent who has dropped. A flag of the wrong type counts
// as not finished.
bool RoomGameLink::EveryPlayerLeftBattle() const
{
    const auto room = _client->room();
    if (!room) return true;
    for (const auto& player : room->players()) {
        if (player->isInactive) continue;
        try {
            if (!PlayerPropertyWrapper::IsFinishedBattleKey().GetProperty(player->properties)) return false;
        } catch (const CustomProperty::InvalidCastError&) {
            return false;
        }
    }
    return true;
}

void RoomGameLink::Disconnect()
{
    _client->disconnect();
}

}  // namespace GameMain::Connection
