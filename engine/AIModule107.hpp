#pragma once
// Search module v1.0.7: opening book first, then iterative-deepening NegaScout
// over bitboards with per-stage linear evaluation and a Zobrist table used for
// move ordering. The search visits exactly the nodes of its defining algorithm
// in the same order (the node and leaf counts are its signature); the speed
// comes from full legal-move masks, a direct flip, a folded evaluation and no
// allocation per node.

#include "AbstractAIModule.hpp"
#include "Evaluator.hpp"
#include "HashManager.hpp"
#include "JosekiManager.hpp"
#include "Random.hpp"
#include "ReversiBoard.hpp"
#include "RootList.hpp"
#include "WeightTables.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Control::AIModule {

class AIModule107 : public AbstractAIModule {
public:
    static constexpr int INTEGER_MAX = 1073741824;
    static constexpr int INTEGER_MIN = -1073741824;

    // One optional seed drives the module's generator, the table's keys and the book's generator.
    explicit AIModule107(const std::string& josekiPath, std::optional<std::uint64_t> seed = std::nullopt);

    std::string file_version() const override { return "v1.0.7"; }
    int search(std::uint64_t me, std::uint64_t en, int limit) override;
    void setLevel(int level) override;

    void setDepth(int depth);
    void setNegativeRatio(int ratio);
    void setHandicapEval(bool enable) { _useHandicapEval = enable; }
    void setPatternLevel(int patternLevel);
    void useJosekiPattern(bool enable) { _useJosekiPattern = enable; }
    void reset() { _hashs.reset(); }

    // One completed iteration of the last search, for tools and benchmarks.
    struct Iteration {
        int depth;
        std::uint64_t node;
        std::uint64_t leaf;
        RootList list;  // sorted
    };
    const std::vector<Iteration>& lastIterations() const { return _iterations; }
    // The final root list of the last search (after its last sort); empty after a book move.
    const RootList& lastRootList() const { return _lastList; }

    int depth() const { return _depth; }
    int negativeRatio() const { return _nagative_ratio; }
    bool handicapEval() const { return _useHandicapEval; }
    bool josekiEnabled() const { return _useJosekiPattern; }
    int patternLevel() const { return _pattern_level; }
    int turn() const { return _turn; }
    std::uint64_t node() const { return _node; }
    std::uint64_t leaf() const { return _leaf; }
    HashManager& hashs() { return _hashs; }
    const WeightTables& tables() const { return *_tables; }

    std::int32_t _evaluation(std::uint64_t black, std::uint64_t white, std::uint64_t blackCanset,
                             std::uint64_t whiteCanset) const
    {
        return _evaluator->evaluate(_turn, black, white, blackCanset, whiteCanset);
    }
    std::int32_t _evaluationRandomize(std::uint64_t black, std::uint64_t white, std::uint64_t blackCanset,
                                      std::uint64_t whiteCanset);
    static std::int32_t _endEvaluation(std::uint64_t black, std::uint64_t white);
    std::int32_t _randomize(int val, int percentage);
    static int _popcount(std::uint64_t i);

    // The root entry played for a draw r (0..99) under the negative ratio and the handicap.
    static const RootEntry& choose(const RootList& list, int r, int ratio, bool handicap);

    // The stage the evaluation reads; exposed so tests can score any stage.
    void setTurnForTest(int turn) { _turn = turn; }

protected:
    RootList startNegaSerachList(int depth, const RootList& list);
    int _negaSearch(int alpha, int beta, int depth, std::uint64_t black, std::uint64_t white,
                    std::uint64_t blackCanset, bool dosort);

private:
    int _deepeningSearch(std::uint64_t me, std::uint64_t en);
    // Value of a stored successor of (black, white), or nothing when it is not one.
    bool _valueStored(std::uint64_t p, std::uint64_t q, std::uint64_t black, std::uint64_t white,
                      std::uint64_t blackCanset, int alpha, int beta, int depth, bool dosort, int& value);
    void _trace(const RootList& list, std::uint64_t me, std::uint64_t en, int depth, std::uint32_t ms);

    int _depth = 3;
    int _turn = 0;
    int _skipnum = 0;
    int _hashTime = 0;
    int _hashTotal = 0;
    int _nagative_ratio = 0;
    bool _useHandicapEval = false;
    Random _random;
    ReversiBoardAI _board;
    HashManager _hashs;
    JosekiManager _patterns;
    int _pattern_level = 0;
    bool _useJosekiPattern = true;
    std::uint64_t _before_black = 0;
    std::uint64_t _before_white = 0;
    std::uint64_t _node = 0;
    std::uint64_t _leaf = 0;
    const WeightTables* _tables = &WeightTables::builtin();
    std::shared_ptr<const Evaluator> _evaluator = Evaluator::builtin();

    std::vector<Iteration> _iterations;
    RootList _lastList;
};

}  // namespace Control::AIModule
