#include "Perft.hpp"

#include "BitBoard.hpp"

namespace Control::AIModule {

namespace {

std::uint64_t perftPassed(std::uint64_t me, std::uint64_t en, int depth, bool passed)
{
    if (depth == 0) return 1;
    std::uint64_t moves = bitboard::legalMoves(me, en);
    if (!moves) {
        if (passed) return 1;
        return perftPassed(en, me, depth - 1, true);
    }
    if (depth == 1) return static_cast<std::uint64_t>(bitboard::popcount(moves));
    std::uint64_t n = 0;
    while (moves) {
        const int sq = std::countr_zero(moves);
        moves &= moves - 1;
        const std::uint64_t f = bitboard::flips(me, en, sq);
        n += perftPassed(en & ~f, me | f | (std::uint64_t{1} << sq), depth - 1, false);
    }
    return n;
}

}  // namespace

std::uint64_t perft(std::uint64_t me, std::uint64_t en, int depth)
{
    return perftPassed(me, en, depth, false);
}

}  // namespace Control::AIModule
