#pragma once
// How the room watchdog ends a game from outside the turn loop.

#include "foundation/GridState.hpp"

namespace GameMain::GameProcess {

class INoticeOuterEvent {
public:
    virtual ~INoticeOuterEvent() = default;
    virtual void ForceFinish(GridState winnerColor) = 0;
};

}  // namespace GameMain::GameProcess
