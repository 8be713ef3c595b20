#pragma once
// A fixed-depth search over any pair of weight tables, for self-play and for
// matches between tables. It scores the same tree as the engine's search at
// the same depth: the turn counter, the stage each leaf reads, passes, the end
// score and the randomised leaves early in the game all follow the engine, so
// with the same table its best value equals the engine's. It keeps no table
// and chooses among equal values by its own order, so the moves it plays may
// differ where values tie.

#include "Position.hpp"

#include "engine/Evaluator.hpp"
#include "engine/Random.hpp"

#include <cstdint>
#include <memory>

namespace tools::trainer {

class TableSearch {
public:
    struct Options {
        int depth = 4;  // 1 and up, as the engine's depth: leaves lie depth + 1 moves below the root
        int randomizedTurn = 16;  // leaves of nodes at this turn or earlier are randomised (engine: 16)
        int noisePercent = 10;  // the randomisation: a leaf scaled by 100 - p .. 100 + p - 1 percent
    };

    TableSearch(std::shared_ptr<const Control::AIModule::Evaluator> evaluator, Options options, std::uint64_t seed);

    struct Result {
        int square;
        int value;
    };
    // The best move for the side to move, which must have a legal move.
    Result search(const Position& p);
    std::uint64_t nodes() const { return _nodes; }

private:
    int node(int alpha, int beta, int depth, std::uint64_t b, std::uint64_t w, std::uint64_t bm);
    int leaf(std::uint64_t b, std::uint64_t w, std::uint64_t mm, std::uint64_t om);

    std::shared_ptr<const Control::AIModule::Evaluator> _evaluator;
    Options _options;
    Control::AIModule::Random _random;
    int _turn = 0;
    std::uint64_t _nodes = 0;
};

}  // namespace tools::trainer
