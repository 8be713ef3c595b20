/*
 * Binds the cell views to the board and sends taps back to the game. SetReferenceGrids goes down
 * from square to lines to cells, where each view subscribes to its cell; discs and last-move marks
 * then follow by themselves. The legal-cell markers do not, as IsCanPut is a plain flag:
 * ApplyAllCanPutMarker has to be called after the board has updated it.
 */
#include "game/board/TouchGrid.hpp"

#include "foundation/GridStateHelper.hpp"
#include "game/core/GameSingleton.hpp"
#include "game/core/IGameState.hpp"

namespace GameMain::Grids {

void TouchGrid::SetViews(platform::Image& stoneImage, platform::SceneObject& enableSight,
                         platform::SceneObject& putSight)
{
    _stoneImage = &stoneImage;
    _enableSight = &enableSight;
    _putSight = &putSight;
}

void TouchGrid::Initialize(int position, const GridInfo& referenceGrid, platform::Sprite whiteStone,
                           platform::Sprite blackStone)
{
    _positionOnBoard = position;
    // Only the address is kept, so the cell must outlive its use by this view.
    _referenceGrid = &referenceGrid;
    _whiteStone = std::move(whiteStone);
    _blackStone = std::move(blackStone);
    // The sprites are stored before this, so that even an immediate first notification finds them.
    referenceGrid.OnStateChanged().subscribe([this](const GridState& s) { UpdateViewStone(s); }).addTo(*this);
    referenceGrid.OnPutAtLastChanged().subscribe([this](const bool& on) { UpdatePutLastMarker(on); }).addTo(*this);
}

void TouchGrid::UpdateViewStone(GridState state)
{
    // A colour that arrives before SetViews is dropped here and not replayed later.
    if (_stoneImage == nullptr) return;
    _stoneImage->setSprite(GridStateHelper::SelectSpriteFromState(state, _whiteStone, _blackStone));
    _stoneImage->sceneObject().setActive(state != GridState::None);
}

void TouchGrid::UpdatePutLastMarker(bool active)
{
    if (_putSight != nullptr) _putSight->setActive(active);
}

void TouchGrid::ApplyCanPutMarker()
{
    if (_enableSight == nullptr || _referenceGrid == nullptr) return;
    const auto* root = GameSingleton::Instance(context());
    const bool mine = root != nullptr && !root->GameState().IsFinished() && root->GameState().IsMyTurn();
    // Set in either case, so a marker left from an earlier turn goes out when the game is over or
    // the turn is not the local user's.
    _enableSight->setActive(mine && _referenceGrid->IsCanPut());
}

void TouchGrid::DisableCanPutMarker()
{
    if (_enableSight != nullptr) _enableSight->setActive(false);
}

void TouchGrid::onPointerClick()
{
    // Neither turn nor legality is checked here; the game state receives the bare position.
    if (auto* root = GameSingleton::Instance(context())) root->GameState().TapSquare(_positionOnBoard);
}

void TouchGridsLine::Initialize(int lineNumber, const std::array<GridInfo, 8>& referenceGrids,
                                const platform::Sprite& whiteStone, const platform::Sprite& blackStone)
{
    for (int i = 0; i < 8; ++i)
        if (_horizontalGrids[i] != nullptr)
            _horizontalGrids[i]->Initialize(lineNumber * 8 + i, referenceGrids[i], whiteStone, blackStone);
}

void TouchGridsLine::ApplyAllCanPutMarker()
{
    for (auto* grid : _horizontalGrids)
        if (grid != nullptr) grid->ApplyCanPutMarker();
}

void TouchGridsLine::DisableAllCanPutMarker()
{
    for (auto* grid : _horizontalGrids)
        if (grid != nullptr) grid->DisableCanPutMarker();
}

void TouchGridsSquare::SetLines(const std::array<TouchGridsLine*, 8>& verticalLines, platform::Sprite whiteStone,
                                platform::Sprite blackStone)
{
    // Must run before SetReferenceGrids, which hands these lines and sprites down; sprites set
    // later do not reach cells already bound.
    _verticalLines = verticalLines;
    _whiteStone = std::move(whiteStone);
    _blackStone = std::move(blackStone);
}

void TouchGridsSquare::SetReferenceGrids(const std::array<std::array<GridInfo, 8>, 8>& gridInfos)
{
    for (int line = 0; line < 8; ++line)
        if (_verticalLines[line] != nullptr)
            _verticalLines[line]->Initialize(line, gridInfos[line], _whiteStone, _blackStone);
}

void TouchGridsSquare::ApplyAllCanPutMarker()
{
    for (auto* line : _verticalLines)
        if (line != nullptr) line->ApplyAllCanPutMarker();
}

void TouchGridsSquare::DisableAllCanPutMarker()
{
    for (auto* line : _verticalLines)
        if (line != nullptr) line->DisableAllCanPutMarker();
}

}  // namespace GameMain::Grids
