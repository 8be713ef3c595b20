#pragma once
// The perft recursion on kernel K; included by the per-kernel files only.

#include "engine/Perft.hpp"

namespace Control::AIModule::detail {

template <class K>
std::uint64_t perftOn(std::uint64_t me, std::uint64_t en, int depth, bool passed)
{
    if (depth == 0) return 1;
    std::uint64_t moves = K::legalMoves(me, en);
    if (!moves) {
        if (passed) return 1;
        return perftOn<K>(en, me, depth - 1, true);
    }
    if (depth == 1) return static_cast<std::uint64_t>(bitboard::popcount(moves));
    std::uint64_t n = 0;
    while (moves) {
        const int sq = std::countr_zero(moves);
        moves &= moves - 1;
        const std::uint64_t f = K::flips(me, en, sq);
        n += perftOn<K>(en & ~f, me | f | (std::uint64_t{1} << sq), depth - 1, false);
    }
    return n;
}

}  // namespace Control::AIModule::detail
