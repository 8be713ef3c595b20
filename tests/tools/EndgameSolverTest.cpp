#include "tools/trainer/EndgameSolver.hpp"
#include "tools/trainer/PositionText.hpp"

#include "engine/Random.hpp"

#include <gtest/gtest.h>

#include <bit>

namespace {

using namespace tools::trainer;
using Control::AIModule::Random;

// Plain negamax over every move: slow, obviously right.
int bruteForce(const Position& p, bool passed = false)
{
    const std::uint64_t moves = p.moves();
    if (!moves) {
        if (passed) return -p.passed().margin();
        return -bruteForce(p.passed(), true);
    }
    int best = -100;
    for (std::uint64_t m = moves; m; m &= m - 1) best = std::max(best, -bruteForce(p.play(std::countr_zero(m))));
    return best;
}

// A position of random play with the given number of empty squares (the game may have ended earlier).
Position randomPosition(std::uint64_t seed, int empties)
{
    Random rng(seed);
    Position p = Position::start();
    while (p.emptyCount() > empties && !p.finished()) {
        if (!p.moves()) p = p.passed();
        std::uint64_t m = p.moves();
        for (int k = rng.nextInt(0, std::popcount(m)); k > 0; --k) m &= m - 1;
        p = p.play(std::countr_zero(m));
    }
    return p;
}

TEST(EndgameSolver, PositionsWithKnownResults)
{
    struct Case {
        const char* board;
        bool blackToMove;
        int value;
        int square;
    };
    const Case cases[] = {
        // Full board: the margin as it stands.
        {"XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXOOOOOOOOOOOOOOOOOOOOOOOO", true, 16, -1},
        // One empty, the side to move takes it with six flips.
        {"XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOO-", true, 14, 63},
        // One empty only the other side can take: it flips six.
        {"XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOO-", false, -14, -1},
        // One empty nobody can take: the game is over, the empty square counts for nobody.
        {"XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX-", true, 63, -1},
        // Wiped out: the loser has no discs and nobody can move.
        {"XXXX----------------------------------------------------------XX", false, -6, -1},
    };
    for (const Case& c : cases) {
        EndgameSolver solver(10);
        const Position p = parsePosition(c.board, c.blackToMove);
        EXPECT_EQ(solver.solve(p), c.value) << c.board;
        const auto best = solver.best(p);
        EXPECT_EQ(best.value, c.value) << c.board;
        EXPECT_EQ(best.square, c.square) << c.board;
    }
}

TEST(EndgameSolver, AgreesWithPlainNegamaxOnRandomEndgames)
{
    EndgameSolver solver(12);
    for (std::uint64_t seed = 1; seed <= 120; ++seed) {
        const int empties = 4 + static_cast<int>(seed % 7);  // 4..10: both the scan and the table paths
        const Position p = randomPosition(seed, empties);
        const int expected = bruteForce(p);
        solver.newGame();
        ASSERT_EQ(solver.solve(p), expected) << positionText(p);
        if (p.moves()) {
            const auto best = solver.best(p);
            EXPECT_EQ(best.value, expected);
            // The move it names reaches that value.
            EXPECT_EQ(-bruteForce(p.play(best.square)), expected) << positionText(p);
        }
    }
}

TEST(EndgameSolver, TableDepthPositionsMatchAcrossTableSizesAndHistory)
{
    // 14 empties: the table, the ordering and the re-searches all take part.
    EndgameSolver small(8), large(20);
    for (std::uint64_t seed = 500; seed < 506; ++seed) {
        const Position p = randomPosition(seed, 14);
        if (!p.moves()) continue;
        const auto a = small.best(p);
        // Solving an unrelated position first must not change the answer or the move.
        large.solve(randomPosition(seed + 100, 12));
        const auto b = large.best(p);
        EXPECT_EQ(a.value, b.value);
        EXPECT_EQ(a.square, b.square);
        EXPECT_EQ(-small.solve(p.play(a.square)), a.value);
    }
}

TEST(EndgameSolver, RefusesAbsurdTableSizes)
{
    EXPECT_THROW(EndgameSolver(2), std::invalid_argument);
    EXPECT_THROW(EndgameSolver(40), std::invalid_argument);
}

}  // namespace
