/*
 * Tests how a game is kept as a list of moves and as a string with two characters per move.
 * Reading a string replays it on the rules board, which has to work out the colours, the flipped
 * discs and the passes, since the string holds only squares. Random games played on the same kind
 * of board are the reference for that round trip, and fixed strings pin down what is refused and
 * with which error. Disc counts are checked on moves added directly, which need not be legal.
 */
#include "game/record/RecordData.hpp"

#include "foundation/ArgumentErrors.hpp"
#include "foundation/GridStateHelper.hpp"
#include "game/board/GameBoard.hpp"
#include "game/record/RecordConvert.hpp"

#include <gtest/gtest.h>

#include <random>

using PlayRecord::ExportRecords::RecordConvert;
using PlayRecord::ExportRecords::RecordFormatError;
using PlayRecord::Playing::PutGridData;
using PlayRecord::Playing::RecordData;

namespace {

// A random game played on the rules board as the game scene records it: the
// turn counter starts at 1 and also counts passes.
std::vector<PutGridData> PlayRandomGame(std::mt19937& random, int& passes)
{
    GameBoard board;
    std::vector<PutGridData> moves;
    GridState turn = GridState::Black;
    int counter = 1;
    passes = 0;
    while (board.CanPutStoneAll(turn)) {
        std::vector<GridPoint> legal;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (board.CanPutStone(GridPoint(x, y), turn)) legal.emplace_back(x, y);
        // The loop condition has just found a move for this side, so the list is not empty; with
        // an empty one, legal.size() - 1 would wrap around to a huge index.
        const GridPoint p = legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(random)];
        std::vector<GridPoint> flipped;
        board.PutGrid(p, turn, flipped);
        moves.emplace_back(p, turn, counter++, flipped);
        const GridState other = GridStateHelper::GetFlipState(turn);
        if (board.CanPutStoneAll(other)) {
            turn = other;
        } else if (board.CanPutStoneAll(turn)) {
            // The other side cannot move, so the turn stays here and the pass uses up a number:
            // move 20, a pass, then move 22. If neither side can move, nothing changes and the
            // loop condition ends the game.
            ++passes;
            ++counter;
        }
    }
    return moves;
}

TEST(RecordData, TheMoveStringOfGamesWithPassesReadsBackToTheSameMoves)
{
    // The fixed seed makes runs repeatable with one standard library; another may pick different
    // squares, because uniform_int_distribution does not prescribe its results.
    std::mt19937 random(7);
    int gamesWithPasses = 0;
    // Passes are left to chance, so up to 200 games are tried until five contain one. The count is
    // checked after the loop, so a run with too few such games fails instead of passing with
    // little tested.
    for (int game = 0; game < 200 && gamesWithPasses < 5; ++game) {
        int passes = 0;
        const auto moves = PlayRandomGame(random, passes);
        if (passes == 0) continue;
        ++gamesWithPasses;
        RecordData record(GridState::Black, "other", "Other", moves, GridState::None);
        const std::string text = record.GetGeneralReversiRecordString();
        // A pass leaves no mark in the text, so the reader has to notice it from the position on
        // the board.
        ASSERT_EQ(text.size(), 2 * moves.size());

        const auto back = RecordData::GenerateByGeneralRecord(text);
        ASSERT_EQ(back.size(), moves.size());
        for (std::size_t i = 0; i < moves.size(); ++i) {
            EXPECT_EQ(back[i].point(), moves[i].point());
            EXPECT_EQ(back[i].putColor(), moves[i].putColor());
            EXPECT_EQ(back[i].changeGrids(), moves[i].changeGrids());
            // Turns read from a string count from 0 without gaps for passes, unlike the recorded
            // ones, which start at 1. The index is therefore the expected value, not
            // moves[i].turn().
            EXPECT_EQ(back[i].turn(), static_cast<int>(i));
        }
    }
    EXPECT_EQ(gamesWithPasses, 5);
}

TEST(RecordData, ReadsMoveStringsAsTheGameWasPlayed)
{
    const auto moves = RecordData::GenerateByGeneralRecord("d3c5d6");
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0], PutGridData(GridPoint(3, 2), GridState::Black, 0, {GridPoint(3, 3)}));
    EXPECT_EQ(moves[1], PutGridData(GridPoint(2, 4), GridState::White, 1, {GridPoint(3, 4)}));
    EXPECT_EQ(moves[2].point(), GridPoint(3, 5));
    EXPECT_EQ(moves[2].putColor(), GridState::Black);

    EXPECT_EQ(RecordData::GenerateByGeneralRecord("d3c").size(), 1u);  // an odd last character is ignored
    EXPECT_TRUE(RecordData::GenerateByGeneralRecord("").empty());

    RecordData fromText(GridState::White, "u", "n", std::string_view("d3c5"), GridState::Undefined);
    EXPECT_EQ(fromText.PutLogList().size(), 2u);
    EXPECT_EQ(fromText.GetGeneralReversiRecordString(), "d3c5");
}

