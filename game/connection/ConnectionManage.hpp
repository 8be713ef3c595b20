#pragma once
// The game scene's room watchdog. In every mode it turns a clock that runs
// out into a forced finish and makes the forced finish happen once. Without
// a room (practice and bot games) it has no other duty and takes no frames.

#include "foundation/GridState.hpp"
#include "platform/runtime/Component.hpp"

#include <string>

namespace GameMain::GameProcess {
class INoticeOuterEvent;
namespace TimeManage {
class TimeKeeper;
}
}  // namespace GameMain::GameProcess

namespace GameMain::Connection {

class ConnectionManage : public platform::Component {
public:
    static constexpr int PlayerTtl = 120000;
    static constexpr int RoomTtl = 120000;
    static constexpr float ReJoinWaitSecond = 20.0f;
    static constexpr const char* ForceFinishName = "ForceFinish";

    // The own clock at 0 makes the opponent the winner, the opponent's the user.
    void Initialize(GameProcess::INoticeOuterEvent& noticeOuterEvent, GameProcess::TimeManage::TimeKeeper& timeKeeper,
                    GridState myColor);
    // Practice and bot games: the forced finish at once on this phone. Online:
    // the "ForceFinish" remote call through the room link, which runs it here too.
    void CallForceFinishFromRpc(GridState winnerColor);
    // The first call ends the game with that winner; later ones do nothing.
    void ForceFinish(GridState winnerColor);

    bool IsForceFinished() const { return _isForceFinished; }

protected:
    void onCreate() override;

private:
    void OnTimeLimit(GridState winnerColor);

    GameProcess::INoticeOuterEvent* _noticeOuterEvent = nullptr;
    bool _isForceFinished = false;
    GridState _myColor = GridState::Undefined;
};

}  // namespace GameMain::Connection
