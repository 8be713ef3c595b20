#pragma once
// A position as the side to move sees it, and the few rules the trainer's
// tools share: playing a move, passing, the end of the game and its margin.

#include "engine/BitBoard.hpp"

#include <bit>
#include <cstdint>
#include <string>

namespace tools::trainer {

struct Position {
    std::uint64_t me = 0;  // discs of the side to move
    std::uint64_t en = 0;

    static Position start() { return {0x0000000810000000ULL, 0x0000001008000000ULL}; }

    std::uint64_t moves() const { return Control::AIModule::bitboard::legalMoves(me, en); }
    std::uint64_t empties() const { return ~(me | en); }
    int discs() const { return std::popcount(me | en); }
    int emptyCount() const { return 64 - discs(); }
    // Discs of the side to move minus the other's; empty squares count for nobody.
    int margin() const { return std::popcount(me) - std::popcount(en); }
    bool finished() const { return !moves() && !Control::AIModule::bitboard::legalMoves(en, me); }

    // The position after the side to move plays sq, the other side to move.
    Position play(int sq) const
    {
        const std::uint64_t f = Control::AIModule::bitboard::flips(me, en, sq);
        return {en & ~f, me | f | (std::uint64_t{1} << sq)};
    }
    Position passed() const { return {en, me}; }

    friend bool operator==(const Position&, const Position&) = default;
};

// "a1".."h8": the letter is the column, the digit the row (square = column + 8 * row).
inline std::string squareName(int sq)
{
    return std::string(1, static_cast<char>('a' + (sq & 7))) + std::to_string((sq >> 3) + 1);
}

}  // namespace tools::trainer
