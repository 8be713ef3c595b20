#pragma once
// The online opponent: its move arrives through the room and is applied by
// the room watchdog; this player only waits for it to land.

#include "game/player/Player.hpp"

namespace GameMain::GameProcess {
class BoardProcess;
}

namespace GameMain::GameProcess::Players {

class MatchOtherPlayer final : public Player {
public:
    explicit MatchOtherPlayer(BoardProcess& boardProcess) : _boardProcess(&boardProcess) {}

    void Initialize() override {}
    void TurnStart() override {}
    // -1 once a move has been applied in this turn.
    platform::Task<int> GetPutPosition(platform::CancellationToken token) override;
    void TurnEnd() override {}
    bool CheckCanPutPosition(int) override { return false; }

private:
    BoardProcess* _boardProcess;
};

}  // namespace GameMain::GameProcess::Players
