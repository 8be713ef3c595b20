#pragma once
// The search shared by the module versions v1.0.3 to v1.0.7: iterative
// deepening in steps of two over a NegaScout root and node search with
// ordering searches high in the tree. The versions differ only in whether the
// node search takes the transposition-table step (v1.0.4 on), in their level
// mapping, and in the shell around the search (book, root draw, traces), which
// each version's own class adds. It visits exactly the nodes of the defining
// algorithm in the same order (node and leaf counts are its signature); the
// speed comes from full legal-move masks, a direct flip, a folded evaluation
// and no allocation per node. The per-node scratch that v1.0.3 to v1.0.5
// allocated changes nothing in what a node searches or returns, so all of them
// use the allocation-free form here.
//
// A stored successor is valued only when it is a real one-move successor of
// the node, with the sign and window of its kind (ordinary move, or a move
// after which the opponent passes; the end score when neither side can move);
// anything else found in a slot (a reused slot, a pass successor read the
// wrong way round) is skipped.

#include "engine/AbstractAIModule.hpp"
#include "engine/BitBoard.hpp"
#include "engine/Evaluator.hpp"
#include "engine/HashManager.hpp"
#include "engine/Random.hpp"
#include "engine/ReversiBoard.hpp"
#include "engine/RootList.hpp"
#include "engine/WeightTables.hpp"

#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Control::AIModule {

class NegaScoutCore : public AbstractAIModule {
public:
    static constexpr int INTEGER_MAX = 1073741824;
    static constexpr int INTEGER_MIN = -1073741824;

    // Labels of the generators derived from one seed, as v1.0.7 derives them, so a
    // version and v1.0.7 built with the same seed draw the same numbers.
    static constexpr std::uint64_t SEED_MODULE = 1, SEED_TABLE = 2, SEED_BOOK = 3;

    // One completed iteration of the last search, for tests and tools.
    struct Iteration {
        int depth;
        std::uint64_t node;
        std::uint64_t leaf;
        RootList list;  // sorted
    };
    const std::vector<Iteration>& lastIterations() const { return _iterations; }
    // The final root list of the last search; empty after a book move.
    const RootList& lastRootList() const { return _lastList; }

    int depth() const { return _depth; }
    int turn() const { return _turn; }
    std::uint64_t node() const { return _node; }
    std::uint64_t leaf() const { return _leaf; }
    // The transposition table; null in a version without one.
    HashManager* hashs() { return _hashs.get(); }

    std::int32_t _evaluation(std::uint64_t black, std::uint64_t white, std::uint64_t blackCanset,
                             std::uint64_t whiteCanset) const
    {
        return _evaluator->evaluate(_turn, black, white, blackCanset, whiteCanset);
    }
    std::int32_t _evaluationRandomize(std::uint64_t black, std::uint64_t white, std::uint64_t blackCanset,
                                      std::uint64_t whiteCanset);
    static std::int32_t _endEvaluation(std::uint64_t black, std::uint64_t white)
    {
        const int d = _popcount(black) - _popcount(white);
        if (d > 0) return d + 0x20000000;
        if (d < 0) return d - 0x20000000;
        return 0;
    }
    static int _popcount(std::uint64_t i) { return std::popcount(i); }

    // The move kernel the searches run on: the fastest this CPU has unless set.
    // Throws std::invalid_argument for a kernel this CPU cannot run.
    void setKernel(bitboard::Kernel kernel);
    bitboard::Kernel kernel() const { return _kernel; }

    // The stage the evaluation reads; tests set it to score any stage.
    void setTurnForTest(int turn) { _turn = turn; }

protected:
    NegaScoutCore(bool withTable, std::optional<std::uint64_t> seed);

    // Iterative deepening from (me to move, en): the final root list, sorted
    // twice, best value first. Throws std::out_of_range when me has no move.
    RootList _deepeningSearch(std::uint64_t me, std::uint64_t en);
    // On the module's kernel.
    RootList startNegaSerachList(int depth, const RootList& list);
    int _negaSearch(int alpha, int beta, int depth, std::uint64_t black, std::uint64_t white, std::uint64_t blackCanset,
                    bool dosort);
    void clearLastSearch();
    // A version's own trace lines after the deepening search's first line.
    virtual void _traceSettings() {}

    int _depth = 3;
    Random _random;

private:
    // The same searches on kernel K, compiled once per kernel (NegaScoutSearch.inl).
    template <class K>
    RootList _rootSearchOn(int depth, const RootList& list);
    template <class K>
    int _negaSearchOn(int alpha, int beta, int depth, std::uint64_t black, std::uint64_t white,
                      std::uint64_t blackCanset, bool dosort);
    template <class K>
    bool _valueStoredOn(std::uint64_t p, std::uint64_t q, std::uint64_t black, std::uint64_t white,
                        std::uint64_t blackCanset, int alpha, int beta, int depth, bool dosort, int& value);
    void _traceIteration(std::uint32_t total, std::uint32_t current);
    void _traceList(const RootList& list, std::uint64_t me, std::uint64_t en, int depth, std::uint32_t ms);

    int _turn = 0;
    int _skipnum = 0;
    int _hashTime = 0;
    int _hashTotal = 0;
    ReversiBoardAI _board;
    std::unique_ptr<HashManager> _hashs;
    std::uint64_t _node = 0;
    std::uint64_t _leaf = 0;
    std::shared_ptr<const Evaluator> _evaluator = Evaluator::builtin();
    bitboard::Kernel _kernel = bitboard::fastestKernel();

    std::vector<Iteration> _iterations;
    RootList _lastList;
};

}  // namespace Control::AIModule
