#include "ReferenceSearch.hpp"
#include "TempBook.hpp"

#include "engine/AIModule107.hpp"
#include "engine/BitBoard.hpp"

#include <gtest/gtest.h>

#include <cstring>

using Control::AIModule::AIModule107;
using Control::AIModule::Random;
namespace bb = Control::AIModule::bitboard;

namespace {

struct Position {
    std::uint64_t me, en;
};

// A position reached by random legal moves; the side to move has a move.
Position randomPosition(Random& rng, int plies)
{
    std::uint64_t me = 0x810000000ULL, en = 0x1008000000ULL;
    for (int i = 0; i < plies; ++i) {
        std::uint64_t moves = bb::legalMoves(me, en);
        if (!moves) {
            if (!bb::legalMoves(en, me)) break;
            std::swap(me, en);
            continue;
        }
        int pick = rng.nextInt(0, bb::popcount(moves));
        while (pick--) moves &= moves - 1;
        const int sq = std::countr_zero(moves);
        const std::uint64_t f = bb::flips(me, en, sq);
        const std::uint64_t nme = me | f | (std::uint64_t{1} << sq), nen = en & ~f;
        me = nen;
        en = nme;
    }
    if (!bb::legalMoves(me, en)) std::swap(me, en);
    return {me, en};
}

}  // namespace

TEST(SearchOracle, FastSearchMatchesTheReferenceTranscription)
{
    testsupport::TempBook book;
    Random rng(2024);
    for (int round = 0; round < 24; ++round) {
        const std::uint64_t seed = 1000 + round;
        const int depth = 1 + round % 6;
        const int ratio = (round % 4) * 30;
        const bool handicap = round % 3 == 0;
        AIModule107 fast(book.path(), seed);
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
            if (!bb::legalMoves(p.me, p.en)) continue;
            SCOPED_TRACE("round " + std::to_string(round) + " call " + std::to_string(call));
            ASSERT_EQ(fast.search(p.me, p.en, 1000), ref.search(p.me, p.en));
            const auto& fi = fast.lastIterations();
            const auto& ri = ref.iterations();
            ASSERT_EQ(fi.size(), ri.size());
            for (std::size_t i = 0; i < fi.size(); ++i) {
                EXPECT_EQ(fi[i].depth, ri[i].depth);
                EXPECT_EQ(fi[i].node, ri[i].node);
                EXPECT_EQ(fi[i].leaf, ri[i].leaf);
                ASSERT_EQ(fi[i].list.size(), ri[i].list.size());
                for (std::size_t k = 0; k < fi[i].list.size(); ++k) EXPECT_EQ(fi[i].list[k], ri[i].list[k]);
            }
        }
        for (std::size_t s = 0; s < Control::AIModule::HashManager::HASH_SIZE; ++s)
            ASSERT_EQ(fast.hashs().slot(s), ref.hashs().slot(s)) << "slot " << s;
    }
}

TEST(SearchOracle, KernelMatchesDirectionWalks)
{
    Random rng(7);
    for (int i = 0; i < 400; ++i) {
        const Position p = randomPosition(rng, rng.nextInt(0, 60));
        std::uint64_t next[2], way[16];
        reference::ReferenceSearch::canSetFlag(p.me, p.en, next, way);
        ASSERT_EQ(bb::legalMoves(p.me, p.en), next[0]);
        ASSERT_EQ(bb::legalMoves(p.en, p.me), next[1]);
        for (std::uint64_t m = next[0]; m; m &= m - 1) {
            const int sq = std::countr_zero(m);
            ASSERT_EQ(bb::flips(p.me, p.en, sq), reference::ReferenceSearch::fullFlip(p.me, p.en, std::uint64_t{1} << sq));
        }
    }
}
