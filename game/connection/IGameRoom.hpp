#pragma once
// What the game scene needs of the realtime room: the phone's current room
// link, kept in its slots. Practice and bot games have none (null), so every
// room duty of the scene is skipped for them; online play installs one.

#include "foundation/GridState.hpp"
#include "game/clock/IClockRoom.hpp"
#include "game/core/PutStoneInfo.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class AppContext;
}

namespace GameMain::Connection {

class IGameRoom : public GameProcess::TimeManage::IClockRoom {
public:
    // Connected, in the room, not dropping, and the internet reachable: a write can go out now.
    virtual bool CanSend() const = 0;

    // The move into "PC"/"PP" with its number (the moves on the board once it
    // is applied) and the game's move string up to and including it; the room
    // echoes it to this phone within the call.
    virtual void SendPutStoneInfo(GameProcess::DataType::PutStoneInfo info, int moveNumber,
                                  const std::string& moveString) = 0;
    // Claims the upload of the result: writes "Win" (with the final move
    // string and its number, for a phone that missed the last move) only if
    // the room holds no result yet, a compare-and-set, and answers whether the
    // room kept this phone's write. Dropped, it first rejoins for a while to
    // learn that. A phone whose claim is refused, or whose room already knew a
    // result, answers false: it must not upload. One that learns nothing in
    // time stays out of the room and uploads under the match's id if it has one.
    virtual platform::Task<bool> ClaimResult(GridState winner, int moveNumber, std::string moveString,
                                             platform::CancellationToken token) = 0;
    // The result the room holds ("Win" White, Black or None); none before the end.
    virtual std::optional<GridState> RoomResult() const = 0;
    // The move string of the game that result ends, as its claim wrote it; empty before the end.
    virtual std::string RoomResultMoves() const = 0;
    // The match's id shared by both phones ("GID"); empty when the room has none.
    virtual std::string GameId() const = 0;
    // The buffered "ForceFinish" remote call to every player, this phone
    // included; false when it could not be sent (not in the room).
    virtual bool SendForceFinish(GridState winner) = 0;
    // The own player's "BattleEnd".
    virtual void SetBattleEnd() = 0;
    // Every player in the room is inactive or has "BattleEnd" (true outside a room).
    virtual bool EveryPlayerLeftBattle() const = 0;
    virtual void Disconnect() = 0;
};

// The phone's room link; null when the game runs without a room.
std::shared_ptr<IGameRoom> CurrentGameRoom(platform::AppContext& context);
void SetCurrentGameRoom(platform::AppContext& context, std::shared_ptr<IGameRoom> room);

}  // namespace GameMain::Connection
