#pragma once
// The local user: the move is the last legal square tapped during the turn.

#include "foundation/GridState.hpp"
#include "game/player/Player.hpp"

namespace GameMain::GameProcess {
class BoardProcess;
}

namespace GameMain::GameProcess::Players {

class ControllablePlayer final : public Player {
public:
    ControllablePlayer(GridState myColor, BoardProcess& boardProcess) : _myColor(myColor), _boardProcess(&boardProcess)
    {}

    void Initialize() override {}
    void TurnStart() override;
    platform::Task<int> GetPutPosition(platform::CancellationToken token) override;
    void TurnEnd() override {}
    bool CheckCanPutPosition(int position) override;

private:
    bool _isCorrectedPutPosition = false;
    int _correctPutPosition = -1;
    GridState _myColor;
    BoardProcess* _boardProcess;
};

}  // namespace GameMain::GameProcess::Players
