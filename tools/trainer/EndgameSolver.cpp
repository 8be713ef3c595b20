/*
 * Computes the exact final disc margin under best play, always from the view of the side to move,
 * by a negamax search with alpha-beta bounds. best ranks the root moves and calls deep for each;
 * deep orders moves by the opponent's replies and uses the table, then hands over to shallow near
 * the end, which finishes in lastSquare. The table, its generation and the node count belong to
 * the object and are written during a search, so two threads must not search with one solver.
 */
#include "EndgameSolver.hpp"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace tools::trainer {

namespace {

namespace bb = Control::AIModule::bitboard;

constexpr int SHALLOW = 6;  // at most this many empties: square scans with parity order
constexpr int TABLE_MIN = 10;  // at least this many empties: the table is used
// Above any margin (at most 64) yet small enough for the int8_t bounds in the table.
constexpr int INF = 100;
constexpr std::uint64_t CORNERS = 0x8100000000000081ULL;

// The four quadrants; an odd number of empties in a quadrant is played first.
constexpr std::uint64_t QUADRANTS[4] = {0x000000000F0F0F0FULL, 0x00000000F0F0F0F0ULL, 0x0F0F0F0F00000000ULL,
                                        0xF0F0F0F000000000ULL};

// Returns whole quadrants, not just their empties; callers mask the result with the empty squares.
std::uint64_t oddRegions(std::uint64_t empty)
{
    std::uint64_t odd = 0;
    for (const std::uint64_t q : QUADRANTS)
        if (std::popcount(empty & q) & 1) odd |= q;
    return odd;
}

// A plain disc difference: empties left at the end go to nobody, so 40 against 20 is 20.
int finalMargin(std::uint64_t me, std::uint64_t en)
{
    return std::popcount(me) - std::popcount(en);
}

}  // namespace

EndgameSolver::EndgameSolver(int tableBits)
{
    if (tableBits < 4 || tableBits > 28) throw std::invalid_argument("EndgameSolver: table bits out of range");
    // A power of two entries, so slot can pick one with a mask.
    _table.assign(std::size_t{1} << tableBits, Entry{0, 0, 0, 0, 0, 0});
    _mask = (std::uint64_t{1} << tableBits) - 1;
}

void EndgameSolver::newGame()
{
    // Raising the generation makes all old entries fail the match in deep without touching them.
    // When the counter wraps to 0, old numbers would come round again, so the table is wiped and 0
    // stays the mark of a cleared entry.
    if (++_generation == 0) {
        std::fill(_table.begin(), _table.end(), Entry{0, 0, 0, 0, 0, 0});
        _generation = 1;
    }
}

EndgameSolver::Entry& EndgameSolver::slot(std::uint64_t me, std::uint64_t en)
{
    std::uint64_t h = me * 0x9E3779B97F4A7C15ULL ^ std::rotl(en * 0xC2B2AE3D27D4EB4FULL, 31);
    // The index uses only low bits, so high bits are folded down first. Two positions may share a
    // slot; deep compares both boards, so a clash costs a lost entry and not a wrong score.
    h ^= h >> 29;
    return _table[h & _mask];
}

int EndgameSolver::solve(const Position& p)
{
    return deep(p.me, p.en, -INF, INF, false);
}

EndgameSolver::Result EndgameSolver::best(const Position& p)
{
    std::uint64_t moves = p.moves();
    // Without a move the square is -1, and solve deals with the pass or the finished game.
    if (!moves) return {-1, solve(p)};
    struct Child {
        int sq, key;
        std::uint64_t me, en;
    };
    Child children[32];
    int n = 0;
    for (; moves; moves &= moves - 1) {
        const int sq = std::countr_zero(moves);
        const Position c = p.play(sq);
        children[n++] = {sq, std::popcount(c.moves()), c.me, c.en};
    }
    std::stable_sort(children, children + n, [](const Child& a, const Child& b) { return a.key < b.key; });
    Result r{-1, -INF};
    for (int i = 0; i < n; ++i) {
        int v;
        if (r.square < 0) {
            v = -deep(children[i].me, children[i].en, -INF, INF, false);
        } else {
            // A window one point wide asks only whether this move beats the best so far. If it
            // does, the second search opens from v - 1 upwards: with best 4 and a probe result of
            // 6, it runs from 5 to INF and finds the exact value. Equal moves do not replace the
            // earlier one.
            v = -deep(children[i].me, children[i].en, -r.value - 1, -r.value, false);
            if (v > r.value) v = -deep(children[i].me, children[i].en, -INF, -v + 1, false);
        }
        if (r.square < 0 || v > r.value) r = {children[i].sq, v};
    }
    return r;
}

int EndgameSolver::lastSquare(std::uint64_t me, std::uint64_t en)
{
    ++_nodes;
    const int sq = std::countr_zero(~(me | en));
    const int margin = finalMargin(me, en);
    // Flipping f discs and placing one changes the margin by 2f + 1: 40 against 23 with 3 flips
    // becomes 44 against 20, from 17 to 24. If the mover cannot play, the opponent may take the
    // square; if neither can, it stays empty.
    if (const std::uint64_t f = bb::flips(me, en, sq)) return margin + 2 * std::popcount(f) + 1;
    if (const std::uint64_t f = bb::flips(en, me, sq)) return margin - 2 * std::popcount(f) - 1;
    return margin;
}

