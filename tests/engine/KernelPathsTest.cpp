// The two move kernels side by side on the same positions: the portable one runs in every
// build on every CPU, so it is checked here even where the AVX2 one is chosen.

#include "RandomPositions.hpp"
#include "SearchComparison.hpp"
#include "TempBook.hpp"

#include "engine/AIModule107.hpp"
#include "engine/BitBoard.hpp"
#include "engine/Perft.hpp"
#include "engine/Random.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace bb = Control::AIModule::bitboard;
using Control::AIModule::AIModule107;
using Control::AIModule::perft;
using Control::AIModule::Random;

namespace {

bool haveAvx2()
{
    return bb::supported(bb::Kernel::avx2);
}

}  // namespace

// Two conditions guard the comparison: the macro says whether this build has Avx2Kernel at all,
// and haveAvx2() whether this CPU can execute it.
TEST(KernelPaths, Avx2AndPortableAgree)
{
#if defined(OSTREL_AVX2_KERNEL)
    if (!haveAvx2()) GTEST_SKIP() << "this CPU has no AVX2";
    // A fixed seed makes a mismatch repeat on the next run.
    Random rng(42);
    for (int i = 0; i < 20000; ++i) {
        // Random disjoint boards, dense and sparse.
        const std::uint64_t a = rng.nextU64() & rng.nextU64(), b = rng.nextU64() & ~a;
        // On average a holds 16 squares (one bit in four) and b 24 (half of the rest). The boards
        // need not be reachable in play, only disjoint.
        ASSERT_EQ(bb::Avx2Kernel::legalMoves(a, b), bb::PortableKernel::legalMoves(a, b));
        std::uint64_t am, ao, pm, po;
        bb::Avx2Kernel::legalMovesBoth(a, b, am, ao);
        bb::PortableKernel::legalMovesBoth(a, b, pm, po);
        ASSERT_EQ(am, pm);
        ASSERT_EQ(ao, po);
        // Clearing the lowest set bit visits each empty square once, including those where nothing
        // is captured, so the kernels must also agree on flips for squares that are no move.
        for (std::uint64_t empty = ~(a | b); empty; empty &= empty - 1) {
            const int sq = std::countr_zero(empty);
            ASSERT_EQ(bb::Avx2Kernel::flips(a, b, sq), bb::PortableKernel::flips(a, b, sq)) << sq;
        }
    }
#else
    GTEST_SKIP() << "no AVX2 kernel for this target";
#endif
}

TEST(KernelPaths, ChoiceAndNames)
{
    EXPECT_TRUE(bb::supported(bb::Kernel::portable));
    EXPECT_EQ(bb::fastestKernel(), haveAvx2() ? bb::Kernel::avx2 : bb::Kernel::portable);
    EXPECT_EQ(bb::kernelNamed("auto"), bb::fastestKernel());
    EXPECT_EQ(bb::kernelNamed("portable"), bb::Kernel::portable);
    // An unknown name and a known kernel this CPU lacks are reported with the same exception type.
    EXPECT_THROW(bb::kernelNamed("sse"), std::invalid_argument);
    if (haveAvx2()) EXPECT_EQ(bb::kernelNamed("avx2"), bb::Kernel::avx2);
    else EXPECT_THROW(bb::kernelNamed("avx2"), std::invalid_argument);
}

TEST(KernelPaths, PerftAndSearchesAgreeOnBothKernels)
{
    if (!haveAvx2()) GTEST_SKIP() << "this CPU has no AVX2: only the portable kernel runs";
    Random rng(8);
    for (int i = 0; i < 12; ++i) {
        // The upper bound is exclusive, so this plays 0 to 49 plies.
        const auto p = testsupport::randomPosition(rng, rng.nextInt(0, 50));
        ASSERT_EQ(perft(p.me, p.en, 5, bb::Kernel::portable), perft(p.me, p.en, 5, bb::Kernel::avx2)) << i;
    }

    // Two modules with one seed, one per kernel, through the same run of searches: every
    // iteration, every chosen move and the whole table must be the same.
    testsupport::TempBook book;
    // The seeds must be equal: with different random draws the modules could part ways even if the
    // kernels agreed.
    AIModule107 portable(book.path(), 77), avx2(book.path(), 77);
    portable.setKernel(bb::Kernel::portable);
    avx2.setKernel(bb::Kernel::avx2);
    for (AIModule107* m : {&portable, &avx2}) {
        m->useJosekiPattern(false);
        m->setDepth(8);
        m->setNegativeRatio(20);
    }
    for (int call = 0; call < 6; ++call) {
        // 24, 29, 34, 39, 44 and 49 plies. A pass uses up a step, so the last position has at most
        // 53 discs.
        const auto p = testsupport::randomPosition(rng, 24 + 5 * call);
        // randomPosition already turns the board to a side that can move, so no moves here means
        // the game is over.
        if (!bb::legalMoves(p.me, p.en)) continue;
        SCOPED_TRACE("call " + std::to_string(call));
        ASSERT_EQ(portable.search(p.me, p.en, 0), avx2.search(p.me, p.en, 0));
        // A fatal assertion inside a helper leaves only the helper; this wrapper ends the test as
        // well.
        ASSERT_NO_FATAL_FAILURE(testsupport::expectSameIterations(portable.lastIterations(), avx2.lastIterations()));
    }
    ASSERT_NO_FATAL_FAILURE(testsupport::expectSameTable(portable.hashs(), avx2.hashs()));
}

TEST(KernelPaths, AKernelTheCpuLacksIsRefused)
{
    if (haveAvx2()) GTEST_SKIP() << "this CPU runs every kernel";
    testsupport::TempBook book;
    AIModule107 m(book.path(), 1);
    EXPECT_THROW(m.setKernel(bb::Kernel::avx2), std::invalid_argument);
    // The start position: squares 28 and 35 for the side to move, 27 and 36 for the other.
    EXPECT_THROW(perft(0x810000000ULL, 0x1008000000ULL, 3, bb::Kernel::avx2), std::invalid_argument);
}
