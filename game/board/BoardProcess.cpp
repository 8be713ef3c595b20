/*
 * Connects the game's turns and moves to the board and passes the results on to the sound, the
 * move record, the counts and the markers. A move runs through SelectGrid, which sets the
 * move-done flag that TurnStart clears. Board() makes the board on demand, while SelectGrid and
 * the const queries never do: until it exists they refuse or give a neutral answer.
 */
#include "game/board/BoardProcess.hpp"

#include "game/board/TouchGrid.hpp"
#include "game/core/GameSingleton.hpp"
#include "game/core/IGameState.hpp"
#include "game/settings/GameEnvironment.hpp"

namespace GameMain::GameProcess {

void BoardProcess::SetSceneData(platform::AudioSource* putSound, Grids::TouchGridsSquare* touchGridsSquare)
{
    _putSound = putSound;
    _touchGridsSquare = touchGridsSquare;
}

GameBoard& BoardProcess::Board()
{
    if (!_board) _board = std::make_unique<GameBoard>();
    return *_board;
}

Grids::TouchGridsSquare* BoardProcess::TouchGrids()
{
    if (_touchGridsSquare == nullptr) _touchGridsSquare = getComponentInChildren<Grids::TouchGridsSquare>(true);
    return _touchGridsSquare;
}

void BoardProcess::InitializeBoard()
{
    GameBoard& board = Board();
    board.InitializeBoard();
    // The cells remain the same objects when the board is reset, so one binding serves every game
    // and a second would subscribe the views twice. When no grid is found the flag stays false and
    // the next call tries again.
    if (!_gridsBound) {
        if (auto* grids = TouchGrids()) {
            grids->SetReferenceGrids(board.gridInfos());
            _gridsBound = true;
        }
    }
    PublishCounts();
}

bool BoardProcess::PushGrid(int position, GridState color)
{
    if (GameSingleton::Instance(context()) == nullptr) return false;
    return SelectGrid(position, color);
}

// Splits the position into column and row: 19 gives x = 3, y = 2.
bool BoardProcess::SelectGrid(int positionInt, GridState color)
{
    // Truncating division: -1 becomes (-1, 0), off the board.
    const GridPoint cell{positionInt % 8, positionInt / 8};
    if (!_board) return false;
    std::vector<GridPoint> flipped;
    if (!_board->PutGrid(cell, color, flipped)) return false;
    if (_putSound != nullptr && SetUpApp::GameEnvironment::instance()->canPlaySound()) _putSound->play();
    // The flipped list is moved into the record, so nothing below may read it.
    if (auto* root = GameSingleton::Instance(context())) root->GameState().RecordMove(cell, color, std::move(flipped));
    PublishCounts();
    _isControlledInTurn = true;
    return true;
}

void BoardProcess::TurnStart(GridState color)
{
    _isControlledInTurn = false;
    Board().UpdateCanPutStoneAll(color);
}

bool BoardProcess::CanPutGrid(int y, int x, GridState color) const
{
    return _board && _board->CanPutStone(GridPoint{x, y}, color);
}

bool BoardProcess::CheckCanPutStoneAll(GridState putStone, bool gridStatusUpdate)
{
    // Both calls give the same answer, but the updating one also rewrites the legal-cell flag of
    // all 64 cells.
    return gridStatusUpdate ? Board().UpdateCanPutStoneAll(putStone) : Board().CanPutStoneAll(putStone);
}

GridState BoardProcess::GetAdvantageSide() const
{
    return _board ? _board->GetAdvantageSide() : GridState::None;
}

GameBoard::AiBoardData BoardProcess::GetBoardDataForAI() const
{
    return _board ? _board->GetBoardDataForAi() : GameBoard::AiBoardData{0, 0};
}

void BoardProcess::ActivateCanPutMarker()
{
    if (auto* grids = TouchGrids()) grids->ApplyAllCanPutMarker();
}

void BoardProcess::DisableCanPutMarker()
{
    if (auto* grids = TouchGrids()) grids->DisableAllCanPutMarker();
}

void BoardProcess::PublishCounts()
{
    const auto counts = Board().CountStones();
    _blackCount.setValue(counts.black);
    _whiteCount.setValue(counts.white);
}

void BoardProcess::onStart()
{
    // This also makes the board if there is none, so IsPrepareFinished() holds from here on, even
    // without a game root.
    PublishCounts();
    auto* root = GameSingleton::Instance(context());
    if (root == nullptr) return;
    Board().UpdateCanPutStoneAll(root->GameState().TurnColor());
    root->OnInitGameOrdered().subscribe([this](const platform::Unit&) { InitializeBoard(); }).addTo(*this);
}

}  // namespace GameMain::GameProcess
