#pragma once
// The game scene's owner of the board: every move that lands, whoever made
// it, goes through PushGrid, which applies it with the board rules, records
// it, plays the disc sound and publishes the disc counts. A refused move
// changes nothing, so repeated or stale moves are harmless.

#include "foundation/GridState.hpp"
#include "game/board/GameBoard.hpp"
#include "platform/reactive/ReactiveProperty.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/ui/Animator.hpp"

#include <memory>

namespace GameMain::Grids {
class TouchGridsSquare;
}

namespace GameMain::GameProcess {

class BoardProcess : public platform::Component {
public:
    // The scene data: the disc sound and the touch grid (else found among the children).
    void SetSceneData(platform::AudioSource* putSound, Grids::TouchGridsSquare* touchGridsSquare);

    // The start position (the board made on first use), the grid bound, the counts published.
    void InitializeBoard();
    // Applies a move while the scene's root exists.
    bool PushGrid(int position, GridState color);
    bool SelectGrid(int positionInt, GridState color);
    // Clears the move-done flag and marks the cells colour may play.
    void TurnStart(GridState color);
    bool CanPutGrid(int y, int x, GridState color) const;
    bool CanPutGrid(int point, GridState color) const { return CanPutGrid(point / 8, point % 8, color); }
    bool CheckCanPutStoneAll(GridState putStone, bool gridStatusUpdate);
    GridState GetAdvantageSide() const;
    GameBoard::AiBoardData GetBoardDataForAI() const;
    void ActivateCanPutMarker();
    void DisableCanPutMarker();
    bool IsPrepareFinished() const { return _board != nullptr; }

    int BlackCount() const { return _blackCount.value(); }
    int WhiteCount() const { return _whiteCount.value(); }
    platform::Observable<int> OnBlackCountChanged() const { return _blackCount.asObservable(); }
    platform::Observable<int> OnWhiteCountChanged() const { return _whiteCount.asObservable(); }
    // A move has been applied since the last TurnStart.
    bool IsControlledInTurn() const { return _isControlledInTurn; }

    // The board itself (made on first use).
    GameBoard& Board();

protected:
    void onStart() override;

private:
    Grids::TouchGridsSquare* TouchGrids();
    void PublishCounts();

    platform::AudioSource* _putSound = nullptr;
    Grids::TouchGridsSquare* _touchGridsSquare = nullptr;
    std::unique_ptr<GameBoard> _board;
    platform::ReactiveProperty<int> _blackCount{0};
    platform::ReactiveProperty<int> _whiteCount{0};
    bool _isControlledInTurn = false;
    bool _gridsBound = false;
};

}  // namespace GameMain::GameProcess
