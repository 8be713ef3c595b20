#pragma once
// The search of the first searching modules, v1.0.1 and v1.0.2: iterative
// deepening one ply at a time from depth 2 that starts no new iteration once
// 70 % of the time budget is spent, a root that searches every move with the
// window (alpha, +2^30), and inner nodes ordered by the static evaluation only
// (no ordering searches, no table, no randomised leaves).
//
// The two versions differ in a handful of rules, each a field of Rules. The
// per-node scratch they allocated changes nothing in what is searched, so the
// node search here keeps its successors on the stack.
//
// The elapsed time comes from an injected clock (the steady clock by default),
// so the stop rule can be checked exactly.

#include "WorkbenchClock.hpp"

#include "engine/AbstractAIModule.hpp"
#include "engine/Evaluator.hpp"
#include "engine/ReversiBoard.hpp"
#include "engine/RootList.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace Control::AIModule {

class EarlySearchCore : public AbstractAIModule {
public:
    static constexpr double DEPTH_STOP_LINE = 0.7;
    static constexpr int INTEGER_MAX = 1073741824;
    static constexpr int INTEGER_MIN = -1073741824;

    int search(std::uint64_t me, std::uint64_t en, int limit) override;
    // Levels 0..100 give depths 5..25.
    void setLevel(int level) override;

    struct Iteration {
        int depth;
        std::uint64_t node;
        std::uint64_t leaf;
        RootList list;  // sorted
    };
    const std::vector<Iteration>& lastIterations() const { return _iterations; }
    int depth() const { return _depth; }
    int turn() const { return _turn; }

    std::int32_t _evaluation(std::uint64_t black, std::uint64_t white, std::uint64_t blackCanset,
                             std::uint64_t whiteCanset) const
    {
        return _evaluator->evaluate(_turn, black, white, blackCanset, whiteCanset);
    }
    static std::int32_t _endEvaluation(std::uint64_t black, std::uint64_t white);

protected:
    struct Rules {
        int stageOffset;  // _turn at the root: its disc count minus this
        bool capDepthByDiscs;  // deepest iteration min(_depth, 56 - _turn)
        bool noMoveAnswersMinusOne;  // a side without a move gets -1, before anything else
        bool firstRecordLayout;  // records keyed "depth" first, hexadecimal upper case
        bool traceFinalValues;  // trace the values of the final list
        bool keysByRootListSort;  // node keys ordered by the root-list sort procedure
    };
    EarlySearchCore(const Rules& rules, std::shared_ptr<WorkbenchClock> clock);

private:
    int _deepeningSearch(std::uint64_t me, std::uint64_t en, int limit);
    RootList startNegaSerachList(int depth, const RootList& list);
    int _negaSearch(int alpha, int beta, int depth, std::uint64_t black, std::uint64_t white,
                    std::uint64_t blackCanset);
    void _traceIteration(std::int64_t total, std::int64_t current);
    void _record(const RootList& list, std::uint64_t me, std::uint64_t en, int depth, std::int64_t ms);

    Rules _rules;
    std::shared_ptr<WorkbenchClock> _clock;
    int _depth = 3;
    int _turn = 0;
    ReversiBoardAI _board;
    std::uint64_t _node = 0;
    std::uint64_t _leaf = 0;
    std::shared_ptr<const Evaluator> _evaluator = Evaluator::builtin();
    std::vector<Iteration> _iterations;
};

}  // namespace Control::AIModule
