#pragma once
// The root and node searches of NegaScoutCore on kernel K: included by the per-kernel
// files only, each compiling them for its own kernel.

#include "engine/NegaScoutCore.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <stdexcept>

namespace Control::AIModule {

namespace {

// k + 64 * score in wrapping 32-bit arithmetic.
std::int32_t orderingKey(int k, std::int32_t score)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(k) + 64U * static_cast<std::uint32_t>(score));
}

int squareOf(std::uint64_t bit)
{
    return std::countr_zero(bit);
}

}  // namespace

template <class K>
RootList NegaScoutCore::_rootSearchOn(int depth, const RootList& incoming)
{
    RootList sorted = RootList::copyOf(incoming);
    sorted.sort();
    const std::uint64_t B = _board.curBlack(), W = _board.curWhite();
    ++_turn;
    int alpha = INTEGER_MIN;
    RootList result;
    for (const auto& entry : sorted) {
        const std::uint64_t f = K::flips(B, W, squareOf(entry.pos));
        const std::uint64_t M = B | f | entry.pos, O = W & ~f;
        const std::uint64_t next0 = K::legalMoves(M, O), next1 = K::legalMoves(O, M);
        int v;
        if (!(next0 | next1)) {
            v = _endEvaluation(M, O);
        } else if (!next1) {
            v = _negaSearchOn<K>(alpha, INTEGER_MAX, depth - 1, M, O, next0, true);
        } else if (alpha == INTEGER_MIN) {
            v = -_negaSearchOn<K>(INTEGER_MIN, INTEGER_MAX, depth - 1, O, M, next1, true);
        } else {
            const int t = _negaSearchOn<K>(-alpha - 1, -alpha, depth - 1, O, M, next1, false);
            v = -t;
            if (v > alpha) v = -_negaSearchOn<K>(INTEGER_MIN, t, depth - 1, O, M, next1, true);
        }
        alpha = std::max(alpha, v);
        result.add({entry.pos, v});
    }
    --_turn;
    return result;
}

template <class K>
bool NegaScoutCore::_valueStoredOn(std::uint64_t p, std::uint64_t q, std::uint64_t B, std::uint64_t W, std::uint64_t BM,
                                   int alpha, int beta, int depth, bool dosort, int& value)
{
    // A stored successor counts only when it is one move away from this position:
    // the slot may since have been reused, and a pass successor is kept mover first.
    const std::uint64_t s = (p | q) & ~(B | W);
    if (!s || (s & (s - 1)) || !(s & BM)) return false;
    const std::uint64_t f = K::flips(B, W, squareOf(s));
    const std::uint64_t mover = B | f | s, other = W & ~f;
    if (p != mover && p != other) return false;
    if ((p == mover ? q != other : q != mover)) return false;
    const std::uint64_t moverMoves = K::legalMoves(mover, other), otherMoves = K::legalMoves(other, mover);
    if (!moverMoves && !otherMoves) {
        value = _endEvaluation(mover, other);
        return true;
    }
    if (p == other) {
        if (!otherMoves) return false;
        value = -_negaSearchOn<K>(-beta, -alpha, depth - 1, other, mover, otherMoves, dosort);
        return true;
    }
    if (otherMoves) return false;
    value = _negaSearchOn<K>(alpha, beta, depth - 1, mover, other, moverMoves, dosort);
    return true;
}

