#include "NegaScoutCore.hpp"

#include "engine/BitBoard.hpp"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace Control::AIModule {

namespace {

using bitboard::flips;
using bitboard::legalMoves;

std::optional<std::uint64_t> derived(std::optional<std::uint64_t> seed, std::uint64_t label)
{
    if (!seed) return std::nullopt;
    return Random::derive(*seed, label);
}

std::string hex16(std::uint64_t v)
{
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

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

NegaScoutCore::NegaScoutCore(bool withTable, std::optional<std::uint64_t> seed)
    : _random(derived(seed, SEED_MODULE)),
      _hashs(withTable ? std::make_unique<HashManager>(derived(seed, SEED_TABLE)) : nullptr)
{}

void NegaScoutCore::clearLastSearch()
{
    _iterations.clear();
    _lastList = RootList();
}

RootList NegaScoutCore::_deepeningSearch(std::uint64_t me, std::uint64_t en)
{
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&start] {
        return static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    };
    const int rootTurn = _popcount(me) + _popcount(en) - 5;
    _turn = rootTurn;
    _board.reset(me, en);
    _iterations.clear();

    const int max = std::min(_depth, 59 - _turn);
    int d = std::min(max, 4 + max % 2);

    RootList list;
    for (std::uint64_t moves = _board.canSetFlag(); moves; moves &= moves - 1) list.add({moves & (0 - moves), 0});
    if (list.empty()) throw std::out_of_range("search: the side to move has no legal move");

    ConsoleLog("===   Start Deepening Search   ===", true);
    _traceSettings();

    try {
        for (; d <= max; d += 2) {
            const std::uint32_t h = elapsed();
            ConsoleLog("CurrentDepth : " + std::to_string(d), true);
            _skipnum = _hashTime = _hashTotal = 0;
            _node = _leaf = 0;
            list = startNegaSerachList(d, list);
            const std::uint32_t t = elapsed();
            _traceIteration(t, t - h);
            list.sort();
            _traceList(list, me, en, d, t - h);
            _iterations.push_back({d, _node, _leaf, list});
        }
    } catch (...) {
        _turn = rootTurn;
        throw;
    }

    list.sort();
    if (_isDebug) {
        std::string values;
        for (const auto& e : list) values += std::to_string(e.value) + " ";
        ConsoleLog(values, true);
    }
    _lastList = list;
    return list;
}

void NegaScoutCore::_traceIteration(std::uint32_t total, std::uint32_t current)
{
    if (!_isDebug) return;
    ConsoleLog("    Node : " + std::to_string(_node), true);
    ConsoleLog("    Leaf : " + std::to_string(_leaf), true);
    ConsoleLog("    Skip : " + std::to_string(_skipnum), true);
    if (_hashs) {
        std::ostringstream hash;
        hash.precision(15);
        const double ratio = 100.0 * _hashTime / _hashTotal;
        if (std::isnan(ratio)) hash << "NaN";
        else hash << ratio;
        ConsoleLog("\tHash : " + hash.str() + "%", true);
    }
    ConsoleLog("    Total   Time : " + std::to_string(total), true);
    ConsoleLog("    Current Time : " + std::to_string(current), true);
    ConsoleLog("\tstopwatch1   : 0", true);
    ConsoleLog("\tstopwatch2   : 0", true);
}

void NegaScoutCore::_traceList(const RootList& list, std::uint64_t me, std::uint64_t en, int depth, std::uint32_t ms)
{
    if (_isDebug) {
        std::string line;
        for (const auto& e : list) line += std::to_string(e.value) + ":" + std::to_string(squareOf(e.pos)) + " ";
        ConsoleLog(line, true);
        ConsoleLog("", true);
    }
    if (!_isAnalyze) return;
    SearchResult(AnalyzeRecord{{"point", std::to_string(list[0].value)},
                               {"black", hex16(me)},
                               {"white", hex16(en)},
                               {"pos", hex16(list[0].pos)},
                               {"node", std::to_string(_node)},
                               {"leaf", std::to_string(_leaf)},
                               {"time", std::to_string(ms)},
                               {"depth", std::to_string(depth)},
                               {"turn", std::to_string(_turn)}});
}

RootList NegaScoutCore::startNegaSerachList(int depth, const RootList& incoming)
{
    RootList sorted = RootList::copyOf(incoming);
    sorted.sort();
    const std::uint64_t B = _board.curBlack(), W = _board.curWhite();
    ++_turn;
    int alpha = INTEGER_MIN;
    RootList result;
    for (const auto& entry : sorted) {
        const std::uint64_t f = flips(B, W, squareOf(entry.pos));
        const std::uint64_t M = B | f | entry.pos, O = W & ~f;
        const std::uint64_t next0 = legalMoves(M, O), next1 = legalMoves(O, M);
        int v;
        if (!(next0 | next1)) {
            v = _endEvaluation(M, O);
        } else if (!next1) {
            v = _negaSearch(alpha, INTEGER_MAX, depth - 1, M, O, next0, true);
        } else if (alpha == INTEGER_MIN) {
            v = -_negaSearch(INTEGER_MIN, INTEGER_MAX, depth - 1, O, M, next1, true);
        } else {
            const int t = _negaSearch(-alpha - 1, -alpha, depth - 1, O, M, next1, false);
            v = -t;
            if (v > alpha) v = -_negaSearch(INTEGER_MIN, t, depth - 1, O, M, next1, true);
        }
        alpha = std::max(alpha, v);
        result.add({entry.pos, v});
    }
    --_turn;
    return result;
}

bool NegaScoutCore::_valueStored(std::uint64_t p, std::uint64_t q, std::uint64_t B, std::uint64_t W, std::uint64_t BM,
                                 int alpha, int beta, int depth, bool dosort, int& value)
{
    // A stored successor counts only when it is one move away from this position:
    // the slot may since have been reused, and a pass successor is kept mover first.
    const std::uint64_t s = (p | q) & ~(B | W);
    if (!s || (s & (s - 1)) || !(s & BM)) return false;
    const std::uint64_t f = flips(B, W, squareOf(s));
    const std::uint64_t mover = B | f | s, other = W & ~f;
    if (p != mover && p != other) return false;
    if ((p == mover ? q != other : q != mover)) return false;
    const std::uint64_t moverMoves = legalMoves(mover, other), otherMoves = legalMoves(other, mover);
    if (!moverMoves && !otherMoves) {
        value = _endEvaluation(mover, other);
        return true;
    }
    if (p == other) {
        if (!otherMoves) return false;
        value = -_negaSearch(-beta, -alpha, depth - 1, other, mover, otherMoves, dosort);
        return true;
    }
    if (otherMoves) return false;
    value = _negaSearch(alpha, beta, depth - 1, mover, other, moverMoves, dosort);
    return true;
}

int NegaScoutCore::_negaSearch(int alpha, int beta, int depth, std::uint64_t B, std::uint64_t W, std::uint64_t BM,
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
            if (_valueStored(E->next_black, E->next_white, B, W, BM, alpha, beta, depth, dosort, a)) {
                if (a >= beta) return hitCutOff(a);
                best = std::max(a, best);
            }
            // Read after the first valuation: the slot may have changed meanwhile.
            if (E->second_black != 0 &&
                _valueStored(E->second_black, E->second_white, B, W, BM, alpha, beta, depth, dosort, a)) {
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
        const std::uint64_t f = flips(B, W, sq);
        const std::uint64_t b2 = B | f | bit, w2 = W & ~f;
        std::uint64_t mm, om;
        bitboard::legalMovesBoth(b2, w2, mm, om);
        if (depth != 0 && (mm | om)) {
            std::int32_t score;
            if (dosort && depth >= static_cast<int>(PVC_DEPTH.size()))
                throw std::out_of_range("search depth beyond the ordering table");
            if (dosort && PVC_DEPTH[depth] > 2) {
                _skipnum += 2;
                score = om ? -_negaSearch(-beta, -alpha, PVC_DEPTH[depth], w2, b2, om, false)
                           : _negaSearch(alpha, beta, PVC_DEPTH[depth], b2, w2, mm, false);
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
            const int t = _negaSearch(-best - 1, -best, depth - 1, s.w, s.b, s.om, false);
            v = -t;
            if (best < v && v < beta) {
                _skipnum += 2;
                v = -_negaSearch(-beta, t, depth - 1, s.w, s.b, s.om, dosort);
            }
            sb = s.w;
            sw = s.b;
        } else if (!s.om) {
            v = _negaSearch(std::max(A, best), beta, depth - 1, s.b, s.w, s.mm, dosort);
            sb = s.b;
            sw = s.w;
        } else {
            v = -_negaSearch(-beta, -std::max(A, best), depth - 1, s.w, s.b, s.om, dosort);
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

std::int32_t NegaScoutCore::_evaluationRandomize(std::uint64_t black, std::uint64_t white, std::uint64_t blackCanset,
                                                 std::uint64_t whiteCanset)
{
    const std::int32_t v = _evaluation(black, white, blackCanset, whiteCanset);
    const int r = _random.nextInt(90, 110);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) * static_cast<std::uint32_t>(r)) / 100;
}

std::int32_t NegaScoutCore::_endEvaluation(std::uint64_t black, std::uint64_t white)
{
    const int d = _popcount(black) - _popcount(white);
    if (d > 0) return d + 0x20000000;
    if (d < 0) return d - 0x20000000;
    return 0;
}

int NegaScoutCore::_popcount(std::uint64_t i)
{
    return std::popcount(i);
}

}  // namespace Control::AIModule
