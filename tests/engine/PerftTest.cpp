#include "engine/Perft.hpp"
#include "engine/ReversiBoard.hpp"

#include <gtest/gtest.h>

using Control::AIModule::perft;
using Control::AIModule::ReversiBoard;

TEST(Perft, StartPositionMatchesPublishedCounts)
{
    const std::uint64_t expected[] = {1, 4, 12, 56, 244, 1396, 8200, 55092, 390216, 3005288};
    for (int d = 0; d <= 9; ++d)
        EXPECT_EQ(perft(ReversiBoard::DEFAULT_BLACK, ReversiBoard::DEFAULT_WHITE, d), expected[d]) << "depth " << d;
}

TEST(Perft, PassIsOnePlyAndFinishedGameIsOneLeaf)
{
    // Black alone on the board: nobody can move, the game is over.
    EXPECT_EQ(perft(0x1, 0, 5), 1u);
    // Black to move has no move, white has one: the pass takes a ply.
    // Square 0 black, 1 white, 2 empty: white cannot capture; black can at 2.
    const std::uint64_t black = 0x1, white = 0x2;
    EXPECT_EQ(perft(white, black, 1), 1u);  // white passes: one leaf at depth 1
    EXPECT_EQ(perft(white, black, 2), 1u);  // pass, then black's single move
}
