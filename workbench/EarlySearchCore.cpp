/*
 * Picks a move by iterative deepening. _deepeningSearch fixes the root stage and the list of legal
 * moves; startNegaSerachList scores every root move, and its list feeds the next iteration, whose
 * sorted order helps alpha rise early; _negaSearch recurses below that. They share _turn, which
 * must stay in step with the disc count of the board in hand, and the _node and _leaf counters,
 * cleared for each iteration, so one object can run only one search at a time.
 */
#include "EarlySearchCore.hpp"

#include "engine/BitBoard.hpp"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <functional>
#include <stdexcept>

namespace Control::AIModule {

namespace {

using bitboard::flips;
using bitboard::legalMoves;

std::string hex16(std::uint64_t v, bool upper)
{
    char buf[17];
    std::snprintf(buf, sizeof buf, upper ? "%016llX" : "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// k + 64 * score in wrapping 32-bit arithmetic.
std::int32_t orderingKey(int k, std::int32_t score)
{
    // The low six bits keep k and the rest orders by score: score 3 with k = 5 gives 197, score -1
    // with k = 5 gives -59, and both give 5 under & 63. That holds even when the product wraps, as
    // long as k stays below 64.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(k) + 64U * static_cast<std::uint32_t>(score));
}

int squareOf(std::uint64_t bit)
{
    return std::countr_zero(bit);
}

}  // namespace

EarlySearchCore::EarlySearchCore(const Rules& rules, std::shared_ptr<WorkbenchClock> clock)
    : _rules(rules), _clock(std::move(clock))
{}

void EarlySearchCore::setLevel(int level)
{
    _level = level;
    _depth = std::max(level / 5 + 5, 1);
}

int EarlySearchCore::search(std::uint64_t me, std::uint64_t en, int limit)
{
    if (_rules.noMoveAnswersMinusOne && !legalMoves(me, en)) return -1;
    return _deepeningSearch(me, en, limit);
}

int EarlySearchCore::_deepeningSearch(std::uint64_t me, std::uint64_t en, int limit)
{
    const std::int64_t start = _clock->nowMs();
    auto elapsed = [&] { return _clock->nowMs() - start; };
    // Each ply adds one to _turn, so a board is evaluated at its own disc count minus the offset.
    // From 4 discs with offset 4, the 6-disc boards are evaluated at stage 2.
    const int rootTurn = std::popcount(me) + std::popcount(en) - _rules.stageOffset;
    _turn = rootTurn;
    _board.reset(me, en);
    _iterations.clear();
    // With offset 5, a root of 50 discs has _turn 45 and a cap of 11. Iteration d reaches d + 1
    // plies, since depth 0 still plays one move.
    const int max = _rules.capDepthByDiscs ? std::min(_depth, 56 - _turn) : _depth;
    // The product is truncated toward zero, as the budget was always read.
    const auto stopLine = static_cast<std::int64_t>(static_cast<int>(limit * DEPTH_STOP_LINE));

    RootList list;
    for (std::uint64_t moves = _board.canSetFlag(); moves; moves &= moves - 1) list.add({moves & (0 - moves), 0});
    if (list.empty()) throw std::out_of_range("search: the side to move has no legal move");

    ConsoleLog("===   Start Deepening Search   ===", true);
    try {
        for (int d = 2; d <= max; ++d) {
            // The budget is checked only between iterations, so one that has begun runs to its end
            // and may pass the limit. A limit of 8000 gives a stop line of 5600.
            if (elapsed() > stopLine) break;
            const std::int64_t h = elapsed();
            log().write("CurrentDepth : " + std::to_string(d) + "\n");
            _node = _leaf = 0;
            list = startNegaSerachList(d, list);
            const std::int64_t t = elapsed();
            _traceIteration(t, t - h);
            list.sort();
            _record(list, me, en, d, t - h);
            _iterations.push_back({d, _node, _leaf, list});
        }
    } catch (...) {
        // An exception leaves the recursion without its decrements of _turn, so the root value is
        // restored here.
        _turn = rootTurn;
        throw;
    }

    list.sort();
    if (_rules.traceFinalValues && _isDebug) {
        std::string values;
        for (const auto& e : list) values += std::to_string(e.value) + " ";
        ConsoleLog(values, true);
    }
    return squareOf(list[0].pos);
}

void EarlySearchCore::_traceIteration(std::int64_t total, std::int64_t current)
{
    if (!_isDebug) return;
    ConsoleLog("    Node : " + std::to_string(_node), true);
    ConsoleLog("    Leaf : " + std::to_string(_leaf), true);
    ConsoleLog("    Total   Time : " + std::to_string(total), true);
    ConsoleLog("    Current Time : " + std::to_string(current), true);
}

void EarlySearchCore::_record(const RootList& list, std::uint64_t me, std::uint64_t en, int depth, std::int64_t ms)
{
    if (!_isAnalyze) return;
    if (_rules.firstRecordLayout) {
        // "point" as its 32-bit two's-complement pattern, padded to 16 digits.
        const std::uint64_t point = static_cast<std::uint32_t>(list[0].value);
        SearchResult(AnalyzeRecord{{"depth", std::to_string(depth)},
                                   {"point", hex16(point, true)},
                                   {"black", hex16(me, true)},
                                   {"white", hex16(en, true)},
                                   {"pos", hex16(list[0].pos, true)},
                                   {"node", std::to_string(_node)},
                                   {"leaf", std::to_string(_leaf)},
                                   {"time", std::to_string(ms)},
                                   {"turn", std::to_string(_turn)}});
        return;
    }
    SearchResult(AnalyzeRecord{{"point", std::to_string(list[0].value)},
                               {"black", hex16(me, false)},
                               {"white", hex16(en, false)},
                               {"pos", hex16(list[0].pos, false)},
                               {"node", std::to_string(_node)},
                               {"leaf", std::to_string(_leaf)},
                               {"time", std::to_string(ms)},
                               {"depth", std::to_string(depth)},
                               {"turn", std::to_string(_turn)}});
}

RootList EarlySearchCore::startNegaSerachList(int depth, const RootList& incoming)
{
    RootList sorted = RootList::copyOf(incoming);
    sorted.sort();
    const std::uint64_t B = _board.curBlack(), W = _board.curWhite();
    int alpha = INTEGER_MIN;
    RootList result;
    for (const auto& entry : sorted) {
        const std::uint64_t f = flips(B, W, squareOf(entry.pos));
        const std::uint64_t M = B | f | entry.pos, O = W & ~f;
        const std::uint64_t next0 = legalMoves(M, O), next1 = legalMoves(O, M);
        int v;
        if (!(next0 | next1)) {
            v = _endEvaluation(M, O);
        } else {
            ++_turn;
            // When the opponent can reply, the value is negated and the window (alpha,
            // INTEGER_MAX) is swapped and negated too. When the opponent must pass, the same side
            // moves again, so neither is negated.
            v = next1 ? -_negaSearch(INTEGER_MIN, -alpha, depth - 1, O, M, next1)
                      : _negaSearch(alpha, INTEGER_MAX, depth - 1, M, O, next0);
            --_turn;
        }
        // A later move that cannot beat alpha returns a value at or below it, which is a bound
        // rather than its exact score.
        alpha = std::max(alpha, v);
        result.add({entry.pos, v});
    }
    return result;
}

// Returns the value for the side owning B, whose legal moves BM must not be empty. Leaves are
// scored in the first loop, so a cutoff among them saves every deeper search; the remaining
// successors are then searched in key order. Each return path must undo the increment of _turn.
int EarlySearchCore::_negaSearch(int alpha, int beta, int depth, std::uint64_t B, std::uint64_t W, std::uint64_t BM)
{
    ++_node;
    ++_turn;
    int c = INTEGER_MIN;

    struct Slot {
        std::uint64_t b, w, mm, om;
    };
    Slot slots[64];
    std::int32_t keys[64];
    int nk = 0;

    int k = 0;  // every legal move owns a slot, leaves included
    for (std::uint64_t moves = BM; moves; moves &= moves - 1, ++k) {
        const int sq = std::countr_zero(moves);
        const std::uint64_t bit = moves & (0 - moves);
        const std::uint64_t f = flips(B, W, sq);
        const std::uint64_t b2 = B | f | bit, w2 = W & ~f;
        std::uint64_t mm, om;
        bitboard::legalMovesBoth(b2, w2, mm, om);
        // At depth 0 every successor is a leaf; a successor where neither side can move is a leaf
        // at any depth. For the others the evaluation serves only as an ordering key.
        if (depth != 0 && (mm | om)) {
            slots[k] = {b2, w2, mm, om};
            keys[nk++] = orderingKey(k, _evaluation(b2, w2, mm, om));
        } else {
            const int v = (mm | om) ? _evaluation(b2, w2, mm, om) : _endEvaluation(b2, w2);
            ++_leaf;
            if (v >= beta) {
                --_turn;
                return v;
            }
            c = std::max(c, v);
        }
    }

    int g = std::max(alpha, c);
    if (_rules.keysByRootListSort) {
        // Compared by their difference truncated to 32 bits, with the root list's own procedure.
        RootList ordered;
        for (int i = 0; i < nk; ++i) ordered.add({static_cast<std::uint64_t>(i), keys[i]});
        ordered.sort();
        for (int i = 0; i < nk; ++i) keys[i] = ordered[static_cast<std::size_t>(i)].value;
    } else {
        // Keys never tie, because their low six bits differ, so the order is fixed; among equal
        // scores the higher k comes first.
        std::sort(keys, keys + nk, std::greater<>());
    }

    int a = INTEGER_MIN;
    for (int i = 0; i < nk; ++i) {
        const Slot& s = slots[keys[i] & 63];
        int v;
        // Once a has reached g, a window one point wide only tests whether this move beats a.
        if (a >= g && s.om) {
            const int t = _negaSearch(-a - 1, -a, depth - 1, s.w, s.b, s.om);
            v = -t;
            // The probe gave only a bound, so the move is searched again from there: with a = 10
            // and beta = 30, t = -14 makes v = 14 and the new window (-30, -14).
            if (v < beta && v > a) v = -_negaSearch(-beta, t, depth - 1, s.w, s.b, s.om);
        } else if (s.om) {
            v = -_negaSearch(-beta, -g, depth - 1, s.w, s.b, s.om);
        } else {
            v = _negaSearch(g, beta, depth - 1, s.b, s.w, s.mm);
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

std::int32_t EarlySearchCore::_endEvaluation(std::uint64_t black, std::uint64_t white)
{
    // The offset of 2^29 sets won and lost games apart while the margin still ranks them: a win by
    // 10 scores 536870922. Results stay inside INTEGER_MIN and INTEGER_MAX.
    const int d = std::popcount(black) - std::popcount(white);
    if (d > 0) return d + 0x20000000;
    if (d < 0) return d - 0x20000000;
    return 0;
}

}  // namespace Control::AIModule
