#pragma once
// A whole game of random legal moves from a seed, played on the game's own
// board and recorded as the game records it (flips, passes implied), for
// tests and tools that need finished games quickly.

#include "foundation/GridState.hpp"
#include "game/board/GameBoard.hpp"
#include "game/record/MatchRecorder.hpp"

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace testsupport {

inline GridState Opposite(GridState color)
{
    return color == GridState::Black ? GridState::White : GridState::Black;
}

// The recorder of a finished game; the winner is the colour with more discs (None on equal counts).
inline std::shared_ptr<PlayRecord::MatchRecorder> PlayRandomGame(unsigned seed, GridState myColor,
                                                                 std::string otherUuid, std::string otherName)
{
    auto recorder = std::make_shared<PlayRecord::MatchRecorder>(myColor, std::move(otherUuid), std::move(otherName));
    std::mt19937 random(seed);
    GameBoard board;
    board.InitializeBoard();
    GridState turn = GridState::Black;
    for (int moveTurn = 1;; ++moveTurn) {
        std::vector<GridPoint> legal;
        for (int y = 0; y < GameBoard::GridLength; ++y)
            for (int x = 0; x < GameBoard::GridLength; ++x)
                if (board.CanPutStone(GridPoint(x, y), turn)) legal.emplace_back(x, y);
        if (legal.empty()) {
            if (!board.CanPutStoneAll(Opposite(turn))) break;
            turn = Opposite(turn);
            continue;
        }
        const GridPoint point = legal[random() % legal.size()];
        std::vector<GridPoint> flips;
        board.PutGrid(point, turn, flips);
        recorder->RecordData().AddNewRecord(PlayRecord::Playing::PutGridData(point, turn, moveTurn, flips));
        turn = Opposite(turn);
    }
    recorder->RecordData().winnerColor(board.GetAdvantageSide());
    return recorder;
}

}  // namespace testsupport
