#pragma once
// A plain reference search: the v1.0.7 root and node search with no speed
// tricks: per-direction masks walked square by square (PlainMoves), the
// per-depth scratch arrays, the evaluation summed over 64 squares. The
// engine's fast search must agree with it exactly (values, moves, node and
// leaf counts, table).
//
// v1.0.3 is the same search less two steps: the node search has no table
// step and the root plays the first entry of the list without drawing a
// number. Version::v103 switches both off, so one reference serves both.

#include "PlainMoves.hpp"

#include "engine/HashManager.hpp"
#include "engine/Random.hpp"

#include <cstdint>
#include <vector>

namespace reference {

using Control::AIModule::HashManager;
using Control::AIModule::Random;

class ReferenceSearch {
public:
    enum class Version { v107, v103 };

    // Seeds as the engine derives them from one master seed.
    explicit ReferenceSearch(std::uint64_t seed, Version version = Version::v107);

    void setDepth(int d) { _depth = d < 1 ? 1 : d; }
    void setNegativeRatio(int r) { _ratio = r; }
    void setHandicapEval(bool h) { _handicap = h; }

    using Iteration = reference::Iteration;
    int search(std::uint64_t me, std::uint64_t en);
    const std::vector<Iteration>& iterations() const { return _iterations; }
    HashManager& hashs() { return _hashs; }

private:
    RootList rootSearch(int depth, const RootList& in);
    int nega(int alpha, int beta, int d, std::uint64_t B, std::uint64_t W, std::uint64_t BM, const std::uint64_t* BMway,
             bool dosort);
    bool valueStored(std::uint64_t P, std::uint64_t Q, std::uint64_t B, std::uint64_t W, const std::uint64_t* BMway,
                     int alpha, int beta, int d, bool dosort, int& v);
    int chooseRoot(const RootList& l);
    int evaluationRandomize(std::uint64_t b, std::uint64_t w, std::uint64_t bm, std::uint64_t wm);

    bool _v107;
    int _depth = 3, _ratio = 0;
    bool _handicap = false;
    int _turn = 0;
    std::uint64_t _node = 0, _leaf = 0;
    Random _random;
    HashManager _hashs;
    std::uint64_t _rootB = 0, _rootW = 0;
    std::vector<std::uint64_t> _nextBoard = std::vector<std::uint64_t>(8192);
    std::vector<std::uint64_t> _nextCanset = std::vector<std::uint64_t>(8192);
    std::vector<std::uint64_t> _nextCansetWay = std::vector<std::uint64_t>(65536);
    std::vector<Iteration> _iterations;
};

}  // namespace reference
