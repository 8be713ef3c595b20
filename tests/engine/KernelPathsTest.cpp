// Compiled for AVX2 (see CMakeLists.txt) so both kernel paths exist here and can be compared.

#include "engine/BitBoard.hpp"
#include "engine/Random.hpp"

#include <gtest/gtest.h>

namespace bb = Control::AIModule::bitboard;

TEST(KernelPaths, Avx2AndPortableAgree)
{
#if defined(__AVX2__)
    if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "this CPU has no AVX2";
    Control::AIModule::Random rng(42);
    for (int i = 0; i < 20000; ++i) {
        // Random disjoint boards, dense and sparse.
        const std::uint64_t a = rng.nextU64() & rng.nextU64(), b = rng.nextU64() & ~a;
        ASSERT_EQ(bb::avx2::legalMoves(a, b), bb::portable::legalMoves(a, b));
        for (std::uint64_t empty = ~(a | b); empty; empty &= empty - 1) {
            const int sq = std::countr_zero(empty);
            ASSERT_EQ(bb::avx2::flips(a, b, sq), bb::portable::flips(a, b, sq)) << sq;
        }
    }
#else
    GTEST_SKIP() << "compiler cannot target AVX2";
#endif
}
