/*
 * Searches a position by iterative deepening: search runs rootSearch at growing depths, each pass
 * ordered by the values of the one before, and rootSearch values every root move through the
 * recursive nega. _turn follows the line being searched, so each function that raises it must
 * lower it on every way out. The scratch arrays are divided by remaining depth, which lets a child
 * with a smaller d leave its parent's moves alone. The random generator and the table carry over
 * from one search to the next, so a result depends on the earlier calls too.
 */
#include "ReferenceSearch.hpp"

#include "engine/WeightTables.hpp"

#include <algorithm>
#include <functional>

namespace reference {

ReferenceSearch::ReferenceSearch(std::uint64_t seed, Version version)
    : _v107(version == Version::v107), _random(Random::derive(seed, 1)), _hashs(Random::derive(seed, 2))
{}

int ReferenceSearch::evaluationRandomize(std::uint64_t b, std::uint64_t w, std::uint64_t bm, std::uint64_t wm)
{
    const int v = PlainMoves::evaluation(_turn, b, w, bm, wm);
    const int r = _random.nextInt(90, 110);
    // Scales by 0.90 to 1.09 and truncates toward zero: 250 with r = 90 gives 225. Each call uses
    // up one draw, so the order in which leaves are reached affects all later draws.
    return static_cast<int>(static_cast<std::uint32_t>(v) * static_cast<std::uint32_t>(r)) / 100;
}

// me must have a legal move, as the end reads an entry of the root list.
int ReferenceSearch::search(std::uint64_t me, std::uint64_t en)
{
    _turn = PlainMoves::pop(me) + PlainMoves::pop(en) - 5;
    _rootB = me;
    _rootW = en;
    _iterations.clear();
    // 59 - _turn is the number of empty squares: 54 discs give _turn 49 and a limit of 10.
    const int max = std::min(_depth, 59 - _turn);
    std::uint64_t next[2], way[16];
    PlainMoves::canSetFlag(me, en, next, way);
    RootList l = PlainMoves::rootList(next[0]);
    // Steps of two keep the parity of the last depth: 8 runs 4, 6, 8; 7 runs 5, 7; 3 runs only 3.
    for (int d = std::min(max, 4 + max % 2); d <= max; d += 2) {
        _node = _leaf = 0;
        l = rootSearch(d, l);
        l.sort();
        _iterations.push_back({d, _node, _leaf, l});
    }
    l.sort();
    return _v107 ? chooseRoot(l) : PlainMoves::sq(l[0].pos);
}

int ReferenceSearch::chooseRoot(const RootList& l)
{
    // Drawn even when _ratio is 0, so each choice advances the generator by one.
    const int r = _random.nextInt(0, 100);
    std::size_t pick = 0;
    if (r < _ratio) {
        pick = l.size() - 1;
    } else if (_handicap) {
        std::vector<int> distinct;
        for (const auto& e : l)
            if (std::find(distinct.begin(), distinct.end(), e.value) == distinct.end()) distinct.push_back(e.value);
        // Takes the first entry with the second distinct value, but only if there are at least
        // three: 9, 9, 7, 4 picks the 7, while 9, 7 stays with the first entry.
        if (distinct.size() > 2)
            while (l[pick].value != distinct[1]) ++pick;
    }
    return PlainMoves::sq(l[pick].pos);
}

RootList ReferenceSearch::rootSearch(int depth, const RootList& in)
{
    RootList sorted = RootList::copyOf(in);
    sorted.sort();
    ++_turn;
    int alpha = MINV;
    RootList out;
    for (const auto& e : sorted) {
        std::uint64_t M = _rootB, O = _rootW, next[2], way[16];
        int v;
        if (!PlainMoves::setCandRoot(M, O, e.pos, next, way)) {
            v = PlainMoves::endEvaluation(M, O);
        } else if (!next[1]) {
            // The opponent has to pass, so the same side moves again: no sign change, and its own
            // masks, way[0..7], instead of the opponent's at way + 8.
            v = nega(alpha, MAXV, depth - 1, M, O, next[0], way, true);
        } else if (alpha == MINV) {
            v = -nega(MINV, MAXV, depth - 1, O, M, next[1], way + 8, true);
        } else {
            // Later moves first get a window of width one, which only asks whether they beat
            // alpha. With alpha = 10 it is (-11, -10); an answer t = -14 means v = 14, and the
            // move is searched again with (MINV, -14) for its real value.
            const int t = nega(-alpha - 1, -alpha, depth - 1, O, M, next[1], way + 8, false);
            v = -t;
            if (v > alpha) v = -nega(MINV, t, depth - 1, O, M, next[1], way + 8, true);
        }
        alpha = std::max(alpha, v);
        out.add({e.pos, v});
    }
    --_turn;
    return out;
}

// Values a successor remembered in the table, writing v only when it returns true. On false nega
// goes on as if nothing had been stored.
bool ReferenceSearch::valueStored(std::uint64_t P, std::uint64_t Q, std::uint64_t B, std::uint64_t W,
                                  const std::uint64_t* BMway, int alpha, int beta, int d, bool dosort, int& v)
{
    // Replay every legal move of the node and see whether (P, Q) is what it leads to.
    std::uint64_t* next = &_nextCanset[static_cast<std::size_t>(d) * 128];
    // Borrows slot 0 of this depth's scratch space; nega calls this before its own move loop fills
    // that slot.
    std::uint64_t* way = &_nextCansetWay[static_cast<std::size_t>(d) * 1024];
    std::uint64_t bm = 0;
    for (int k = 0; k < 8; ++k) bm |= BMway[k];
    for (int s = 0; s < 64; ++s) {
        const std::uint64_t spos = std::uint64_t{1} << s;
        if (!(bm & spos)) continue;
        std::uint64_t b2 = B, w2 = W, n2[2], way2[16];
        PlainMoves::setCandNode(b2, w2, spos, BMway, n2, way2);
        // nega stores a successor with the side to move first, so the mover's board comes first
        // after a pass. At most one move can match, since each fills a different square.
        const bool ordinary = P == w2 && Q == b2, moverFirst = P == b2 && Q == w2;
        if (!ordinary && !moverFirst) continue;
        PlainMoves::canSetFlag(P, Q, next, way);
        if (!n2[0] && !n2[1]) {
            v = PlainMoves::endEvaluation(b2, w2);
            return true;
        }
        if (ordinary && next[0]) {
            v = -nega(-beta, -alpha, d - 1, P, Q, next[0], way, dosort);
            return true;
        }
        if (moverFirst && next[0] && !next[1]) {
            v = nega(alpha, beta, d - 1, P, Q, next[0], way, dosort);
            return true;
        }
        return false;
    }
    return false;
}

// B is the side to move, BM its moves and BMway its eight masks; the value is from B's point of
// view. The result is never below alpha but may exceed beta.
int ReferenceSearch::nega(int alpha, int beta, int d, std::uint64_t B, std::uint64_t W, std::uint64_t BM,
                          const std::uint64_t* BMway, bool dosort)
{
    ++_node;
    std::vector<int> keys;
    const int T = ++_turn;
    int best = MINV;
    std::uint64_t bcB = 0, bcW = 0;
    Control::AIModule::Hash* E = nullptr;
    // A cut-off leaves its value in the entry as a lower bound.
    auto lowerBound = [&](int v) {
        --_turn;
        if (E) {
            E->alpha = v;
            E->beta = MAXV;
            E->depth = d;
        }
        return v;
    };
    if (_v107 && d >= 2 && T <= 54) {
        E = &_hashs.Get(B, W);
        // Both boards are compared because different positions can share an entry; a zero
        // next_black means no successor is recorded.
        if (E->black == B && E->white == W && E->next_black != 0) {
            // The two stored successors in turn; each is read only when its turn comes,
            // as the first one's search may have rewritten the entry.
            for (const bool second : {false, true}) {
                const std::uint64_t P = second ? E->second_black : E->next_black;
                const std::uint64_t Q = second ? E->second_white : E->next_white;
                int a;
                if (P == 0 || !valueStored(P, Q, B, W, BMway, alpha, beta, d, dosort, a)) continue;
                if (a >= beta) return lowerBound(a);
                best = std::max(best, a);
            }
        } else {
            E->black = B;
            E->white = W;
            E->depth = d;
            E->alpha = MINV;
            E->beta = MAXV;
            E->next_black = E->next_white = E->second_black = E->second_white = 0;
        }
    }
    auto update = [&] {
        // A new successor pushes the old first one into second place; the same one again leaves
        // both as they are.
        if (bcB != E->next_black || bcW != E->next_white) {
            E->second_black = E->next_black;
            E->second_white = E->next_white;
            E->next_black = bcB;
            E->next_white = bcW;
        }
    };
    auto cut = [&](int v) {
        if (E) update();
        return lowerBound(v);
    };
    // Each depth has room for 64 moves, with two boards, two move sets and 16 masks apiece. The
    // vectors hold 64 such blocks, so d must stay below 64.
    const std::size_t base = static_cast<std::size_t>(d) * 128, wbase = static_cast<std::size_t>(d) * 1024;
    for (int s = 0; s < 64; ++s) {
        const std::uint64_t spos = std::uint64_t{1} << s;
        if (!(BM & spos)) continue;
        // Slots go only to moves that are searched further. A leaf adds no key, so the next move
        // reuses its slot.
        const int k = static_cast<int>(keys.size());
        std::uint64_t b2 = B, w2 = W;
        std::uint64_t* next = &_nextCanset[base + 2 * k];
        std::uint64_t* way = &_nextCansetWay[wbase + 16 * k];
        const bool go = PlainMoves::setCandNode(b2, w2, spos, BMway, next, way);
        const std::uint64_t MM = next[0], OM = next[1];
        if (d != 0 && go) {
            int score;
            if (dosort && Control::AIModule::PVC_DEPTH.at(static_cast<std::size_t>(d)) > 2) {
                const int pd = Control::AIModule::PVC_DEPTH[static_cast<std::size_t>(d)];
                // The ordering search passes dosort = false, so the searches below it order their
                // moves by plain evaluation and do not start ordering searches of their own.
                score = OM ? -nega(-beta, -alpha, pd, w2, b2, OM, way + 8, false)
                           : nega(alpha, beta, pd, b2, w2, MM, way, false);
            } else {
                score = PlainMoves::evaluation(_turn, b2, w2, MM, OM);
            }
            _nextBoard[base + 2 * k] = b2;
            _nextBoard[base + 2 * k + 1] = w2;
            keys.push_back(PlainMoves::orderKey(k, score));
        } else {
            int v;
            // A finished game keeps its exact value; only evaluations up to T = 16 are randomised.
            if (!go) v = PlainMoves::endEvaluation(b2, w2);
            else if (T > 16) v = PlainMoves::evaluation(_turn, b2, w2, MM, OM);
            else v = evaluationRandomize(b2, w2, MM, OM);
            ++_leaf;
            if (v > best) {
                best = v;
                bcB = b2;
                bcW = w2;
            }
            if (v >= beta) return cut(v);
        }
    }
    // The bound the second pass has to beat: alpha, raised by replayed successors and leaves. At d
    // = 0 there are no keys and this already decides the result.
    const int A = std::max(alpha, best);
    // The slot sits in the low bits, so of two equal scores the later move is tried first.
    std::sort(keys.begin(), keys.end(), std::greater<>());
    for (const int key : keys) {
        const int k = key & 63;
        const std::uint64_t b2 = _nextBoard[base + 2 * k], w2 = _nextBoard[base + 2 * k + 1];
        const std::uint64_t MM = _nextCanset[base + 2 * k], OM = _nextCanset[base + 2 * k + 1];
        const std::uint64_t* way = &_nextCansetWay[wbase + 16 * k];
        int v;
        std::uint64_t sb, sw;
        if (best >= A && OM) {
            const int t = nega(-best - 1, -best, d - 1, w2, b2, OM, way + 8, false);
            v = -t;
            // With best = 20 and beta = 50 the narrow window is (-21, -20). If t = -30, v = 30
            // lies between the two and is searched again with (-50, -30); a v of 50 or more cuts
            // off without that.
            if (best < v && v < beta) v = -nega(-beta, t, d - 1, w2, b2, OM, way + 8, dosort);
            sb = w2;
            sw = b2;
        } else if (!OM) {
            v = nega(std::max(A, best), beta, d - 1, b2, w2, MM, way, dosort);
            sb = b2;
            sw = w2;
        } else {
            v = -nega(-beta, -std::max(A, best), d - 1, w2, b2, OM, way + 8, dosort);
            sb = w2;
            sw = b2;
        }
        if (v > best) {
            best = v;
            bcB = sb;
            bcW = sw;
        }
        if (v >= beta) return cut(v);
    }
    --_turn;
    const int r = std::max(A, best);
    if (E) {
        // Reaching A is stored as an exact value, anything less as an upper bound: alpha = 10 and
        // best = 7 store MINV to 7 but return 10.
        if (best >= A) {
            E->alpha = E->beta = best;
        } else {
            E->alpha = MINV;
            E->beta = best;
        }
        E->depth = d;
        update();
    }
    return r;
}

}  // namespace reference
