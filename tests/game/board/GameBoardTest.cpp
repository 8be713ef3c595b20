/*
 * Checks the rules board: the start position, which moves are legal, what a move flips and in what
 * order, what it notifies, and how the discs are counted. Most tests set up a position with
 * SetPosition or a first move, call PutGrid, and compare the flipped list and the cells with
 * values worked out by hand. The last one plays random games on this board and the engine's
 * bitboard side by side and demands equal results after every move. Cells are indexed row first,
 * as gridInfos()[y][x], while GridPoint takes x first, and the bitboards use bit x + 8 * y.
 */
#include "game/board/GameBoard.hpp"

#include "engine/ReversiBoard.hpp"
#include "foundation/GridStateHelper.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>
#include <vector>

namespace {

using Cells = std::vector<GridPoint>;

// Lays out a position from eight rows of 'B', 'W' and '.', row y = 0 first.
void SetPosition(GameBoard& board, const std::vector<std::string>& rows)
{
    // Needs eight rows of eight characters, as the indices are not checked. Only the disc states
    // are set, so a last-move mark from earlier stays where it was. Any character other than 'B'
    // and 'W' empties the cell.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            board.gridInfos()[y][x].SetState(c == 'B'       ? GridState::Black
                                                 : c == 'W' ? GridState::White
                                                            : GridState::None);
        }
}

// Collects row by row from the top, left to right within a row. Tests compare the result as an
// ordered list, so their expected cells must be written in that order.
Cells LegalCells(const GameBoard& board, GridState color)
{
    Cells cells;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (board.CanPutStone(GridPoint(x, y), color)) cells.emplace_back(x, y);
    return cells;
}

TEST(GameBoard, AFreshBoardHoldsTheStartPosition)
{
    GameBoard board;
    const auto [black, white] = board.CountStones();
    EXPECT_EQ(black, 2);
    EXPECT_EQ(white, 2);
    EXPECT_EQ(board.GetAdvantageSide(), GridState::None);
    EXPECT_EQ(board.gridInfos()[3][3].State(), GridState::White);  // d4
    EXPECT_EQ(board.gridInfos()[4][4].State(), GridState::White);  // e5
    EXPECT_EQ(board.gridInfos()[4][3].State(), GridState::Black);  // d5
    EXPECT_EQ(board.gridInfos()[3][4].State(), GridState::Black);  // e4

    // Bit x + 8 * y: Black's e4 is (4, 3), so 4 + 24 = 28, and d5 is (3, 4), so 35. White's d4 and
    // e5 give 27 and 36.
    const auto data = board.GetBoardDataForAi();
    EXPECT_EQ(data.black, (std::uint64_t{1} << 28) | (std::uint64_t{1} << 35));
    EXPECT_EQ(data.white, (std::uint64_t{1} << 27) | (std::uint64_t{1} << 36));

    const Cells expected = {{3, 2}, {2, 3}, {5, 4}, {4, 5}};
    EXPECT_EQ(LegalCells(board, GridState::Black), expected);
    // The update both answers whether a move exists and marks the cells, so the marks are
    // collected afterwards and must match the list from CanPutStone.
    EXPECT_TRUE(board.UpdateCanPutStoneAll(GridState::Black));
    Cells marked;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (board.gridInfos()[y][x].IsCanPut()) marked.emplace_back(x, y);
    EXPECT_EQ(marked, expected);
    // Only Black and White can move; the other two states get no legal cell and no error.
    EXPECT_TRUE(LegalCells(board, GridState::None).empty());
    EXPECT_FALSE(board.CanPutStoneAll(GridState::Undefined));
}

TEST(GameBoard, RefusedMovesChangeNothingAndNotifyNobody)
{
    GameBoard board;
    std::vector<GridPoint> first;
    // Gives the board a last-move mark on d3 and turns d4 black, so the refusals below have a mark
    // to preserve and a taken cell to hit.
    ASSERT_TRUE(board.PutGrid(GridPoint(3, 2), GridState::Black, first));  // d3

    int notifications = 0;
    std::vector<platform::Subscription> subscriptions;
    for (auto& row : board.gridInfos())
        for (auto& cell : row) {
            // The subscriptions are kept in the vector so that they last as long as the checks
            // below.
            subscriptions.push_back(cell.OnStateChanged().subscribe([&](GridState) { ++notifications; }));
            subscriptions.push_back(cell.OnPutAtLastChanged().subscribe([&](bool) { ++notifications; }));
        }
    // Set back to zero after subscribing, so calls made during the subscription itself do not
    // count as changes.
    notifications = 0;
    const auto before = board.GetBoardDataForAi();

    const std::vector<std::pair<GridPoint, GridState>> refused = {
        {{3, 2}, GridState::White},  // the cell just taken: a repeated move from the room
        {{3, 3}, GridState::White},  // occupied
        {{-1, 0}, GridState::White},  // the room's value before the first move
        {{8, 0}, GridState::White},  {{0, 8}, GridState::Black},
        {{0, -1}, GridState::Black}, {{0, 0}, GridState::White},  // brackets nothing
        {{2, 2}, GridState::Black},  // next to its own discs only
        {{2, 2}, GridState::None},   {{2, 2}, GridState::Undefined},
    };
    for (const auto& [point, color] : refused) {
        // Filled with a cell beforehand, so the check for an empty list proves that a refused move
        // clears the caller's old contents.
        std::vector<GridPoint> flipped = {{7, 7}};
        EXPECT_FALSE(board.PutGrid(point, color, flipped)) << point.x << "," << point.y;
        EXPECT_TRUE(flipped.empty());
        EXPECT_FALSE(board.CanPutStone(point, color));
    }
    EXPECT_EQ(notifications, 0);
    EXPECT_EQ(board.GetBoardDataForAi().black, before.black);
    EXPECT_EQ(board.GetBoardDataForAi().white, before.white);
    // Row 2, column 3 is d3: the mark is still on the last move that was accepted.
    EXPECT_TRUE(board.gridInfos()[2][3].PutAtLast());
}