template <class K>
int NegaScoutCore::_negaSearchOn(int alpha, int beta, int depth, std::uint64_t B, std::uint64_t W, std::uint64_t BM,
                                 bool dosort)
{
    ++_node;
    const int T = ++_turn;
    int best = INTEGER_MIN;
    std::uint64_t bestB = 0, bestW = 0;
    Hash* E = nullptr;

    auto successorUpdate = [&] {
        if (bestB != E->next_black || bestW != E->next_white) {
            E->second_black = E->next_black;
            E->second_white = E->next_white;
            E->next_black = bestB;
            E->next_white = bestW;
        }
    };
    auto cutOff = [&](int v) {
        --_turn;
        if (E) {
            E->alpha = v;
            E->beta = INTEGER_MAX;
            E->depth = depth;
            successorUpdate();
        }
        return v;
    };
    auto hitCutOff = [&](int v) {
        --_turn;
        E->alpha = v;
        E->beta = INTEGER_MAX;
        E->depth = depth;
        return v;
    };

    if (_hashs && depth >= 2 && T <= 54) {
        E = &_hashs->Get(B, W);
        ++_hashTotal;
        if (E->black == B && E->white == W && E->next_black != 0) {
            ++_hashTime;
            int a;
            if (_valueStoredOn<K>(E->next_black, E->next_white, B, W, BM, alpha, beta, depth, dosort, a)) {
                if (a >= beta) return hitCutOff(a);
                best = std::max(a, best);
            }
            // Read after the first valuation: the slot may have changed meanwhile.
            if (E->second_black != 0 &&
                _valueStoredOn<K>(E->second_black, E->second_white, B, W, BM, alpha, beta, depth, dosort, a)) {
                if (a >= beta) return hitCutOff(a);
                best = std::max(best, a);
            }
        } else {
            *E = Hash{B, W, INTEGER_MIN, INTEGER_MAX, 0, 0, 0, 0, depth};
        }
    }

    struct Slot {
        std::uint64_t b, w, mm, om;
    };
    Slot slots[64];
    std::int32_t keys[64];
    int nk = 0;

    for (std::uint64_t moves = BM; moves; moves &= moves - 1) {
        const int sq = std::countr_zero(moves);
        const std::uint64_t bit = moves & (0 - moves);
        const std::uint64_t f = K::flips(B, W, sq);
        const std::uint64_t b2 = B | f | bit, w2 = W & ~f;
        std::uint64_t mm, om;
        K::legalMovesBoth(b2, w2, mm, om);
        if (depth != 0 && (mm | om)) {
            std::int32_t score;
            if (dosort && depth >= static_cast<int>(PVC_DEPTH.size()))
                throw std::out_of_range("search depth beyond the ordering table");
            if (dosort && PVC_DEPTH[depth] > 2) {
                _skipnum += 2;
                score = om ? -_negaSearchOn<K>(-beta, -alpha, PVC_DEPTH[depth], w2, b2, om, false)
                           : _negaSearchOn<K>(alpha, beta, PVC_DEPTH[depth], b2, w2, mm, false);
            } else {
                score = _evaluator->evaluate(_turn, b2, w2, mm, om);
            }
            // The child will look itself up in the table: start fetching its slot now.
            if (_hashs && depth >= 3) __builtin_prefetch(om ? &_hashs->Get(w2, b2) : &_hashs->Get(b2, w2));
            slots[nk] = {b2, w2, mm, om};
            keys[nk] = orderingKey(nk, score);
            ++nk;
        } else {
            int v;
            if (!(mm | om)) v = _endEvaluation(b2, w2);
            else if (T > 16) v = _evaluator->evaluate(_turn, b2, w2, mm, om);
            else v = _evaluationRandomize(b2, w2, mm, om);
            ++_leaf;
            if (v > best) {
                best = v;
                bestB = b2;
                bestW = w2;
            }
            if (v >= beta) return cutOff(v);
        }
    }

    const int A = std::max(alpha, best);
    for (int i = 0; i < nk; ++i) {
        // Keys are distinct, so picking the largest remaining one gives the one descending
        // order; picking lazily saves sorting what a cut-off never reaches.
        int top = i;
        for (int j = i + 1; j < nk; ++j)
            if (keys[j] > keys[top]) top = j;
        std::swap(keys[i], keys[top]);
        const Slot& s = slots[keys[i] & 63];
        _skipnum += 2;
        int v;
        std::uint64_t sb, sw;
        if (best >= A && s.om) {
            const int t = _negaSearchOn<K>(-best - 1, -best, depth - 1, s.w, s.b, s.om, false);
            v = -t;
            if (best < v && v < beta) {
                _skipnum += 2;
                v = -_negaSearchOn<K>(-beta, t, depth - 1, s.w, s.b, s.om, dosort);
            }
            sb = s.w;
            sw = s.b;
        } else if (!s.om) {
            v = _negaSearchOn<K>(std::max(A, best), beta, depth - 1, s.b, s.w, s.mm, dosort);
            sb = s.b;
            sw = s.w;
        } else {
            v = -_negaSearchOn<K>(-beta, -std::max(A, best), depth - 1, s.w, s.b, s.om, dosort);
            sb = s.w;
            sw = s.b;
        }
        if (v > best) {
            best = v;
            bestB = sb;
            bestW = sw;
        }
        if (v >= beta) return cutOff(v);
    }

    --_turn;
    const int r = std::max(A, best);
    if (E) {
        if (best >= A) {
            E->alpha = E->beta = best;
        } else {
            E->alpha = INTEGER_MIN;
            E->beta = best;
        }
        E->depth = depth;
        successorUpdate();
    }
    return r;
}

}  // namespace Control::AIModule
