/*
 * Alpha-beta search in negamax form: the first move gets a full window, later ones a minimal
 * window and a second search if they prove better. The root loop hands each position to a
 * recursive step, which scores leaves and finished games at once and orders the rest before
 * searching them. The turn counter is shared state that picks the evaluation stage and the noise,
 * so one object can run one search at a time.
 */
#include "TableSearch.hpp"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace tools::trainer {

namespace {

namespace bb = Control::AIModule::bitboard;

// Above every end score, and can be negated without overflow. -INF also marks that no move has a
// value yet.
constexpr int INF = 1073741824;
constexpr int END_BONUS = 0x20000000;

// The bonus ranks any win above any table score, while the margin still orders the wins: 40 to 24
// gives END_BONUS + 16.
int endScore(std::uint64_t b, std::uint64_t w)
{
    const int d = std::popcount(b) - std::popcount(w);
    return d > 0 ? d + END_BONUS : d < 0 ? d - END_BONUS : 0;
}

struct Child {
    std::uint64_t b, w, mm, om;
    int key;
};

}  // namespace

TableSearch::TableSearch(std::shared_ptr<const Control::AIModule::Evaluator> evaluator, Options options,
                         std::uint64_t seed)
    : _evaluator(std::move(evaluator)), _options(options), _random(seed)
{
    if (!_evaluator) throw std::invalid_argument("TableSearch: no evaluator");
    if (_options.depth < 1 || _options.depth > 30) throw std::invalid_argument("TableSearch: depth out of range");
}

int TableSearch::leaf(std::uint64_t b, std::uint64_t w, std::uint64_t mm, std::uint64_t om)
{
    const std::int32_t v = _evaluator->evaluate(_turn, b, w, mm, om);
    if (_turn > _options.randomizedTurn || _options.noisePercent == 0) return v;
    const int r = _random.nextInt(100 - _options.noisePercent, 100 + _options.noisePercent);
    // Multiplied as unsigned so that wrapping is defined, then made signed before the division so
    // that negative scores work: -1000 at 95 percent gives -950.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) * static_cast<std::uint32_t>(r)) / 100;
}

TableSearch::Result TableSearch::search(const Position& p)
{
    const std::uint64_t moves = p.moves();
    if (!moves) throw std::invalid_argument("TableSearch: the side to move has no legal move");
    const int rootTurn = p.discs() - 5;
    // 59 - rootTurn is the number of empty squares: with 60 discs the depth is at most 4.
    const int depth = std::min(_options.depth, 59 - rootTurn);
    _turn = rootTurn + 1;
    Result best{-1, -INF};
    for (std::uint64_t m = moves; m; m &= m - 1) {
        const int sq = std::countr_zero(m);
        const Position c = p.play(sq);  // c.en: the mover's discs
        const std::uint64_t mm = bb::legalMoves(c.en, c.me), om = c.moves();
        int v;
        // When just the opponent is stuck, the mover plays again and the value is not negated.
        if (!(mm | om)) v = endScore(c.en, c.me);
        else if (!om) v = node(std::max(best.value, -INF), INF, depth - 1, c.en, c.me, mm);
        else if (best.square < 0) v = -node(-INF, INF, depth - 1, c.me, c.en, om);
        else {
            v = -node(-best.value - 1, -best.value, depth - 1, c.me, c.en, om);
            // The first search gave v as a lower bound, so this window holds the exact value.
            if (v > best.value) v = -node(-INF, -v + 1, depth - 1, c.me, c.en, om);
        }
        if (best.square < 0 || v > best.value) best = {sq, v};
    }
    _turn = rootTurn;
    return best;
}

// Value of the position with b to move, from b's side; bm: b's legal moves.
int TableSearch::node(int alpha, int beta, int depth, std::uint64_t b, std::uint64_t w, std::uint64_t bm)
{
    ++_nodes;
    ++_turn;
    // Restores the counter on every return, cutoffs included.
    struct TurnGuard {
        int& t;
        ~TurnGuard() { --t; }
    } guard{_turn};

    Child children[32];
    int n = 0;
    int best = -INF;
    for (std::uint64_t m = bm; m; m &= m - 1) {
        const int sq = std::countr_zero(m);
        const std::uint64_t f = bb::flips(b, w, sq);
        const std::uint64_t b2 = b | f | (std::uint64_t{1} << sq), w2 = w & ~f;
        std::uint64_t mm, om;
        bb::legalMovesBoth(b2, w2, mm, om);
        if (depth == 0 || !(mm | om)) {
            const int v = (mm | om) ? leaf(b2, w2, mm, om) : endScore(b2, w2);
            if (v > best) {
                best = v;
                if (v >= beta) return v;
            }
        } else {
            children[n++] = {b2, w2, mm, om, depth >= 2 ? _evaluator->evaluate(_turn, b2, w2, mm, om) : 0};
        }
    }
    // Stable, so equal keys keep square order; at depth 1 all keys are 0.
    std::stable_sort(children, children + n, [](const Child& x, const Child& y) { return x.key > y.key; });
    for (int i = 0; i < n; ++i) {
        const Child& c = children[i];
        const int a = std::max(alpha, best);
        int v;
        if (!c.om) {
            v = node(a, beta, depth - 1, c.b, c.w, c.mm);
        } else if (best == -INF) {
            v = -node(-beta, -a, depth - 1, c.w, c.b, c.om);
        } else {
            v = -node(-a - 1, -a, depth - 1, c.w, c.b, c.om);
            // Searched again from v upward; at or above beta a bound is enough.
            if (v > a && v < beta) v = -node(-beta, -v, depth - 1, c.w, c.b, c.om);
        }
        if (v > best) {
            best = v;
            if (v >= beta) return v;
        }
    }
    // Both callers deal with passes first, so bm is never empty and best has been set.
    return best;
}

}  // namespace tools::trainer
