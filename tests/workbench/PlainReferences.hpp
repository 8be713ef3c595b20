#pragma once
// Plain transcriptions of the workbench's own searches, with no speed tricks:
// per-direction masks walked square by square, scratch arrays as the modules
// kept them, evaluations summed over 64 squares. The modules must agree with
// them exactly (moves, value lists, node and leaf counts).
//   Reference103: v1.0.3's search (the v1.0.7 search without table or weakening).
//   ReferenceEarly: v1.0.2's search, or v1.0.1's with `first` set; no time limit.

#include "engine/Random.hpp"
#include "engine/RootList.hpp"
#include "engine/WeightTables.hpp"

#include <cstdint>
#include <vector>

namespace reference {

using Control::AIModule::RootList;

struct Iteration {
    int depth;
    std::uint64_t node, leaf;
    RootList list;
};

class PlainMoves {
public:
    static void canSetFlag(std::uint64_t me, std::uint64_t en, std::uint64_t* next, std::uint64_t* way);
    static bool setCandRoot(std::uint64_t& me, std::uint64_t& en, std::uint64_t spos, std::uint64_t* next,
                            std::uint64_t* way);
    static bool setCandNode(std::uint64_t& me, std::uint64_t& en, std::uint64_t spos, const std::uint64_t* iway,
                            std::uint64_t* next, std::uint64_t* way);
    static int evaluation(int stage, std::uint64_t b, std::uint64_t w, std::uint64_t bm, std::uint64_t wm);
    static int endEvaluation(std::uint64_t b, std::uint64_t w);
    static int pop(std::uint64_t b);
    static int sq(std::uint64_t bit);
};

class Reference103 {
public:
    // The module generator as the versions derive it from one seed.
    explicit Reference103(std::uint64_t seed) : _random(Control::AIModule::Random::derive(seed, 1)) {}
    void setDepth(int d) { _depth = d; }
    int search(std::uint64_t me, std::uint64_t en);
    const std::vector<Iteration>& iterations() const { return _iterations; }

private:
    RootList root(int depth, const RootList& in);
    int nega(int alpha, int beta, int d, std::uint64_t B, std::uint64_t W, std::uint64_t BM,
             const std::uint64_t* BMway, bool dosort);

    int _depth = 3, _turn = 0;
    std::uint64_t _node = 0, _leaf = 0, _rootB = 0, _rootW = 0;
    Control::AIModule::Random _random;
    std::vector<std::uint64_t> _nextBoard = std::vector<std::uint64_t>(8192);
    std::vector<std::uint64_t> _nextCanset = std::vector<std::uint64_t>(8192);
    std::vector<std::uint64_t> _nextCansetWay = std::vector<std::uint64_t>(65536);
    std::vector<Iteration> _iterations;
};

class ReferenceEarly {
public:
    explicit ReferenceEarly(bool first) : _first(first) {}
    void setDepth(int d) { _depth = d; }
    int search(std::uint64_t me, std::uint64_t en);
    const std::vector<Iteration>& iterations() const { return _iterations; }

private:
    RootList root(int depth, const RootList& in);
    int nega(int alpha, int beta, int d, std::uint64_t B, std::uint64_t W, std::uint64_t BM, const std::uint64_t* BMway);

    bool _first;
    int _depth = 3, _turn = 0;
    std::uint64_t _node = 0, _leaf = 0, _rootB = 0, _rootW = 0;
    std::vector<Iteration> _iterations;
};

}  // namespace reference
