#pragma once
// The rules of the 8 x 8 board: legality, the discs a move flips and in which
// order, whether a colour can move, the disc count and leader, and the two
// bitboards the engine takes. It knows nothing of turns or players; a refused
// move (off the board, occupied, bracketing nothing) changes nothing, which is
// what makes repeated or stale moves from the room harmless.
//
// The flipped cells of a move are grouped by direction in AroundVectors order,
// each group farthest first; match records store that order.

#include "foundation/GridState.hpp"
#include "game/board/GridInfo.hpp"
#include "game/core/GridPoint.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class GameBoard {
public:
    static constexpr int GridLength = 8;
    // Indexed [y][x], row first.
    using GridInfos = std::array<std::array<GridInfo, GridLength>, GridLength>;

    static const std::array<GridPoint, 8> AroundVectors;

    struct AiBoardData {
        std::uint64_t black;
        std::uint64_t white;
    };
    struct StoneCount {
        int black;
        int white;
    };

    GameBoard();
    GameBoard(const GameBoard&) = delete;
    GameBoard& operator=(const GameBoard&) = delete;

    // Every cell cleared, then the start position.
    void InitializeBoard();

    // Places a disc when legal; changeGrids gets the flipped cells, and is
    // emptied when the move is refused. The caller checks whose turn it is.
    bool PutGrid(GridPoint putPosition, GridState putColor, std::vector<GridPoint>& changeGrids);
    bool CanPutStone(GridPoint position, GridState color) const;
    bool CanPutStoneAll(GridState putStone) const;
    // Sets every cell's IsCanPut for that colour; true when any is set.
    bool UpdateCanPutStoneAll(GridState putStone);

    // Bit x + 8y of black for each Black cell, of white for each White cell.
    AiBoardData GetBoardDataForAi() const;
    StoneCount CountStones() const;
    // The colour with more discs; None when equal.
    GridState GetAdvantageSide() const;

    GridInfos& gridInfos() { return _gridInfos; }
    const GridInfos& gridInfos() const { return _gridInfos; }

private:
    void PutDefaultStone();
    // None when (x, y) is off the board or taken; else the cells a disc of putStone there flips.
    std::optional<std::vector<GridPoint>> CountFlipStone(int y, int x, GridState putStone) const;
    bool CheckCanFlipGrid(int y, int x, GridState color, GridPoint searchDirection,
                          std::vector<GridPoint>& canFlipGrids) const;
    void FlipStone(const std::vector<GridPoint>& flipGrids);
    void ResetPutInfo();
    static bool IsOutOfBoardRange(int y, int x);

    GridInfos _gridInfos;
};
