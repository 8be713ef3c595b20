#include "game/connection/ConnectionManage.hpp"

#include "foundation/ArgumentErrors.hpp"
#include "foundation/GridStateHelper.hpp"
#include "game/clock/TimeKeeper.hpp"
#include "game/connection/IGameRoom.hpp"
#include "game/flow/INoticeOuterEvent.hpp"
#include "game/settings/GameSettings.hpp"

namespace GameMain::Connection {

using Settings::GameSettings;

void ConnectionManage::onCreate()
{
    // Without a room there is nothing to watch each frame; the calls below still work.
    if (GameSettings::Instance()->Mode() != GameSettings::GameMode::Multi) setEnabled(false);
}

void ConnectionManage::Initialize(GameProcess::INoticeOuterEvent& noticeOuterEvent,
                                  GameProcess::TimeManage::TimeKeeper& timeKeeper, GridState myColor)
{
    _noticeOuterEvent = &noticeOuterEvent;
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

void ConnectionManage::OnTimeLimit(GridState winnerColor)
{
    const bool online = GameSettings::Instance()->Mode() == GameSettings::GameMode::Multi;
    if (online) {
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
    case GameSettings::GameMode::Multi:
        if (const auto room = CurrentGameRoom(context())) room->SendForceFinish(winnerColor);
        break;
    default: throw ArgumentOutOfRangeError("Mode", static_cast<std::int64_t>(mode));
    }
}

void ConnectionManage::ForceFinish(GridState winnerColor)
{
    if (_isForceFinished) return;
    _isForceFinished = true;
    if (_noticeOuterEvent != nullptr) _noticeOuterEvent->ForceFinish(winnerColor);
}

}  // namespace GameMain::Connection
