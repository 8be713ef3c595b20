#pragma once
// The game scene's room watchdog. In every mode it turns a clock that runs
// out into a forced finish and makes the forced finish happen once. Without
// a room (practice and bot games) it has no other duty and takes no frames.
// Online it checks the room at the start, applies what arrives through the
// room where the room client dispatches it (and, for what came while no move
// was awaited, at its frame update), lands the own move from the room's
// notification of the turn loop's own send, never anything of the opponent
// inside a write of this phone, ends the game when the opponent stays away, and drops
// and rejoins the room around the app's background; all of that stops once
// the game's finish has begun.

#include "foundation/GridState.hpp"
#include "game/customproperty/RoomState.hpp"
#include "platform/room/RoomClient.hpp"
#include "platform/room/RoomListener.hpp"
#include "platform/runtime/Component.hpp"

#include <memory>
#include <optional>
#include <string>

namespace GameMain {
class GameSingleton;
}
namespace GameMain::GameProcess {
class INoticeOuterEvent;
namespace TimeManage {
class TimeKeeper;
}
}  // namespace GameMain::GameProcess

namespace GameMain::Connection {

class ReJoinProcess;

class ConnectionManage : public platform::Component, private platform::room::RoomListener {
public:
    static constexpr int PlayerTtl = 120000;
    static constexpr int RoomTtl = 120000;
    static constexpr float ReJoinWaitSecond = 20.0f;
    static constexpr const char* ForceFinishName = "ForceFinish";

    ConnectionManage();
    ~ConnectionManage() override;

    // The own clock at 0 makes the opponent the winner, the opponent's the user.
    void Initialize(GameProcess::INoticeOuterEvent& noticeOuterEvent, GameProcess::TimeManage::TimeKeeper& timeKeeper,
                    GridState myColor);
    // Practice and bot games: the forced finish at once on this phone. Online:
    // the "ForceFinish" remote call through the room link, which runs it here
    // too; sent once per game (without a room, the finish runs here alone).
    void CallForceFinishFromRpc(GridState winnerColor);
    // The first call ends the game with that winner; later ones do nothing.
    void ForceFinish(GridState winnerColor);

    bool IsForceFinished() const { return _isForceFinished; }
    // Online: the opponent is away and the 20 s run.
    bool IsOtherDisconnected() const { return _isOtherDisconnected; }

    // More than two players in the room: only reported to analytics.
    static void CheckMatchingException();
    // Online and connected: "RS" := state.
    static void SetRoomState(CustomProperty::RoomState state);
    // Not connected and fully disconnected: reconnect and rejoin.
    static void RecoverConnection();

    void PlayerConnected(const platform::room::RoomPlayerPtr& player);
    // Hands the room's move to the board when the game waits for it: the opponent's only from the dispatch.
    void CustomRoomPropertiesChanged(const platform::room::PropertyTable& changed);
    void CheckReJoinWait();

protected:
    void onCreate() override;
    void onUpdate() override;
    void onPause(bool paused) override;
    void onDestroy() override;

private:
    void OnTimeLimit(GridState winnerColor);
    void StartOnline();
    void FailStart();
    void StopRoomDuties();
    void OnForceFinishCall(const platform::room::RpcCall& call);
    void OnReJoinSucceed();
    void OnReJoinFailed();
    // Once back in the room: a result written meanwhile, the opponent's presence, a lost own move.
    void OnRoomBack();
    void MarkOtherAbsent(bool restart);
    // The game's root while the phone is in the room and the turn loop waits for this turn's move.
    GameSingleton* RootAwaitingMove() const;
    // The room's next move beyond this board, when the turn loop waits for one; true when one landed.
    bool PushNextRoomMove();
    // Once a frame: the room's next move, else a finish the room calls for.
    void ApplyRoomMoves();
    void ResendOwnMoveIfMissing();
    // The room holds moves this board has not applied yet.
    bool RoomMovesPending() const;
    void CheckClockOut();
    bool Watching() const;

    // RoomListener
    void roomJoined() override;
    void rejoinFailed(platform::room::RoomErrorCode, const std::string&) override;
    void playerEntered(const platform::room::RoomPlayerPtr& player) override { PlayerConnected(player); }
    void playerLeft(const platform::room::RoomPlayerPtr& player) override;
    void playerActivityChanged(const platform::room::RoomPlayerPtr& player) override;
    void roomPropertiesChanged(const platform::room::PropertyTable& changed) override
    {
        CustomRoomPropertiesChanged(changed);
    }

    GameProcess::INoticeOuterEvent* _noticeOuterEvent = nullptr;
    GameProcess::TimeManage::TimeKeeper* _timeKeeper = nullptr;
    bool _isOtherDisconnected = false;
    double _disconnectStartTime = 0.0;
    bool _isForceFinished = false;
    // A forced finish waiting for the room's moves to reach the board.
    std::optional<GridState> _pendingFinishWinner;
    std::unique_ptr<ReJoinProcess> _reJoinProcess;
    std::string _otherName;
    GridState _myColor = GridState::Undefined;

    bool _isOnline = false;
    bool _isFinishing = false;
    bool _isForceFinishSent = false;
    platform::room::RoomClient* _client = nullptr;
    platform::room::RoomClient::Registration _subscription;
    platform::room::RoomClient::Registration _endpoint;
};

}  // namespace GameMain::Connection
