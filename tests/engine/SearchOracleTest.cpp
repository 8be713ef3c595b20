/*
 * Runs the fast search and a plain reference search side by side and requires identical results,
 * down to node counts, root lists and table slots. Both sides get the same seed and settings and
 * then see the same positions in the same order, because each search leaves entries in the table
 * that the next one meets. The move and flip kernels are checked separately against plain
 * direction walks. Fixed random seeds make a failure repeatable, and the trace text names the
 * round or position.
 */
#include "PlainMoves.hpp"
#include "RandomPositions.hpp"
#include "ReferenceSearch.hpp"
#include "SearchComparison.hpp"
#include "TempBook.hpp"

#include "engine/AIModule107.hpp"
#include "engine/BitBoard.hpp"

#include <gtest/gtest.h>

using Control::AIModule::AIModule107;
using Control::AIModule::Random;
using testsupport::Position;
using testsupport::randomPosition;
namespace bb = Control::AIModule::bitboard;

TEST(SearchOracle, FastSearchMatchesTheReferenceSearch)
{
    testsupport::TempBook book;
    Random rng(2024);
    for (int round = 0; round < 24; ++round) {
        const std::uint64_t seed = 1000 + round;
        // The three settings repeat together after 12 rounds, so 24 rounds meet each combination
        // twice with different seeds. Round 7, for example, has depth 2, ratio 90 and no handicap.
        const int depth = 1 + round % 6;
        const int ratio = (round % 4) * 30;
        const bool handicap = round % 3 == 0;
        AIModule107 fast(book.path(), seed);
        // The reference side is given no book, so book moves are switched off here to make both
        // sides search.
        fast.useJosekiPattern(false);
        fast.setDepth(depth);
        fast.setNegativeRatio(ratio);
        fast.setHandicapEval(handicap);
        reference::ReferenceSearch ref(seed);
        ref.setDepth(depth);
        ref.setNegativeRatio(ratio);
        ref.setHandicapEval(handicap);

        // A few consecutive searches per module so the table stays warm between them.
        for (int call = 0; call < 3; ++call) {
            const Position p = randomPosition(rng, 4 + rng.nextInt(0, 52));
            // A position without a move is skipped for both sides at once, which keeps their
            // tables in step. The call is still used up, so a round may make fewer than three
            // searches.
            if (!bb::legalMoves(p.me, p.en)) continue;
            SCOPED_TRACE("round " + std::to_string(round) + " call " + std::to_string(call));
            ASSERT_EQ(fast.search(p.me, p.en, 1000), ref.search(p.me, p.en));
            // A fatal assertion inside the helper only returns from the helper. The wrapper stops
            // this test as well, before later searches build on a difference.
            ASSERT_NO_FATAL_FAILURE(testsupport::expectSameIterations(fast.lastIterations(), ref.iterations()));
        }
        ASSERT_NO_FATAL_FAILURE(testsupport::expectSameTable(fast.hashs(), ref.hashs()));
    }
}

TEST(SearchOracle, KernelMatchesDirectionWalks)
{
    Random rng(7);
    for (int i = 0; i < 400; ++i) {
        const Position p = randomPosition(rng, rng.nextInt(0, 60));
        std::uint64_t next[2], way[16];
        reference::PlainMoves::canSetFlag(p.me, p.en, next, way);
        ASSERT_EQ(bb::legalMoves(p.me, p.en), next[0]);
        // One call of the plain walk fills in both sides: next[0] holds the moves of me, next[1]
        // those of en.
        ASSERT_EQ(bb::legalMoves(p.en, p.me), next[1]);
        // m &= m - 1 clears the lowest set bit, so each legal square is visited once, from low to
        // high: 0b1100 gives 2, then 3.
        for (std::uint64_t m = next[0]; m; m &= m - 1) {
            const int sq = std::countr_zero(m);
            ASSERT_EQ(bb::flips(p.me, p.en, sq), reference::PlainMoves::fullFlip(p.me, p.en, std::uint64_t{1} << sq));
        }
    }
}

// Root depth 8 is where the ordering searches start high in the tree, together with the
// table step: late positions keep the plain reference search quick enough for every run.
TEST(SearchOracle, DepthEightWithOrderingSearchesMatchesTheReferenceSearch)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    const int positions = 2;  // sanitized builds run the plain search many times slower
#else
    const int positions = 4;
#endif
    testsupport::TempBook book;
    Random rng(88);
    const std::uint64_t seed = 4242;
    AIModule107 fast(book.path(), seed);
    fast.useJosekiPattern(false);
    fast.setDepth(8);
    fast.setNegativeRatio(0);
    reference::ReferenceSearch ref(seed);
    ref.setDepth(8);
    ref.setNegativeRatio(0);
    // Consecutive searches on one module each, so that later ones meet a warm table.
    for (int found = 0; found < positions;) {
        const Position p = randomPosition(rng, 36 + rng.nextInt(0, 6));
        if (!bb::legalMoves(p.me, p.en)) continue;
        SCOPED_TRACE("position " + std::to_string(found));
        ASSERT_EQ(fast.search(p.me, p.en, 1000), ref.search(p.me, p.en));
        ASSERT_NO_FATAL_FAILURE(testsupport::expectSameIterations(fast.lastIterations(), ref.iterations()));
        // Two searches that both stopped early would still agree with each other, so the full
        // depth is checked on its own.
        ASSERT_EQ(fast.lastIterations().back().depth, 8);
        ++found;
    }
    ASSERT_NO_FATAL_FAILURE(testsupport::expectSameTable(fast.hashs(), ref.hashs()));
}