TEST(GameBoard, FlipsComeGroupedByDirectionEachFarthestFirst)
{
    GameBoard board;
    SetPosition(board,
                {
                    "B.......",
                    ".WWW....",
                    "BW.WWWWW",
                    "..WW....",
                    "..W.B...",
                    "..B.....",
                    "........",
                    "........",
                });
    std::vector<GridPoint> flipped;
    // The downward run is the only one of two discs, so it alone shows the farthest-first order:
    // (2, 4) comes before (2, 3).
    ASSERT_TRUE(board.PutGrid(GridPoint(2, 2), GridState::Black, flipped));
    // Up-left, left, down (farthest first) and down-right close; up and
    // up-right run into empty cells, right runs into the edge.
    const Cells expected = {{1, 1}, {1, 2}, {2, 4}, {2, 3}, {3, 3}};
    EXPECT_EQ(flipped, expected);
    for (const auto& p : expected) EXPECT_EQ(board.gridInfos()[p.y][p.x].State(), GridState::Black);
    // These belong to the runs that do not close, up, up-right and right, and must keep their
    // colour although the same move flips other directions.
    for (const GridPoint p : {GridPoint(2, 1), GridPoint(3, 1), GridPoint(3, 2), GridPoint(7, 2)})
        EXPECT_EQ(board.gridInfos()[p.y][p.x].State(), GridState::White);
}

TEST(GameBoard, ARunWithoutAClosingDiscFlipsNothingThatWay)
{
    GameBoard board;
    SetPosition(board,
                {
                    "........",
                    "........",
                    "........",
                    ".WWWWWWW",
                    "........",
                    "........",
                    "..W.....",
                    "..B.....",
                });
    std::vector<GridPoint> flipped;
    // Seven white discs lead to the edge with no black one behind them, and no other direction
    // helps, so the move itself is refused.
    EXPECT_FALSE(board.PutGrid(GridPoint(0, 3), GridState::Black, flipped));  // the run reaches the edge
    // Played on the same position, which the refusal left as it was: (2, 6) lies between the new
    // disc and the black one at (2, 7).
    ASSERT_TRUE(board.PutGrid(GridPoint(2, 5), GridState::Black, flipped));
    EXPECT_EQ(flipped, (Cells{{2, 6}}));
}

TEST(GameBoard, APlacedDiscNotifiesInOrderAndMovesTheMark)
{
    GameBoard board;
    std::vector<GridPoint> flipped;
    ASSERT_TRUE(board.PutGrid(GridPoint(3, 2), GridState::Black, flipped));  // d3, flips d4

    std::vector<std::string> events;
    std::vector<platform::Subscription> subscriptions;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // The column comes first, then the row, so "24" is c5 and "32" is d3.
            const std::string name = std::to_string(x) + std::to_string(y);
            auto& cell = board.gridInfos()[y][x];
            subscriptions.push_back(cell.OnStateChanged().subscribe(
                [&events, name](GridState s) { events.push_back(name + "=" + std::to_string(static_cast<int>(s))); }));
            subscriptions.push_back(cell.OnPutAtLastChanged().subscribe(
                [&events, name](bool on) { events.push_back(name + (on ? "+mark" : "-mark")); }));
        }
    // Drops whatever arrived while subscribing, so the list holds the events of the next move
    // alone.
    events.clear();

    ASSERT_TRUE(board.PutGrid(GridPoint(2, 4), GridState::White, flipped));  // c5 flips d5
    EXPECT_EQ(flipped, (Cells{{3, 4}}));
    // The order is fixed: the placed disc, the flipped disc, the mark leaving the old cell, the
    // mark on the new one. At no point in it do two cells carry the mark. White is the number 1.
    EXPECT_EQ(events, (std::vector<std::string>{"24=1", "34=1", "32-mark", "24+mark"}));
    int marks = 0;
    for (const auto& row : board.gridInfos())
        for (const auto& cell : row) marks += cell.PutAtLast();
    EXPECT_EQ(marks, 1);
}

