/*
 * Plays and searches reversi positions with plain loops over squares, as a slow yardstick for
 * faster engines. PlainMoves finds the legal moves, plays them and scores boards, and the two
 * search classes are built on it. In both, search lists the root moves and calls root once per
 * depth, feeding each sorted list into the next pass, and root hands each position to nega, which
 * recurses. The direction masks found after one move are what the next ply uses to flip discs, so
 * masks and boards must stay together. _turn follows the ply and has to be restored on each way
 * out.
 */
#include "PlainReferences.hpp"

#include <algorithm>
#include <functional>

namespace reference {

namespace {

// The bounds are symmetric so that a window can be negated without overflow. They lie outside the
// finished-game scores, which reach at most 536870976, and MINV doubles as the mark for no result
// yet.
constexpr int MAXV = 1073741824, MINV = -1073741824;
// Direction k: (row step, column step), from the empty square toward the captured discs.
constexpr int DR[8] = {-1, 0, 1, 1, 0, -1, -1, 1};
// Read as pairs with DR: direction 6 is (-1, 0), one row up, so the square number falls by 8 at
// each step.
constexpr int DC[8] = {-1, -1, -1, 1, 1, 1, 0, 0};

bool has(std::uint64_t b, int r, int c) { return (b >> (8 * r + c)) & 1U; }
bool inside(int r, int c) { return r >= 0 && r < 8 && c >= 0 && c < 8; }

// A capture needs at least one enemy disc next to the square and an own disc right behind the run.
// A run that ends at the edge or on an empty square gives false.
bool captures(std::uint64_t me, std::uint64_t en, int r, int c, int k)
{
    int rr = r + DR[k], cc = c + DC[k];
    if (!inside(rr, cc) || !has(en, rr, cc)) return false;
    while (inside(rr, cc) && has(en, rr, cc)) {
        rr += DR[k];
        cc += DC[k];
    }
    return inside(rr, cc) && has(me, rr, cc);
}

// Packs the score above a six-bit slot number, so one integer sort orders moves by score and key &
// 63 gives the slot back. Slot 3 with score -2 becomes -125, and -125 & 63 is 3. The unsigned
// arithmetic wraps, so scores beyond 26 bits lose their top bits.
std::int32_t key32(int k, int score)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(k) + 64U * static_cast<std::uint32_t>(score));
}

}  // namespace

int PlainMoves::pop(std::uint64_t b)
{
    int n = 0;
    for (int i = 0; i < 64; ++i) n += static_cast<int>((b >> i) & 1U);
    return n;
}

// Returns -1 for zero or for a mask with more than one bit, so callers must pass exactly one
// square.
int PlainMoves::sq(std::uint64_t bit)
{
    for (int i = 0; i < 64; ++i)
        if (bit == (std::uint64_t{1} << i)) return i;
    return -1;
}

// Entries 0 to 7 of way belong to me and 8 to 15 to en, one per direction; a square appears in
// each direction that captures. next holds the union for each side.
void PlainMoves::canSetFlag(std::uint64_t me, std::uint64_t en, std::uint64_t* next, std::uint64_t* way)
{
    for (int k = 0; k < 16; ++k) way[k] = 0;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            if (has(me | en, r, c)) continue;
            const std::uint64_t bit = std::uint64_t{1} << (8 * r + c);
            for (int k = 0; k < 8; ++k) {
                if (captures(me, en, r, c, k)) way[k] |= bit;
                if (captures(en, me, r, c, k)) way[8 + k] |= bit;
            }
        }
    }
    next[0] = next[1] = 0;
    for (int k = 0; k < 8; ++k) {
        next[0] |= way[k];
        next[1] |= way[8 + k];
    }
}

