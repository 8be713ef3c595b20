/*
 * Exercises the board through its public calls, with positions written as bit sets in which square
 * 8 * row + column is one bit. The tests start from the default opening or from a small position
 * given to reset, play moves with put, and read back both colours, the side to move, the turn
 * count and the history. They pin down what a refused move leaves alone, how a pass or a finished
 * game shows itself, and that undo goes back over both. The last test fixes the text drawing
 * character by character.
 */
#include "engine/ReversiBoard.hpp"

#include "Bits.hpp"

#include <gtest/gtest.h>

using Control::AIModule::ReversiBoard;
using Control::AIModule::ReversiBoardAI;
using testsupport::bits;

TEST(ReversiBoard, StartPosition)
{
    ReversiBoard b;
    EXPECT_EQ(b.curBlack(), ReversiBoard::DEFAULT_BLACK);
    EXPECT_EQ(b.curWhite(), ReversiBoard::DEFAULT_WHITE);
    EXPECT_TRUE(b.isSente());
    EXPECT_EQ(b.canSetFlag(), bits({19, 26, 37, 44}));
    for (int s : {19, 26, 37, 44}) EXPECT_TRUE(b.canPut(s));
    // Column 3, row 2 is square 3 + 8 * 2 = 19, one of the four opening moves.
    EXPECT_TRUE(b.canPut(3, 2));
    EXPECT_FALSE(b.canPut(0));
}

TEST(ReversiBoard, RefusesOutOfRangeIllegalAndOccupied)
{
    ReversiBoard b;
    for (int pos : {-1, 64, 1000, 0, 27, 28}) EXPECT_FALSE(b.put(pos)) << pos;
    EXPECT_FALSE(b.put(8, 0));  // no aliasing through x + 8y
    EXPECT_FALSE(b.put(-1, 3));
    EXPECT_EQ(b.curTurn(), 0);
    EXPECT_EQ(b.curBlack(), ReversiBoard::DEFAULT_BLACK);
}

TEST(ReversiBoard, PutFlipsAndPassesTurn)
{
    ReversiBoard b;
    ASSERT_TRUE(b.put(44));  // f5 in column/row terms: x=4, y=5
    // The disc on 44 closes the column 28, 36, 44, so 36 changes colour and white keeps only 27.
    EXPECT_EQ(b.curBlack(), bits({28, 35, 36, 44}));
    EXPECT_EQ(b.curWhite(), bits({27}));
    EXPECT_EQ(b.curFlag(), ReversiBoard::WHITE_FLAG);
    EXPECT_EQ(b.curTurn(), 1);
    EXPECT_EQ(b.histBlack(0), ReversiBoard::DEFAULT_BLACK);
    EXPECT_EQ(b.histFlag(0), ReversiBoard::BLACK_FLAG);
    // History outside the stored range answers with a fixed value instead of failing: -1 for the
    // flag, an empty board for the discs.
    EXPECT_EQ(b.histFlag(-1), -1);
    EXPECT_EQ(b.histBlack(64), 0u);
    EXPECT_EQ(b.histWhite(64), 0u);
}

TEST(ReversiBoard, OpponentWithoutMoveKeepsTheSideAndBothWithoutEndTheGame)
{
    ReversiBoardAI b;
    // Black takes white's last disc: neither side can move.
    b.reset(bits({0}), bits({1}));
    ASSERT_TRUE(b.put(2));  // white has no disc left: neither side can move
    EXPECT_TRUE(b.isEnd());
    EXPECT_EQ(b.curTurn(), 1);
    EXPECT_FALSE(b.put(3));

    // After black's move white's only disc (8) captures nothing: white passes.
    ReversiBoardAI p;
    p.reset(bits({0}), bits({1, 8}));
    ASSERT_TRUE(p.put(2));  // flips 1; white's only disc (8) brackets nothing
    EXPECT_FALSE(p.isEnd());
    // The pass hands the move straight back to black, who can still take 8 by playing 16. It adds
    // nothing to the turn count, which stays at 1 for the one disc placed.
    EXPECT_EQ(p.curFlag(), ReversiBoard::BLACK_FLAG);
    EXPECT_EQ(p.curTurn(), 1);
}