TEST(GameBoard, CountsAndLeaderOnFullBoardsAndAResetInPlace)
{
    GameBoard board;
    // Four discs of each colour in eight rows make 32 to 32, which has no leader. One more black
    // disc in the first row makes it 33 to 31.
    std::vector<std::string> even(8, "BBBBWWWW");
    SetPosition(board, even);
    EXPECT_EQ(board.GetAdvantageSide(), GridState::None);
    even[0] = "BBBBBWWW";
    SetPosition(board, even);
    EXPECT_EQ(board.GetAdvantageSide(), GridState::Black);
    EXPECT_EQ(board.CountStones().black, 33);
    // A full board leaves no move to either side, whoever leads.
    EXPECT_FALSE(board.CanPutStoneAll(GridState::Black));
    EXPECT_FALSE(board.UpdateCanPutStoneAll(GridState::White));

    // Puts a mark on a corner so the reset has one to remove; SetPosition and the start position
    // alone would not show that marks are cleared.
    board.gridInfos()[0][0].SetPutAtLast(true);
    board.InitializeBoard();
    EXPECT_EQ(board.CountStones().black, 2);
    EXPECT_FALSE(board.gridInfos()[0][0].PutAtLast());
    EXPECT_EQ(board.GetBoardDataForAi().black, Control::AIModule::ReversiBoard::DEFAULT_BLACK);
}

// The game's rules board and the engine's bitboard game must agree on every
// legal move, every flip, every pass and the end, or the engine would play
// moves the game refuses.
TEST(GameBoard, AgreesWithTheEnginesBoardOverRandomGames)
{
    // A fixed seed makes a failing game repeatable in the same build.
    std::mt19937 random(20240611);
    int passes = 0;
    for (int game = 0; game < 300; ++game) {
        GameBoard board;
        Control::AIModule::ReversiBoard engine;
        GridState turn = GridState::Black;
        while (true) {
            const bool blackToMove = engine.curFlag() == Control::AIModule::ReversiBoard::BLACK_FLAG;
            // The test keeps its own turn and never tells the engine about a pass, so this also
            // checks that the engine moved past a side without moves by itself.
            ASSERT_EQ(turn == GridState::Black, blackToMove);
            const std::uint64_t legal = engine.canSetFlag();
            std::uint64_t ours = 0;
            for (const auto& p : LegalCells(board, turn)) ours |= std::uint64_t{1} << (p.x + 8 * p.y);
            ASSERT_EQ(ours, legal) << "game " << game;
            ASSERT_EQ(board.CanPutStoneAll(turn), legal != 0);

            std::vector<int> squares;
            // Takes the set bits from the lowest up: m & (m - 1) clears the lowest one, so 0b1010
            // gives square 1, then 0b1000 gives square 3.
            for (std::uint64_t m = legal; m; m &= m - 1) squares.push_back(std::countr_zero(m));
            // The list is never empty here: the loop goes on only when the side to move has a
            // legal cell, and size() - 1 would wrap around on an empty list.
            const int square = squares[std::uniform_int_distribution<std::size_t>(0, squares.size() - 1)(random)];
            const auto before = board.GetBoardDataForAi();
            std::vector<GridPoint> flipped;
            // The square is split back into column and row: 19 is 19 % 8 = 3 and 19 / 8 = 2, which
            // is d3.
            ASSERT_TRUE(board.PutGrid(GridPoint(square % 8, square / 8), turn, flipped));
            ASSERT_TRUE(engine.put(square));
            const auto after = board.GetBoardDataForAi();
            ASSERT_EQ(after.black, engine.curBlack());
            ASSERT_EQ(after.white, engine.curWhite());
            std::uint64_t flippedBits = 0;
            for (const auto& p : flipped) flippedBits |= std::uint64_t{1} << (p.x + 8 * p.y);
            // Both values are the opponent's discs, before and after the move. Those in the first
            // and not in the second have changed colour, which is exactly what the flipped list
            // must name.
            const std::uint64_t mine = turn == GridState::Black ? before.white : before.black;
            const std::uint64_t lost = turn == GridState::Black ? after.white : after.black;
            ASSERT_EQ(flippedBits, mine & ~lost);
            // The bits alone would hide a cell listed twice, so the length of the list is compared
            // as well.
            ASSERT_EQ(flipped.size(), static_cast<std::size_t>(std::popcount(flippedBits)));

            const GridState other = GridStateHelper::GetFlipState(turn);
            // If the other side cannot move, the turn stays; if neither can, the game is over, and
            // the engine must say so at that same point.
            if (board.CanPutStoneAll(other)) {
                turn = other;
            } else if (!board.CanPutStoneAll(turn)) {
                ASSERT_TRUE(engine.isEnd());
                break;
            } else {
                ++passes;
            }
            ASSERT_FALSE(engine.isEnd());
        }
        const auto [black, white] = board.CountStones();
        EXPECT_EQ(black, std::popcount(engine.curBlack()));
        EXPECT_EQ(white, std::popcount(engine.curWhite()));
    }
    // Without a single pass, the branch that keeps the turn would have gone untested.
    EXPECT_GT(passes, 0);  // the games did exercise passes
}

}  // namespace