// Finds the captured discs from the board itself, as no direction masks exist yet at the root.
// Both boards are changed in place, and false means that neither side can move, so the game is
// over.
bool PlainMoves::setCandRoot(std::uint64_t& me, std::uint64_t& en, std::uint64_t spos, std::uint64_t* next,
                             std::uint64_t* way)
{
    const int s = sq(spos), r = s >> 3, c = s & 7;
    std::uint64_t f = 0;
    for (int k = 0; k < 8; ++k) {
        std::uint64_t run = 0;
        int rr = r + DR[k], cc = c + DC[k];
        while (inside(rr, cc) && has(en, rr, cc)) {
            run |= std::uint64_t{1} << (8 * rr + cc);
            rr += DR[k];
            cc += DC[k];
        }
        // A run counts just when an own disc closes it; otherwise it is thrown away.
        if (inside(rr, cc) && has(me, rr, cc)) f |= run;
    }
    me |= f | spos;
    en &= ~f;
    canSetFlag(me, en, next, way);
    return next[0] != 0 || next[1] != 0;
}

// Flips along the directions marked in iway without looking for the closing disc. The masks must
// therefore come from this very board and this mover, or discs would be flipped that are not
// captured.
bool PlainMoves::setCandNode(std::uint64_t& me, std::uint64_t& en, std::uint64_t spos, const std::uint64_t* iway,
                             std::uint64_t* next, std::uint64_t* way)
{
    const int s = sq(spos), r = s >> 3, c = s & 7;
    for (int k = 0; k < 8; ++k) {
        if (!(iway[k] & spos)) continue;
        int rr = r + DR[k], cc = c + DC[k];
        while (inside(rr, cc) && has(en, rr, cc)) {
            const std::uint64_t b = std::uint64_t{1} << (8 * rr + cc);
            en &= ~b;
            me |= b;
            rr += DR[k];
            cc += DC[k];
        }
    }
    me |= spos;
    canSetFlag(me, en, next, way);
    return next[0] != 0 || next[1] != 0;
}

int PlainMoves::evaluation(int s, std::uint64_t b, std::uint64_t w, std::uint64_t bm, std::uint64_t wm)
{
    const auto& t = Control::AIModule::WeightTables::builtin();
    if (s >= 60) return 0;
    // The sum is unsigned so that it wraps instead of overflowing. Subtractions still work: a disc
    // difference of -3 wraps and comes back negative in the final cast.
    std::uint32_t v = 0;
    for (int q = 0; q < 64; ++q) {
        if ((b >> q) & 1U) v += static_cast<std::uint32_t>(t.board_linear_regression[s][q]);
        if ((w >> q) & 1U) v -= static_cast<std::uint32_t>(t.board_linear_regression[s][q]);
    }
    v += static_cast<std::uint32_t>(t.eval_board[s][38]) * static_cast<std::uint32_t>(pop(b) - pop(w));
    v += static_cast<std::uint32_t>(t.eval_board[s][39]) * static_cast<std::uint32_t>(pop(bm) - pop(wm));
    return static_cast<int>(v);
}

// The offset sets finished games apart while keeping the margin: a win by 2 is 536870914, a loss
// by 2 its negative, and a draw 0.
int PlainMoves::endEvaluation(std::uint64_t b, std::uint64_t w)
{
    const int d = pop(b) - pop(w);
    return d > 0 ? d + 0x20000000 : d < 0 ? d - 0x20000000 : 0;
}

// ---- v1.0.3 ----

int Reference103::search(std::uint64_t me, std::uint64_t en)
{
    _turn = PlainMoves::pop(me) + PlainMoves::pop(en) - 5;
    _rootB = me;
    _rootW = en;
    _iterations.clear();
    // 59 - _turn equals the number of empty squares: 52 discs give _turn 47 and a limit of 12.
    const int max = std::min(_depth, 59 - _turn);
    std::uint64_t next[2], way[16];
    PlainMoves::canSetFlag(me, en, next, way);
    RootList l;
    for (int s = 0; s < 64; ++s)
        if ((next[0] >> s) & 1U) l.add({std::uint64_t{1} << s, 0});
    // The first depth has the parity of max, so steps of two land on it: 6 runs 4 and 6, 7 runs 5
    // and 7, and 3 runs just 3.
    for (int d = std::min(max, 4 + max % 2); d <= max; d += 2) {
        _node = _leaf = 0;
        l = root(d, l);
        l.sort();
        _iterations.push_back({d, _node, _leaf, l});
    }
    l.sort();
    return PlainMoves::sq(l[0].pos);
}

