/*
 * Checks the trainer's table search against the playing engine, then on its own for repeatability
 * and refused input. Random positions come from a seeded playout, and each one goes to both
 * searches with the same weights, depth and seed. The engine comparison runs in a fixture that
 * silences the default console for the length of a test, because that console is shared by the
 * whole process.
 */
#include "tools/trainer/TableSearch.hpp"

#include "engine/AIModule107.hpp"
#include "engine/LogSink.hpp"
#include "engine/Random.hpp"
#include "tools/trainer/BookCopy.hpp"

#include <gtest/gtest.h>

#include <bit>

namespace {

using namespace tools::trainer;
using Control::AIModule::AIModule107;
using Control::AIModule::Evaluator;
using Control::AIModule::Random;

// Plays random moves until the disc count is reached, which is exact because each move adds one
// disc. A game that ends earlier is returned as it stands, so callers must check finished().
Position randomPosition(std::uint64_t seed, int discs)
{
    Random rng(seed);
    Position p = Position::start();
    while (p.discs() < discs && !p.finished()) {
        if (!p.moves()) p = p.passed();
        std::uint64_t m = p.moves();
        // Clearing the k lowest bits leaves the chosen move lowest. k must stay below the number
        // of moves, since an empty mask would make countr_zero return 64.
        for (int k = rng.nextInt(0, std::popcount(m)); k > 0; --k) m &= m - 1;
        p = p.play(std::countr_zero(m));
    }
    if (!p.moves() && !p.finished()) p = p.passed();
    return p;
}

class QuietStdout : public ::testing::Test {
protected:
    // The engine's book lines go nowhere.
    void SetUp() override
    {
        _saved = Control::AIModule::LogSink::defaultConsole();
        Control::AIModule::LogSink::setDefaultConsole(nullptr);
    }
    void TearDown() override { Control::AIModule::LogSink::setDefaultConsole(_saved); }

private:
    std::ostream* _saved = nullptr;
};

using TableSearchAgainstEngine = QuietStdout;

// Past turn 16 nothing is randomised: with the built-in table the best value is the engine's.
TEST_F(TableSearchAgainstEngine, BestValueEqualsTheEnginesAtEveryDepth)
{
    const BookCopy book(std::string(OSTREL_RESOURCE_DIR) + "/JyosekiCSV");
    const auto evaluator = Evaluator::builtin();
    int compared = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        // Seeds 1 to 11 give 25, 28 and so on up to 55 discs; seed 12 wraps round to 22.
        const Position p = randomPosition(seed, 22 + static_cast<int>(seed * 3 % 36));
        if (p.finished()) continue;
        for (int depth = 1; depth <= 5; ++depth) {
            AIModule107 engine(book.path(), seed);
            engine.useJosekiPattern(false);
            engine.setDepth(depth);
            engine.setNegativeRatio(0);
            engine.search(p.me, p.en, 0);
            TableSearch search(evaluator, {depth, 16, 10}, seed);
            const auto r = search.search(p);
            // Only values are compared; among equally good moves the two searches may pick
            // different squares.
            ASSERT_EQ(r.value, engine.lastRootList()[0].value) << "seed " << seed << " depth " << depth;
            EXPECT_TRUE((p.moves() >> r.square) & 1);
            ++compared;
        }
    }
    // Twelve seeds at five depths make 60 comparisons, so at most two positions may be skipped as
    // finished.
    EXPECT_GE(compared, 50);
}

TEST(TableSearch, RandomisedLeavesFollowTheSeed)
{
    const Position p = randomPosition(4, 12);
    const auto evaluator = Evaluator::builtin();
    TableSearch a(evaluator, {3, 16, 10}, 99), b(evaluator, {3, 16, 10}, 99);
    const auto ra = a.search(p), rb = b.search(p);
    EXPECT_EQ(ra.square, rb.square);
    EXPECT_EQ(ra.value, rb.value);
    EXPECT_EQ(a.nodes(), b.nodes());
    // Without noise the early value is the plain one, whatever the seed.
    TableSearch c(evaluator, {3, 16, 0}, 1), d(evaluator, {3, 16, 0}, 2);
    EXPECT_EQ(c.search(p).value, d.search(p).value);
}

TEST(TableSearch, RefusesWhatItCannotSearch)
{
    const auto evaluator = Evaluator::builtin();
    EXPECT_THROW(TableSearch(nullptr, {}, 1), std::invalid_argument);
    EXPECT_THROW(TableSearch(evaluator, {40, 16, 10}, 1), std::invalid_argument);
    EXPECT_THROW(TableSearch(evaluator, {0, 16, 10}, 1), std::invalid_argument);
    TableSearch s(evaluator, {2, 16, 10}, 1);
    // With no opposing disc there is nothing to capture, so the side to move has no legal square.
    EXPECT_THROW(s.search(Position{0xFFULL, 0}), std::invalid_argument);
}

}  // namespace
