#pragma once
// Exact endgame solver: the final disc margin under perfect play by both
// sides, empty squares counting for nobody (as the engine's end score counts
// them). Alpha-beta with principal-variation windows; fastest-first ordering
// (fewest replies first) and a transposition table where the tree is wide,
// parity ordering over plain square scans near the end, and a closed form for
// the last empty square. Deterministic: the same position gives the same value
// and the same move, whatever was solved before in the same generation.

#include "Position.hpp"

#include <cstdint>
#include <vector>

namespace tools::trainer {

class EndgameSolver {
public:
    // 2^tableBits table entries of 24 bytes.
    explicit EndgameSolver(int tableBits = 19);

    struct Result {
        int square;  // -1 when the side to move has no legal move
        int value;  // final margin for the side to move
    };

    // Exact final margin for the side to move (which may have to pass).
    int solve(const Position& p);
    // A best move and its exact value; the first best in the solver's move order.
    Result best(const Position& p);

    // Forgets the table (a new generation): solves of one game can share it,
    // a new game starts afresh so that its results never depend on earlier games.
    void newGame();
    std::uint64_t nodes() const { return _nodes; }

private:
    struct Entry {
        std::uint64_t me, en;
        std::int8_t lower, upper;
        std::uint8_t move;
        std::uint8_t generation;
    };

    int deep(std::uint64_t me, std::uint64_t en, int alpha, int beta, bool passed);
    int shallow(std::uint64_t me, std::uint64_t en, int alpha, int beta, int empties, bool passed);
    int lastSquare(std::uint64_t me, std::uint64_t en);
    Entry& slot(std::uint64_t me, std::uint64_t en);

    std::vector<Entry> _table;
    std::uint64_t _mask;
    std::uint8_t _generation = 1;
    std::uint64_t _nodes = 0;
};

}  // namespace tools::trainer
