#pragma once
// Positions reached by random legal play from the start, for the engine and
// workbench suites alike. A pass swaps the sides and counts as a step.

#include "engine/BitBoard.hpp"
#include "engine/Random.hpp"
#include "engine/ReversiBoard.hpp"

#include <bit>
#include <cstdint>
#include <utility>

namespace testsupport {

struct Position {
    std::uint64_t me, en;  // side to move first
};

// me plays sq; the sides swap so that the side to move comes first again.
inline void play(std::uint64_t& me, std::uint64_t& en, int sq)
{
    namespace bb = Control::AIModule::bitboard;
    const std::uint64_t f = bb::flips(me, en, sq);
    const std::uint64_t moved = me | f | (std::uint64_t{1} << sq);
    me = en & ~f;
    en = moved;
}

// One of the squares of `moves` (not empty), drawn uniformly.
inline int randomSquare(Control::AIModule::Random& rng, std::uint64_t moves)
{
    for (int pick = rng.nextInt(0, std::popcount(moves)); pick; --pick) moves &= moves - 1;
    return std::countr_zero(moves);
}

// One random legal move, or a pass; false once neither side can move.
inline bool playRandomStep(Control::AIModule::Random& rng, std::uint64_t& me, std::uint64_t& en)
{
    namespace bb = Control::AIModule::bitboard;
    const std::uint64_t moves = bb::legalMoves(me, en);
    if (!moves) {
        if (!bb::legalMoves(en, me)) return false;
        std::swap(me, en);
        return true;
    }
    play(me, en, randomSquare(rng, moves));
    return true;
}

// The position after `plies` random steps (fewer if the game ends), turned so
// that the side to move has a move where either side has one.
inline Position randomPosition(Control::AIModule::Random& rng, int plies)
{
    std::uint64_t me = Control::AIModule::ReversiBoard::DEFAULT_BLACK;
    std::uint64_t en = Control::AIModule::ReversiBoard::DEFAULT_WHITE;
    for (int i = 0; i < plies; ++i)
        if (!playRandomStep(rng, me, en)) break;
    if (!Control::AIModule::bitboard::legalMoves(me, en)) std::swap(me, en);
    return {me, en};
}

// A position of exactly `discs` discs whose side to move has a move: the first
// seed from `seed` on whose random game passes through one.
inline Position positionWithDiscs(int discs, std::uint64_t seed = 1)
{
    for (;; ++seed) {
        Control::AIModule::Random rng(seed);
        std::uint64_t me = Control::AIModule::ReversiBoard::DEFAULT_BLACK;
        std::uint64_t en = Control::AIModule::ReversiBoard::DEFAULT_WHITE;
        while (std::popcount(me | en) < discs)
            if (!playRandomStep(rng, me, en)) break;
        if (std::popcount(me | en) == discs && Control::AIModule::bitboard::legalMoves(me, en)) return {me, en};
    }
}

}  // namespace testsupport