TEST(RecordData, RefusesTheWholeStringAtTheFirstBadMove)
{
    // Refused by the board: a plain error, not a format error.
    for (const char* text : {"D3", "d9", "d0", "d3d3", "i3", "d3c5d6z1", "d4", "c4c3a1"}) {
        // RecordFormatError is caught before the general runtime_error; in the other order, a
        // format error derived from it would count as a plain refusal. "D3" lands here because its
        // unknown column letter converts to x = -1, which only the board turns down.
        try {
            RecordData::GenerateByGeneralRecord(text);
            ADD_FAILURE() << text << " was accepted";
        } catch (const RecordFormatError&) {
            ADD_FAILURE() << text << " gave a format error";
        } catch (const std::runtime_error&) {}
    }
    // The second character of a pair must be a digit. In "d3c-" the first move is sound, yet no
    // partial list comes back.
    for (const char* text : {"dx", "d3c-", "d3c "})
        EXPECT_THROW(RecordData::GenerateByGeneralRecord(text), RecordFormatError) << text;
    EXPECT_THROW(RecordData(GridState::Black, "u", "n", std::string_view("d3d3"), GridState::Black),
                 std::runtime_error);
}

TEST(RecordData, RefusesMovesAfterTheGameHasEnded)
{
    // The shortest complete game: Black wipes White out after nine discs.
    const std::string wipeOut = "d3c3b3d2e1d6d7e3f4";
    RecordData record(GridState::Black, "u", "n", std::string_view(wipeOut), GridState::Black);
    int black = 0;
    int white = 0;
    record.CountStoneAtEnd(black, white);
    // Four starting discs plus nine placed make 13, and White has none left.
    EXPECT_EQ(std::make_pair(black, white), std::make_pair(13, 0));
    EXPECT_THROW(RecordData::GenerateByGeneralRecord(wipeOut + "a1"), std::runtime_error);
}

TEST(RecordData, DiscCountsAtTheEnd)
{
    int black = 0;
    int white = 0;
    RecordData record(GridState::Black, "u", "n", GridState::Undefined);
    record.CountStoneAtEnd(black, white);
    // With no moves the count is that of the starting position.
    EXPECT_EQ(std::make_pair(black, white), std::make_pair(2, 2));

    record.AddNewRecord(PutGridData(GridPoint(3, 2), GridState::Black, 1, {GridPoint(3, 3)}));
    record.CountStoneAtEnd(black, white);
    // Black has 2 + 1 placed + 1 flipped = 4, and White has 2 - 1 = 1.
    EXPECT_EQ(std::make_pair(black, white), std::make_pair(4, 1));

    record.AddNewRecord(PutGridData(GridPoint(2, 4), GridState::White, 2, {GridPoint(3, 4)}));
    // A move without a colour must not count, neither its disc nor its flip. White's move alone
    // gives White 1 + 1 + 1 = 3 and Black 4 - 1 = 3.
    record.AddNewRecord(PutGridData(GridPoint(0, 0), GridState::None, 3, {GridPoint(1, 1)}));
    record.CountStoneAtEnd(black, white);
    EXPECT_EQ(std::make_pair(black, white), std::make_pair(3, 3));

    // Adding a move with an unknown colour value is accepted; the error comes only when the discs
    // are counted.
    record.AddNewRecord(PutGridData(GridPoint(0, 0), static_cast<GridState>(4), 4, {}));
    EXPECT_THROW(record.CountStoneAtEnd(black, white), ArgumentOutOfRangeError);
}

TEST(RecordData, TheMoveStringFollowsTheMovesAdded)
{
    RecordData record(GridState::Black, "u", "n", GridState::Undefined);
    EXPECT_EQ(record.GetGeneralReversiRecordString(), "");
    record.AddNewRecord(PutGridData(GridPoint(3, 2), GridState::Black, 1, {GridPoint(3, 3)}));
    record.AddNewRecord(PutGridData(GridPoint(2, 4), GridState::White, 2, {GridPoint(3, 4)}));
    EXPECT_EQ(record.GetGeneralReversiRecordString(), "d3c5");
    const auto copy = record.GetPutGridArray();
    // The string was already asked for after two moves, so this shows that a later move still
    // reaches it, while the array taken before stays at two.
    record.AddNewRecord(PutGridData(GridPoint(3, 5), GridState::Black, 3, {GridPoint(3, 4)}));
    EXPECT_EQ(copy.size(), 2u);
    EXPECT_EQ(record.GetGeneralReversiRecordString(), "d3c5d6");
}

TEST(RecordConvert, MoveNotationBothWays)
{
    const std::vector<std::pair<GridPoint, std::string>> cases = {
        {{0, 0}, "a1"}, {{7, 7}, "h8"}, {{3, 2}, "d3"}, {{5, 4}, "f5"}};
    for (const auto& [point, text] : cases) {
        EXPECT_EQ(RecordConvert::ConvertToReversiRecordFromGrid(point), text);
        EXPECT_EQ(RecordConvert::ConvertToGridFromReversiRecord(text), point);
    }
    EXPECT_THROW(RecordConvert::ConvertToReversiRecordFromGrid(GridPoint(8, 0)), std::out_of_range);
    EXPECT_THROW(RecordConvert::ConvertToReversiRecordFromGrid(GridPoint(-1, 0)), std::out_of_range);
    // Reading is more lenient than writing: an unknown column or row 0 gives -1 without an error,
    // so callers must check the point against the board. Writing a point outside the columns
    // throws.
    EXPECT_EQ(RecordConvert::ConvertToGridFromReversiRecord("z3"), GridPoint(-1, 2));
    EXPECT_EQ(RecordConvert::ConvertToGridFromReversiRecord("A3"), GridPoint(-1, 2));
    EXPECT_EQ(RecordConvert::ConvertToGridFromReversiRecord("a0"), GridPoint(0, -1));
    for (const char* bad : {"ax", "a", ""})
        EXPECT_THROW(RecordConvert::ConvertToGridFromReversiRecord(bad), RecordFormatError) << bad;
}

}  // namespace
