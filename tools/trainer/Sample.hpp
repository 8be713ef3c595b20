#pragma once
// One training sample: a position just after a move, seen from the side that
// moved (the side the evaluation scores), and the game's final margin for it.

#include "engine/BitBoard.hpp"

#include <bit>
#include <cstdint>

namespace tools::trainer {

struct Sample {
    std::uint64_t mover = 0;  // discs of the side that has just moved
    std::uint64_t other = 0;  // discs of the side to move
    int margin = 0;  // final discs of the mover minus the other's

    // The stage the evaluation reads for this position: its disc count minus 5.
    int stage() const { return std::popcount(mover | other) - 5; }
    int mobility() const
    {
        return std::popcount(Control::AIModule::bitboard::legalMoves(mover, other)) -
            std::popcount(Control::AIModule::bitboard::legalMoves(other, mover));
    }
};

}  // namespace tools::trainer
