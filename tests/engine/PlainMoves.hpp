#pragma once
// The plain move generation, flips and evaluation every reference search is
// written on: direction masks walked square by square, sums over 64 squares.
// Slow on purpose, so that nothing in it can share a fault with the kernel.

#include "engine/RootList.hpp"

#include <cstdint>

namespace reference {

using Control::AIModule::RootList;

// The search window bounds.
inline constexpr int MAXV = 1073741824, MINV = -1073741824;

// What a reference search records for one iteration of its deepening.
struct Iteration {
    int depth;
    std::uint64_t node, leaf;
    RootList list;
};

class PlainMoves {
public:
    // Moves of both sides: next[0] and next[1], with way[0..7] and way[8..15]
    // the squares that capture along each direction.
    static void canSetFlag(std::uint64_t me, std::uint64_t en, std::uint64_t* next, std::uint64_t* way);
    static std::uint64_t fullFlip(std::uint64_t me, std::uint64_t en, std::uint64_t spos);
    // Plays spos for me (flips found by walking), then the moves of the new position;
    // whether either side can move.
    static bool setCandRoot(std::uint64_t& me, std::uint64_t& en, std::uint64_t spos, std::uint64_t* next,
                            std::uint64_t* way);
    // The same, flipping only along the directions iway marks for spos.
    static bool setCandNode(std::uint64_t& me, std::uint64_t& en, std::uint64_t spos, const std::uint64_t* iway,
                            std::uint64_t* next, std::uint64_t* way);
    static int evaluation(int stage, std::uint64_t b, std::uint64_t w, std::uint64_t bm, std::uint64_t wm);
    static int endEvaluation(std::uint64_t b, std::uint64_t w);
    static int pop(std::uint64_t b);
    static int sq(std::uint64_t bit);
    // The move-ordering key: slot k in the low six bits, the score above them,
    // wrapping as the modules' 32-bit arithmetic does.
    static std::int32_t orderKey(int k, int score);
    // The root list of the moves in `moves`, all valued 0, lowest square first.
    static RootList rootList(std::uint64_t moves);
};

}  // namespace reference
