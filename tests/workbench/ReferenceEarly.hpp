#pragma once
// A plain reference search for v1.0.2, or v1.0.1's with `first` set, on
// the engine suite's plain move generation (PlainMoves): per-node scratch as
// the modules kept it, no time limit. The modules must agree with it exactly
// (moves, value lists, node and leaf counts).
//
// v1.0.3 to v1.0.7 are checked against the engine suite's ReferenceSearch.

#include "tests/engine/PlainMoves.hpp"

#include <cstdint>
#include <vector>

namespace reference {

class ReferenceEarly {
public:
    explicit ReferenceEarly(bool first) : _first(first) {}
    void setDepth(int d) { _depth = d; }
    int search(std::uint64_t me, std::uint64_t en);
    const std::vector<Iteration>& iterations() const { return _iterations; }

private:
    RootList root(int depth, const RootList& in);
    int nega(int alpha, int beta, int d, std::uint64_t B, std::uint64_t W, std::uint64_t BM,
             const std::uint64_t* BMway);

    bool _first;
    int _depth = 3, _turn = 0;
    std::uint64_t _node = 0, _leaf = 0, _rootB = 0, _rootW = 0;
    std::vector<Iteration> _iterations;
};

}  // namespace reference
