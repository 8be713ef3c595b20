/*
 * Searches a Reversi position by iterative deepening and records the move list and the node and
 * leaf counts of each depth. search() builds the root moves and hands them to root() once per
 * depth; root() orders them by their previous values and scores them through the recursive nega().
 * The turn counter that picks the evaluation stage is a member, raised on the way down and lowered
 * on every way out, so an early return must lower it too.
 */
#include "ReferenceEarly.hpp"

#include <algorithm>
#include <functional>

namespace reference {

int ReferenceEarly::search(std::uint64_t me, std::uint64_t en)
{
    std::uint64_t next[2], way[16];
    PlainMoves::canSetFlag(me, en, next, way);
    if (_first && !next[0]) return -1;
    _turn = PlainMoves::pop(me) + PlainMoves::pop(en) - (_first ? 4 : 5);
    _rootB = me;
    _rootW = en;
    _iterations.clear();
    // Without _first the depth shrinks near the end: with 57 discs _turn is 52 and the bound is 4.
    // At 60 discs it is 1, so no iteration runs and the move comes from the unsearched list.
    const int max = _first ? _depth : std::min(_depth, 56 - _turn);
    RootList l = PlainMoves::rootList(next[0]);
    for (int d = 2; d <= max; ++d) {
        _node = _leaf = 0;
        l = root(d, l);
        l.sort();
        _iterations.push_back({d, _node, _leaf, l});
    }
    l.sort();
    return PlainMoves::sq(l[0].pos);
}

RootList ReferenceEarly::root(int depth, const RootList& in)
{
    RootList sorted = RootList::copyOf(in);
    sorted.sort();
    int alpha = MINV;
    RootList out;
    std::vector<std::uint64_t> next(2), way(16);
    for (const auto& e : sorted) {
        std::uint64_t M = _rootB, O = _rootW;
        const bool go = PlainMoves::setCandRoot(M, O, e.pos, next.data(), way.data());
        int v;
        if (!go) {
            v = PlainMoves::endEvaluation(M, O);
        } else {
            ++_turn;
            if (next[1]) v = -nega(MINV, -alpha, depth - 1, O, M, next[1], way.data() + 8);
            else v = nega(alpha, MAXV, depth - 1, M, O, next[0], way.data());
            --_turn;
        }
        alpha = std::max(alpha, v);
        out.add({e.pos, v});
    }
    return out;
}

int ReferenceEarly::nega(int alpha, int beta, int d, std::uint64_t B, std::uint64_t W, std::uint64_t BM,
                         const std::uint64_t* BMway)
{
    ++_node;
    std::vector<std::uint64_t> boards(128), masks(128), ways(1024);
    std::vector<std::int64_t> keys;
    ++_turn;
    int c = MINV;
    int k = 0;
    for (int s = 0; s < 64; ++s) {
        const std::uint64_t spos = std::uint64_t{1} << s;
        if (!(BM & spos)) continue;
        std::uint64_t b2 = B, w2 = W;
        const bool go = PlainMoves::setCandNode(b2, w2, spos, BMway, &masks[2 * k], &ways[16 * k]);
        const std::uint64_t MM = masks[2 * k], OM = masks[2 * k + 1];
        if (d != 0 && go) {
            const int score = PlainMoves::evaluation(_turn, b2, w2, MM, OM);
            boards[2 * k] = b2;
            boards[2 * k + 1] = w2;
            keys.push_back(PlainMoves::orderKey(k, score));
        } else {
            const int v = go ? PlainMoves::evaluation(_turn, b2, w2, MM, OM) : PlainMoves::endEvaluation(b2, w2);
            ++_leaf;
            if (v >= beta) {
                --_turn;
                return v;
            }
            c = std::max(c, v);
        }
        ++k;
    }
    int g = std::max(alpha, c);
    std::sort(keys.begin(), keys.end(), std::greater<>());
    int a = MINV;
    for (const std::int64_t key : keys) {
        const int j = static_cast<int>(key & 63);
        const std::uint64_t b2 = boards[2 * j], w2 = boards[2 * j + 1];
        const std::uint64_t MM = masks[2 * j], OM = masks[2 * j + 1];
        int v;
        // Once a child has reached g, later ones are first tried with a window of width one. With
        // a = 10 and beta = 50 the scout gets (-11, -10); if it returns -14, v = 14 lies between a
        // and beta, and the child is searched again with (-50, -14).
        if (a >= g && OM) {
            const int t = nega(-a - 1, -a, d - 1, w2, b2, OM, &ways[16 * j + 8]);
            v = -t;
            if (v < beta && v > a) v = -nega(-beta, t, d - 1, w2, b2, OM, &ways[16 * j + 8]);
        } else if (OM) {
            v = -nega(-beta, -g, d - 1, w2, b2, OM, &ways[16 * j + 8]);
        } else {
            // The opponent has no move here, so the same side plays on and neither window nor
            // result changes sign.
            v = nega(g, beta, d - 1, b2, w2, MM, &ways[16 * j]);
        }
        if (v >= beta) {
            --_turn;
            return v;
        }
        if (v > a) {
            a = v;
            g = std::max(g, v);
        }
    }
    --_turn;
    return std::max(a, g);
}

}  // namespace reference