RootList Reference103::root(int depth, const RootList& in)
{
    RootList sorted = RootList::copyOf(in);
    sorted.sort();
    ++_turn;
    int alpha = MINV;
    RootList out;
    for (const auto& e : sorted) {
        std::uint64_t M = _rootB, O = _rootW, next[2], way[16];
        const bool go = PlainMoves::setCandRoot(M, O, e.pos, next, way);
        int v;
        if (!go) {
            v = PlainMoves::endEvaluation(M, O);
        } else if (!next[1]) {
            // The opponent must pass, so the same side moves again: the value is not negated and
            // the mover's own masks are handed on.
            v = nega(alpha, MAXV, depth - 1, M, O, next[0], way, true);
        } else if (alpha == MINV) {
            v = -nega(MINV, MAXV, depth - 1, O, M, next[1], way + 8, true);
        } else {
            // A one-point window first asks whether the move beats alpha. With alpha 10 it is
            // (-11, -10); an answer of -15 means at least 15, and the search is repeated from
            // there. A move that fails keeps its bound as its value.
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

int Reference103::nega(int alpha, int beta, int d, std::uint64_t B, std::uint64_t W, std::uint64_t BM,
                       const std::uint64_t* BMway, bool dosort)
{
    ++_node;
    std::vector<int> keys;
    const int T = ++_turn;
    int best = MINV;
    // Each depth owns a slice of the shared buffers, with room for 64 moves, so the recursion at
    // smaller depths leaves this one intact.
    const std::size_t base = static_cast<std::size_t>(d) * 128, wbase = static_cast<std::size_t>(d) * 1024;
    for (int s = 0; s < 64; ++s) {
        const std::uint64_t spos = std::uint64_t{1} << s;
        if (!(BM & spos)) continue;
        // The slot advances just when a key is stored, so a leaf's slot is reused by the next
        // move.
        const int k = static_cast<int>(keys.size());
        std::uint64_t b2 = B, w2 = W;
        std::uint64_t* next = &_nextCanset[base + 2 * k];
        std::uint64_t* way = &_nextCansetWay[wbase + 16 * k];
        const bool go = PlainMoves::setCandNode(b2, w2, spos, BMway, next, way);
        const std::uint64_t MM = next[0], OM = next[1];
        if (d != 0 && go) {
            int score;
            // Deep enough nodes order their moves by a shallower search instead of the plain
            // score. It runs with dosort off, so ordering searches do not nest.
            if (dosort && Control::AIModule::PVC_DEPTH.at(static_cast<std::size_t>(d)) > 2) {
                const int pd = Control::AIModule::PVC_DEPTH[static_cast<std::size_t>(d)];
                score = OM ? -nega(-beta, -alpha, pd, w2, b2, OM, way + 8, false)
                           : nega(alpha, beta, pd, b2, w2, MM, way, false);
            } else {
                score = PlainMoves::evaluation(_turn, b2, w2, MM, OM);
            }
            _nextBoard[base + 2 * k] = b2;
            _nextBoard[base + 2 * k + 1] = w2;
            keys.push_back(key32(k, score));
        } else {
            int v;
            if (!go) {
                v = PlainMoves::endEvaluation(b2, w2);
            } else if (T > 16) {
                v = PlainMoves::evaluation(_turn, b2, w2, MM, OM);
            } else {
                const int e = PlainMoves::evaluation(_turn, b2, w2, MM, OM);
                // Early leaves are scaled by a random percentage: 250 with a draw of 93 gives 232
                // after truncation. One number is drawn per such leaf, so the visiting order must
                // stay as it is for results to repeat.
                const int r = _random.nextInt(90, 110);
                v = static_cast<int>(static_cast<std::uint32_t>(e) * static_cast<std::uint32_t>(r)) / 100;
            }
            ++_leaf;
            best = std::max(best, v);
            if (v >= beta) {
                --_turn;
                return v;
            }
        }
    }
    // A stays fixed while best rises. Once best reaches A, whether through a leaf or a searched
    // move, later moves are tried with the one-point window first.
    const int A = std::max(alpha, best);
    std::sort(keys.begin(), keys.end(), std::greater<>());
    for (const int key : keys) {
        const int k = key & 63;
        const std::uint64_t b2 = _nextBoard[base + 2 * k], w2 = _nextBoard[base + 2 * k + 1];
        const std::uint64_t MM = _nextCanset[base + 2 * k], OM = _nextCanset[base + 2 * k + 1];
        const std::uint64_t* way = &_nextCansetWay[wbase + 16 * k];
        int v;
        if (best >= A && OM) {
            const int t = nega(-best - 1, -best, d - 1, w2, b2, OM, way + 8, false);
            v = -t;
            if (best < v && v < beta) v = -nega(-beta, t, d - 1, w2, b2, OM, way + 8, dosort);
        } else if (!OM) {
            v = nega(std::max(A, best), beta, d - 1, b2, w2, MM, way, dosort);
        } else {
            v = -nega(-beta, -std::max(A, best), d - 1, w2, b2, OM, way + 8, dosort);
        }
        best = std::max(best, v);
        if (v >= beta) {
            --_turn;
            return v;
        }
    }
    --_turn;
    return std::max(A, best);
}

// ---- v1.0.1 / v1.0.2 ----

int ReferenceEarly::search(std::uint64_t me, std::uint64_t en)
{
    std::uint64_t next[2], way[16];
    PlainMoves::canSetFlag(me, en, next, way);
    if (_first && !next[0]) return -1;
    // The offset shifts the weight row used for scoring: a start board of 4 discs gives 0 for the
    // first version and -1 for the other.
    _turn = PlainMoves::pop(me) + PlainMoves::pop(en) - (_first ? 4 : 5);
    _rootB = me;
    _rootW = en;
    _iterations.clear();
    // With 55 discs the second version stops at depth 6. Below 2 no pass runs, and the move comes
    // from the list of zero values.
    const int max = _first ? _depth : std::min(_depth, 56 - _turn);
    RootList l;
    for (int s = 0; s < 64; ++s)
        if ((next[0] >> s) & 1U) l.add({std::uint64_t{1} << s, 0});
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
            // There is no one-point probe here: each move gets the full window above alpha, so a
            // move that does not beat alpha returns a bound.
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
    // These buffers are local to the call, so no slicing by depth is needed. That is also why k
    // can count leaves too, leaving their slots unused.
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
            keys.push_back(key32(k, score));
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
    // Leaf results go into g but not into a, so the one-point window waits until a searched move
    // has reached g. In Reference103 a leaf can already trigger it.
    int a = MINV;
    for (const std::int64_t key : keys) {
        const int j = static_cast<int>(key & 63);
        const std::uint64_t b2 = boards[2 * j], w2 = boards[2 * j + 1];
        const std::uint64_t MM = masks[2 * j], OM = masks[2 * j + 1];
        int v;
        if (a >= g && OM) {
            const int t = nega(-a - 1, -a, d - 1, w2, b2, OM, &ways[16 * j + 8]);
            v = -t;
            if (v < beta && v > a) v = -nega(-beta, t, d - 1, w2, b2, OM, &ways[16 * j + 8]);
        } else if (OM) {
            v = -nega(-beta, -g, d - 1, w2, b2, OM, &ways[16 * j + 8]);
        } else {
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
