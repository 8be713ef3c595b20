/*
 * Shows a recorded game at any turn by playing or undoing moves from the position now on the
 * board, not by replaying from the start. _nowIndex is the last move played, -1 for the opening
 * position, and _grids is indexed [y][x]. ViewOrder works out the distance, RollForward or
 * RollBack edits _grids and lists the touched cells, and Redraw draws those and recounts. Moves
 * arriving through the subscription are only stored until ViewOrder reaches them.
 */
#include "game/viewboard/ViewBoard.hpp"

#include "foundation/GridStateHelper.hpp"
#include "game/viewboard/GridAppliers.hpp"

#include <algorithm>
#include <stdexcept>

namespace Board {

using PlayRecord::Playing::PutGridData;

ViewBoard::ViewBoard(GridAppliers::BoardGridApplier* boardGridApplier, platform::Observable<PutGridData> onPushNewLog)
    : _boardGrid(boardGridApplier)
{
    // The callback captures this, so the subscription must not outlive the board.
    _pushSubscription = onPushNewLog.subscribe([this](const PutGridData& log) { AddLog(log); });
    InitializeBoard();
}

void ViewBoard::InitializeBoard()
{
    for (auto& row : _grids) row.fill(GridState::None);
    _nowIndex = -1;
    _putPoint = {-1, -1};
    // Comes before Apply because it also hands the disc graphics to the cells. _putLogs is left
    // alone, so the same game can be stepped through again.
    if (_boardGrid != nullptr) _boardGrid->Initialize();
    _grids[3][3] = GridState::White;
    _grids[4][3] = GridState::Black;
    _grids[3][4] = GridState::Black;
    _grids[4][4] = GridState::White;
    if (_boardGrid != nullptr) _boardGrid->Apply(_grids, _putPoint);
    Recount();
}

void ViewBoard::InitializeLogs(const std::vector<PutGridData>& logs)
{
    // Only the list changes here; the grid and _nowIndex stay as they are until InitializeBoard or
    // ViewOrder is called.
    _putLogs = logs;
}

void ViewBoard::AddLog(PutGridData newLog)
{
    _putLogs.push_back(std::move(newLog));
}

GridState& ViewBoard::Cell(GridPoint point)
{
    // A recorded cell off the board means a damaged record; refuse it rather than write outside the grid.
    if (point.x < 0 || point.x > 7 || point.y < 0 || point.y > 7)
        throw std::out_of_range("A recorded move names a cell off the board.");
    return _grids[point.y][point.x];
}

void ViewBoard::ViewOrder(int targetTurn)
{
    // Out-of-range turns stop at the opening position or the last move. With no moves both bounds
    // are -1, so nothing happens.
    const int target = std::clamp(targetTurn, -1, logCount() - 1);
    const int steps = target - _nowIndex;
    if (steps == 0) return;
    std::vector<GridPoint> changed;
    if (steps > 0) {
        RollForward(steps, changed);
    } else {
        RollBack(-steps, changed);
    }
    Redraw(changed);
}

void ViewBoard::RollForward(int steps, std::vector<GridPoint>& changed)
{
    // From _nowIndex -1 with 3 steps this plays moves 0, 1 and 2 and ends at 2. Order matters,
    // since a later move may flip discs set by an earlier one.
    for (int i = 1; i <= steps; ++i) {
        const std::size_t index = static_cast<std::size_t>(_nowIndex + i);
        if (index >= _putLogs.size()) {
            _nowIndex = logCount() - 1;
            _putPoint = _putLogs.empty() ? GridPoint{-1, -1} : _putLogs.back().point();
            return;
        }
        const PutGridData& move = _putLogs[index];
        Cell(move.point()) = move.putColor();
        changed.push_back(move.point());
        for (const GridPoint& flipped : move.changeGrids()) {
            Cell(flipped) = move.putColor();
            changed.push_back(flipped);
        }
    }
    _nowIndex += steps;
    _putPoint = _putLogs[static_cast<std::size_t>(_nowIndex)].point();
}

void ViewBoard::RollBack(int steps, std::vector<GridPoint>& changed)
{
    // Undoes the newest move first: from _nowIndex 4 with 2 steps, moves 4 and 3 are taken back
    // and move 2 becomes the last.
    for (int i = 0; i < steps; ++i) {
        const int index = _nowIndex - i;
        const PutGridData& move = _putLogs[static_cast<std::size_t>(index)];
        Cell(move.point()) = GridState::None;
        changed.push_back(move.point());
        // The flipped discs belonged to the other side before this move, so they get the opposite
        // of its colour.
        const GridState before = GridStateHelper::GetFlipState(move.putColor());
        for (const GridPoint& flipped : move.changeGrids()) {
            Cell(flipped) = before;
            changed.push_back(flipped);
        }
        // Before move 0 there is no move to mark, so this returns early; the lines after the loop
        // would index _putLogs with -1.
        if (index == 0) {
            _nowIndex = -1;
            _putPoint = {-1, -1};
            return;
        }
    }
    _nowIndex -= steps;
    _putPoint = _putLogs[static_cast<std::size_t>(_nowIndex)].point();
}

void ViewBoard::Redraw(const std::vector<GridPoint>& changed)
{
    if (_boardGrid != nullptr) {
        std::vector<GridPoint> drawn;
        for (const GridPoint& point : changed) {
            // A cell touched by several moves is listed more than once but drawn once, in its
            // final state. Points were checked by Cell before being listed, so the indexing stays
            // on the board.
            if (std::find(drawn.begin(), drawn.end(), point) != drawn.end()) continue;
            drawn.push_back(point);
            _boardGrid->SetColor(_grids[point.y][point.x], point.y, point.x);
        }
        _boardGrid->ApplyMarker(_putPoint);
    }
    Recount();
}

void ViewBoard::Recount()
{
    // Counted afresh from the grid, so the totals cannot drift from it; the opening position gives
    // 2 and 2. A jump over many turns sets each count once, at the end.
    int black = 0;
    int white = 0;
    for (const auto& row : _grids)
        for (GridState cell : row) {
            if (cell == GridState::Black) ++black;
            if (cell == GridState::White) ++white;
        }
    _blackCount.setValue(black);
    _whiteCount.setValue(white);
}

}  // namespace Board