TEST(ReversiBoard, UndoRestoresAndClearsEnd)
{
    ReversiBoard b;
    // Undo with no move played must leave the board as it is, with the turn count not going below
    // 0.
    b.undo();
    EXPECT_EQ(b.curTurn(), 0);
    ASSERT_TRUE(b.put(19));
    b.undo();
    EXPECT_EQ(b.curTurn(), 0);
    EXPECT_EQ(b.curBlack(), ReversiBoard::DEFAULT_BLACK);
    EXPECT_EQ(b.curWhite(), ReversiBoard::DEFAULT_WHITE);
    EXPECT_TRUE(b.isSente());

    ReversiBoardAI e;
    e.reset(bits({0}), bits({1}));
    ASSERT_TRUE(e.put(2));
    ASSERT_TRUE(e.isEnd());
    e.undo();
    EXPECT_FALSE(e.isEnd());
    EXPECT_EQ(e.curBlack(), bits({0}));
}

TEST(ReversiBoard, RunsNeverWrapAndUnclosedRunsFlipNothing)
{
    ReversiBoardAI b;
    // 15 is row 1 column 7 and 16 is row 2 column 0: adjacent bits, not neighbours.
    b.reset(bits({15}), bits({16}));
    // A walk that followed bit numbers alone would see 15, 16, 17 as a line and offer 17 to black.
    EXPECT_EQ(b.canSetFlag(), 0u);

    // The white run 2, 1 toward column 0 ends on an empty square: nothing flips.
    b.reset(bits({10}), bits({1, 2}));
    // This call places the disc without asking whether the move is legal, which lets the test
    // reach a run that put would refuse.
    b._unsafePut(3);
    EXPECT_EQ(b.curBlack(), bits({3, 10}));
    EXPECT_EQ(b.curWhite(), bits({1, 2}));
}

TEST(ReversiBoard, TextBoard)
{
    ReversiBoard b;
    const std::string s = b.getBoardString();
    const std::string header =
        " | ０ | １ | ２ | ３ | ４ | ５ | ６ | ７ |\n"
        "------------------------------------------\n";
    ASSERT_EQ(s.substr(0, header.size()), header);
    const std::string spacer = " |    |    |    |    |    |    |    |    |\n";
    const std::string row3 = "3|    |    |    | ○  | ●  |    |    |    |\n";
    EXPECT_NE(s.find(spacer + row3 + spacer), std::string::npos);
    std::string expected = header;
    for (int r = 0; r < 8; ++r) {
        std::string line = std::to_string(r) + "|";
        for (int c = 0; c < 8; ++c) {
            const int sq = 8 * r + c;
            line += sq == 28 || sq == 35 ? " ●  |" : sq == 27 || sq == 36 ? " ○  |" : "    |";
        }
        expected += spacer + line + "\n" + spacer + "------------------------------------------\n";
    }
    EXPECT_EQ(s, expected);

    // Both boards on one square draws black.
    EXPECT_NE(ReversiBoard::getBoardString(1, 1).find("0| ●  |"), std::string::npos);

    const std::string next = b.getNextString();
    EXPECT_NE(next.find("2|    |    |    | ●  |"), std::string::npos);  // square 19
    int discs = 0;
    // The mark takes several bytes in UTF-8, but a search resumed one byte later can't match
    // inside it, so no mark is counted twice.
    for (std::size_t p = next.find("●"); p != std::string::npos; p = next.find("●", p + 1)) ++discs;
    // The four marks are the legal moves 19, 26, 37 and 44. Black's own discs on 28 and 35 are not
    // drawn with this mark here, or the count would be six.
    EXPECT_EQ(discs, 4);
}
