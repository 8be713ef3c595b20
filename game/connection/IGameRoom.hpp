#pragma once
// What the game scene needs of the realtime room: the phone's current room
// link, kept in its slots. Practice and bot games have none (null), so every
// room duty of the scene is skipped for them; online play installs one.

#include "foundation/GridState.hpp"
#include "game/flow/PutStoneInfo.hpp"

#include <memory>
#include <optional>

namespace platform {
class AppContext;
}

namespace GameMain::Connection {

class IGameRoom {
public:
    struct ClockValues {
        float black;  // "BT"
        float white;  // "WT"
    };

    virtual ~IGameRoom() = default;

    // Connected to the room service (in a room or not).
    virtual bool IsConnected() const = 0;
    // Connected, in the room, not dropping, and the internet reachable: a write can go out now.
    virtual bool CanSend() const = 0;
    virtual bool IsMasterClient() const = 0;

    // The move into "PC"/"PP"; the room echoes it to this phone within the call.
    virtual void SendPutStoneInfo(GameProcess::DataType::PutStoneInfo info) = 0;
    virtual void WriteClocks(ClockValues values) = 0;
    // None while not in a room.
    virtual std::optional<ClockValues> ReadClocks() const = 0;
    // "Win", by the master only.
    virtual void SendWinner(GridState winner) = 0;
    // The buffered "ForceFinish" remote call to every player, this phone included.
    virtual void SendForceFinish(GridState winner) = 0;
    // The own player's "BattleEnd".
    virtual void SetBattleEnd() = 0;
    // Every player in the room is inactive or has "BattleEnd".
    virtual bool EveryPlayerLeftBattle() const = 0;
    virtual void Disconnect() = 0;
};

// The phone's room link; null when the game runs without a room.
std::shared_ptr<IGameRoom> CurrentGameRoom(platform::AppContext& context);
void SetCurrentGameRoom(platform::AppContext& context, std::shared_ptr<IGameRoom> room);

}  // namespace GameMain::Connection
