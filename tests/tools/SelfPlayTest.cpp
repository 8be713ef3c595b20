#include "tools/trainer/SelfPlay.hpp"
#include "tools/trainer/Trainer.hpp"

#include "engine/Evaluator.hpp"

#include <gtest/gtest.h>

#include <bit>

namespace {

using namespace tools::trainer;

BookLines book()
{
    return BookLines::load(std::string(OSTREL_RESOURCE_DIR) + "/JyosekiCSV");
}

TEST(BookLines, ReadsTheBooksLinesAsLegalSquares)
{
    const BookLines lines = book();
    ASSERT_GT(lines.lines().size(), 20u);
    for (const auto& line : lines.lines()) {
        Position p = Position::start();
        for (const int sq : line) {
            if (!p.moves()) p = p.passed();
            ASSERT_TRUE((p.moves() >> sq) & 1);
            p = p.play(sq);
        }
    }
    // The book's letter is the row: "f5" is row 5, column 4 (square 44), a legal first move.
    const auto parsed = BookLines::parse({{"p", "0", "x", "f5d6", "f5zz", "a1"}});
    // A line stops at its first square that is off the board or not legal; an empty line is dropped.
    ASSERT_EQ(parsed.lines().size(), 2u);
    EXPECT_EQ(parsed.lines()[0], (std::vector<int>{44, 29}));
    EXPECT_EQ(parsed.lines()[1], (std::vector<int>{44}));
}

TEST(SelfPlay, SamplesAreLabelledWithTheFinalMarginAndExactNearTheEnd)
{
    const BookLines lines = book();
    const SelfPlay play(Control::AIModule::Evaluator::builtin(), lines, SelfPlayOptions{});
    EndgameSolver solver(16), check(16);
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        const auto samples = play.play(seed, solver);
        ASSERT_GT(samples.size(), 40u);
        int previousDiscs = 4;
        for (const Sample& s : samples) {
            EXPECT_EQ(s.mover & s.other, 0u);
            EXPECT_GE(s.stage(), 0);
            EXPECT_LE(s.stage(), 58);
            EXPECT_EQ(std::popcount(s.mover | s.other), previousDiscs + 1);  // one sample per move
            previousDiscs = std::popcount(s.mover | s.other);
            // At most 13 empties every game is in perfect play: the label is the exact value.
            if (64 - previousDiscs <= 13) {
                EXPECT_EQ(s.margin, -check.solve(Position{s.other, s.mover})) << seed;
            }
        }
        // The same seed plays the same game.
        const auto again = play.play(seed, solver);
        ASSERT_EQ(again.size(), samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i) {
            EXPECT_EQ(again[i].mover, samples[i].mover);
            EXPECT_EQ(again[i].margin, samples[i].margin);
        }
    }
}

TEST(SelfPlay, InconsistentOptionsAreRefused)
{
    const BookLines lines = book();
    SelfPlayOptions bad;
    bad.depthMax = 1;
    EXPECT_THROW(SelfPlay(Control::AIModule::Evaluator::builtin(), lines, bad), std::invalid_argument);
}

TEST(Trainer, TheTableDependsOnTheSeedNotOnTheThreads)
{
    TrainerOptions options;
    options.games = 30;
    options.play.solveEmptiesMin = options.play.solveEmptiesMax = 10;
    options.fit.minStageSamples = 10;
    options.fit.minSquareSamples = 16;
    const auto& start = Control::AIModule::WeightTables::builtin();
    options.threads = 1;
    const RoundResult one = Trainer(options, book()).round(1, start);
    options.threads = 3;
    const RoundResult three = Trainer(options, book()).round(1, start);
    EXPECT_EQ(one.table.board_linear_regression, three.table.board_linear_regression);
    EXPECT_EQ(one.table.eval_board, three.table.eval_board);
    EXPECT_EQ(one.positions, three.positions);
    // Games 9, 19 and 29 are held out and measured.
    std::int64_t heldOut = 0;
    for (const auto& e : one.errors) heldOut += e.heldOut;
    EXPECT_GT(heldOut, 100);
    EXPECT_LT(heldOut, one.positions / 5);
    options.seed = 2;
    const RoundResult other = Trainer(options, book()).round(1, start);
    EXPECT_NE(other.table.board_linear_regression, one.table.board_linear_regression);
}

}  // namespace
