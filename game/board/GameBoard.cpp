/*
 * Applies the flipping rules to the 8 x 8 board. CountFlipStone finds what a disc would flip, and
 * PutGrid, CanPutStone and the whole-board scans all rest on it, so they cannot disagree about a
 * move. Cells are indexed row first but GridPoint takes x first, so the order swaps wherever the
 * two meet. The IsCanPut flags are a snapshot: PutGrid leaves them alone, and UpdateCanPutStoneAll
 * has to run again after a move.
 */
#include "game/board/GameBoard.hpp"

#include "foundation/ArgumentErrors.hpp"
#include "foundation/GridStateHelper.hpp"

// Steps as (x, y): the three with x = -1, the two vertical ones, then the three with x = 1.
// Reordering them reorders the flips PutGrid reports.
const std::array<GridPoint, 8> GameBoard::AroundVectors = {
    GridPoint(-1, -1), GridPoint(-1, 0), GridPoint(-1, 1), GridPoint(0, -1),
    GridPoint(0, 1),   GridPoint(1, -1), GridPoint(1, 0),  GridPoint(1, 1),
};

GameBoard::GameBoard()
{
    InitializeBoard();
}

void GameBoard::InitializeBoard()
{
    for (auto& row : _gridInfos)
        for (auto& cell : row) cell.Initialize();
    // Sets just the four centre cells, so the clearing has to come first.
    PutDefaultStone();
}

void GameBoard::PutDefaultStone()
{
    _gridInfos[3][3].SetState(GridState::White);
    _gridInfos[4][3].SetState(GridState::Black);
    _gridInfos[3][4].SetState(GridState::Black);
    _gridInfos[4][4].SetState(GridState::White);
}

bool GameBoard::IsOutOfBoardRange(int y, int x)
{
    return y < 0 || x < 0 || x > 7 || y > 7;
}

std::optional<std::vector<GridPoint>> GameBoard::CountFlipStone(int y, int x, GridState putStone) const
{
    // The range test must come first, since it guards the array access after it.
    if (IsOutOfBoardRange(y, x) || _gridInfos[y][x].State() != GridState::None) return std::nullopt;
    const GridState opposite = GridStateHelper::GetFlipState(putStone);
    std::vector<GridPoint> canFlipGrids;
    for (const GridPoint& direction : AroundVectors) {
        const int nx = x + direction.x;
        const int ny = y + direction.y;
        // Looking at the neighbour first only spares calls; the walk would add nothing for one
        // that is off the board, empty or of the same colour.
        if (!IsOutOfBoardRange(ny, nx) && _gridInfos[ny][nx].State() == opposite)
            CheckCanFlipGrid(ny, nx, putStone, direction, canFlipGrids);
    }
    return canFlipGrids;
}

// Walks one direction; the run counts only when a disc of color closes it,
// and its cells are appended on the way back, so the farthest comes first.
bool GameBoard::CheckCanFlipGrid(int y, int x, GridState color, GridPoint searchDirection,
                                 std::vector<GridPoint>& canFlipGrids) const
{
    if (IsOutOfBoardRange(y, x)) return false;
    const GridState state = _gridInfos[y][x].State();
    if (state == color) return true;
    if (state != GridStateHelper::GetFlipState(color)) return false;
    // A cell is added only once the rest of its run is known to be closed, so an open run leaves
    // the list as it was. From the start position, Black at (2, 3) walks right over White at (3,
    // 3) to Black at (4, 3), and (3, 3) is added on return.
    if (!CheckCanFlipGrid(y + searchDirection.y, x + searchDirection.x, color, searchDirection, canFlipGrids))
        return false;
    canFlipGrids.emplace_back(x, y);
    return true;
}

bool GameBoard::PutGrid(GridPoint putPosition, GridState putColor, std::vector<GridPoint>& changeGrids)
{
    changeGrids.clear();
    auto flips = CountFlipStone(putPosition.y, putPosition.x, putColor);
    // An empty list is a free cell that brackets nothing; it is refused just like a missing one,
    // before anything is written.
    if (!flips || flips->empty()) return false;
    _gridInfos[putPosition.y][putPosition.x].SetState(putColor);
    FlipStone(*flips);
    // All marks are cleared before the new one is set, so a single cell carries the last-move
    // mark.
    ResetPutInfo();
    _gridInfos[putPosition.y][putPosition.x].SetPutAtLast(true);
    changeGrids = std::move(*flips);
    return true;
}

void GameBoard::FlipStone(const std::vector<GridPoint>& flipGrids)
{
    for (const GridPoint& point : flipGrids) {
        GridInfo& cell = _gridInfos[point.y][point.x];
        cell.SetState(GridStateHelper::GetFlipState(cell.State()));
    }
}

void GameBoard::ResetPutInfo()
{
    for (auto& row : _gridInfos)
        for (auto& cell : row) cell.SetPutAtLast(false);
}

bool GameBoard::CanPutStone(GridPoint position, GridState color) const
{
    const auto flips = CountFlipStone(position.y, position.x, color);
    return flips && !flips->empty();
}

bool GameBoard::CanPutStoneAll(GridState putStone) const
{
    for (int y = 0; y < GridLength; ++y)
        for (int x = 0; x < GridLength; ++x)
            if (CanPutStone(GridPoint(x, y), putStone)) return true;
    return false;
}

bool GameBoard::UpdateCanPutStoneAll(GridState putStone)
{
    bool any = false;
    for (int y = 0; y < GridLength; ++y)
        for (int x = 0; x < GridLength; ++x) {
            const bool can = CanPutStone(GridPoint(x, y), putStone);
            _gridInfos[y][x].IsCanPut(can);
            // The scan does not stop at the first legal cell, because the remaining cells would
            // keep flags from an earlier colour or position.
            any = any || can;
        }
    return any;
}

GameBoard::AiBoardData GameBoard::GetBoardDataForAi() const
{
    AiBoardData data{0, 0};
    for (int y = 0; y < GridLength; ++y)
        for (int x = 0; x < GridLength; ++x) {
            // The shift reaches 63, so the one must be 64 bits wide. At the start Black's cells
            // (4, 3) and (3, 4) give bits 28 and 35, White's (3, 3) and (4, 4) bits 27 and 36.
            const std::uint64_t bit = std::uint64_t{1} << (x + 8 * y);
            switch (const GridState state = _gridInfos[y][x].State()) {
            case GridState::Black: data.black |= bit; break;
            case GridState::White: data.white |= bit; break;
            case GridState::None:
            case GridState::Undefined: break;
            default: throw ArgumentOutOfRangeError("state", static_cast<std::int64_t>(state));
            }
        }
    return data;
}

GameBoard::StoneCount GameBoard::CountStones() const
{
    StoneCount count{0, 0};
    for (const auto& row : _gridInfos)
        for (const auto& cell : row) {
            if (cell.State() == GridState::Black) ++count.black;
            else if (cell.State() == GridState::White) ++count.white;
        }
    return count;
}

GridState GameBoard::GetAdvantageSide() const
{
    const auto [black, white] = CountStones();
    if (black > white) return GridState::Black;
    if (white > black) return GridState::White;
    return GridState::None;
}