int EndgameSolver::shallow(std::uint64_t me, std::uint64_t en, int alpha, int beta, int empties, bool passed)
{
    // The passed flag can be dropped here, because lastSquare tries both sides itself.
    if (empties == 1) return lastSquare(me, en);
    ++_nodes;
    const std::uint64_t empty = ~(me | en);
    const std::uint64_t odd = oddRegions(empty);
    int best = -INF;
    bool moved = false;
    // Empties in odd quadrants are tried first. No move list is built: a square that flips nothing
    // is simply not a legal move.
    for (const std::uint64_t group : {empty & odd, empty & ~odd}) {
        for (std::uint64_t squares = group; squares; squares &= squares - 1) {
            const int sq = std::countr_zero(squares);
            const std::uint64_t f = bb::flips(me, en, sq);
            if (!f) continue;
            moved = true;
            // alpha itself is never raised in this loop, so the lower limit is taken from the
            // better of alpha and best.
            const int v =
                -shallow(en & ~f, me | f | (std::uint64_t{1} << sq), -beta, -std::max(alpha, best), empties - 1, false);
            if (v > best) {
                best = v;
                if (v >= beta) return v;
            }
        }
    }
    if (moved) return best;
    // Neither side can move, so the game is over with squares still empty.
    if (passed) return -finalMargin(en, me);
    return -shallow(en, me, -beta, -alpha, empties, true);
}

int EndgameSolver::deep(std::uint64_t me, std::uint64_t en, int alpha, int beta, bool passed)
{
    const int empties = 64 - std::popcount(me | en);
    if (empties == 0) return finalMargin(me, en);
    if (empties <= SHALLOW) return shallow(me, en, alpha, beta, empties, passed);
    ++_nodes;
    std::uint64_t moves = bb::legalMoves(me, en);
    if (!moves) {
        if (passed) return -finalMargin(en, me);
        return -deep(en, me, -beta, -alpha, true);
    }

    Entry* e = nullptr;
    int hashMove = -1;
    if (empties >= TABLE_MIN) {
        e = &slot(me, en);
        if (e->generation == _generation && e->me == me && e->en == en) {
            if (e->lower >= beta) return e->lower;
            if (e->upper <= alpha) return e->upper;
            if (e->lower == e->upper) return e->lower;
            // Known bounds narrow the window: 0 to 10 with an entry of 4 to 8 is searched as 4 to
            // 8.
            alpha = std::max(alpha, static_cast<int>(e->lower));
            beta = std::min(beta, static_cast<int>(e->upper));
            hashMove = e->move;
        }
    }

    struct Child {
        std::uint64_t me, en;
        int key, sq;
    };
    Child children[32];
    int n = 0;
    for (; moves; moves &= moves - 1) {
        const int sq = std::countr_zero(moves);
        const std::uint64_t f = bb::flips(me, en, sq);
        const std::uint64_t cme = en & ~f, cen = me | f | (std::uint64_t{1} << sq);
        const std::uint64_t replies = bb::legalMoves(cme, cen);
        // Fewest replies first, the opponent's corners counted twice; a corner of our own first among equals.
        int key = 4 * (std::popcount(replies) + std::popcount(replies & CORNERS));
        // A reply is worth 4 in the key, so this 2 only breaks ties between equal reply counts.
        if ((std::uint64_t{1} << sq) & CORNERS) key -= 2;
        // Other keys are never below -2, so the move remembered from the table goes first.
        if (sq == hashMove) key = -1000;
        children[n++] = {cme, cen, key, sq};
    }
    std::sort(children, children + n,
              [](const Child& a, const Child& b) { return a.key != b.key ? a.key < b.key : a.sq < b.sq; });

    // Taken after the table has narrowed the window, as the store below must judge best against
    // the limits really searched.
    const int alpha0 = alpha;
    int best = -INF, bestSq = children[0].sq;
    for (int i = 0; i < n; ++i) {
        const Child& c = children[i];
        int v;
        if (i == 0) {
            v = -deep(c.me, c.en, -beta, -alpha, false);
        } else {
            v = -deep(c.me, c.en, -alpha - 1, -alpha, false);
            // The probe has proved at least v, so the second search may start at v itself: failing
            // to beat it means the value is exactly v. At beta or above the move cuts off anyway
            // and needs no second look.
            if (v > alpha && v < beta) v = -deep(c.me, c.en, -beta, -v, false);
        }
        if (v > best) {
            best = v;
            bestSq = c.sq;
            if (v > alpha) alpha = v;
            if (v >= beta) break;
        }
    }

    if (e) {
        // The searches below this node may have put another position into the same slot, so the
        // match is tested again before its bounds are updated.
        if (e->generation != _generation || e->me != me || e->en != en) {
            *e = Entry{me, en, static_cast<std::int8_t>(-INF), static_cast<std::int8_t>(INF), 0, _generation};
        }
        // Strictly inside the window best is exact; at beta or above it is only a lower bound, and
        // at alpha0 or below only an upper one.
        if (best > alpha0 && best < beta) {
            e->lower = e->upper = static_cast<std::int8_t>(best);
        } else if (best >= beta) {
            e->lower = static_cast<std::int8_t>(best);
        } else {
            e->upper = static_cast<std::int8_t>(best);
        }
        // A stale bound of the same position may contradict the new one: the new one wins.
        if (e->lower > e->upper) {
            if (best >= beta) e->upper = static_cast<std::int8_t>(INF);
            else e->lower = static_cast<std::int8_t>(-INF);
        }
        // Used for move ordering alone, so it may be stored even where best is just a bound.
        e->move = static_cast<std::uint8_t>(bestSq);
    }
    return best;
}

}  // namespace tools::trainer
