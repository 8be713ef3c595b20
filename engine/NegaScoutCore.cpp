/*
 * Runs the deepening search and reports on it. Each legal move becomes a root entry, an iteration
 * hands the list to the root search of the selected kernel, and the sorted result feeds the next,
 * deeper one. Traces go out through ConsoleLog and SearchResult, while the iterations and the
 * final list stay in members for later reading. Turn, board and counters are members too, so one
 * object can run only one search at a time.
 */
#include "NegaScoutCore.hpp"

#include "engine/BitBoard.hpp"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace Control::AIModule {

namespace {

std::optional<std::uint64_t> derived(std::optional<std::uint64_t> seed, std::uint64_t label)
{
    // No seed stays no seed, which leaves the generator to seed itself from the clock.
    if (!seed) return std::nullopt;
    return Random::derive(*seed, label);
}

std::string hex16(std::uint64_t v)
{
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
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
    // The turn is the disc count less five, so 59 - _turn below is the number of empty squares.
    // With 54 discs the turn is 49 and the depth is capped at 10.
    const int rootTurn = _popcount(me) + _popcount(en) - 5;
    _turn = rootTurn;
    _board.reset(me, en);
    _iterations.clear();

    const int max = std::min(_depth, 59 - _turn);
    // The first depth has the parity of the last, so steps of two land exactly on max: 8 gives 4,
    // 6, 8; 7 gives 5, 7; 3 gives 3 alone.
    int d = std::min(max, 4 + max % 2);

    RootList list;
    // Takes the lowest set bit each time, so the first iteration gets the moves in ascending
    // square order, all valued 0.
    for (std::uint64_t moves = _board.canSetFlag(); moves; moves &= moves - 1) list.add({moves & (0 - moves), 0});
    if (list.empty()) throw std::out_of_range("search: the side to move has no legal move");

    ConsoleLog("===   Start Deepening Search   ===", true);
    _traceSettings();

    try {
        for (; d <= max; d += 2) {
            const std::uint32_t h = elapsed();
            ConsoleLog("CurrentDepth : " + std::to_string(d), true);
            // Counters restart here, so the recorded node and leaf counts belong to one iteration
            // and are not running totals.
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
        // The evaluation reads its stage from _turn, so the root's value is put back before the
        // exception leaves.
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
        // With no table lookups counted, the floating-point division is 0/0. The explicit test
        // keeps the printed text the same on every platform.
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
    // Analysis output does not depend on the debug flag. It reads list[0] as the best move, so the
    // caller must sort the list first.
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

RootList NegaScoutCore::startNegaSerachList(int depth, const RootList& list)
{
#if defined(OSTREL_AVX2_KERNEL)
    if (_kernel == bitboard::Kernel::avx2) return _rootSearchOn<bitboard::Avx2Kernel>(depth, list);
#endif
    return _rootSearchOn<bitboard::PortableKernel>(depth, list);
}

int NegaScoutCore::_negaSearch(int alpha, int beta, int depth, std::uint64_t B, std::uint64_t W, std::uint64_t BM,
                               bool dosort)
{
#if defined(OSTREL_AVX2_KERNEL)
    if (_kernel == bitboard::Kernel::avx2)
        return _negaSearchOn<bitboard::Avx2Kernel>(alpha, beta, depth, B, W, BM, dosort);
#endif
    return _negaSearchOn<bitboard::PortableKernel>(alpha, beta, depth, B, W, BM, dosort);
}

void NegaScoutCore::setKernel(bitboard::Kernel kernel)
{
    // The check comes before the assignment, so a rejected kernel leaves the current one in place.
    if (!bitboard::supported(kernel))
        throw std::invalid_argument(std::string("this CPU cannot run the ") + bitboard::kernelName(kernel) + " kernel");
    _kernel = kernel;
}

std::int32_t NegaScoutCore::_evaluationRandomize(std::uint64_t black, std::uint64_t white, std::uint64_t blackCanset,
                                                 std::uint64_t whiteCanset)
{
    const std::int32_t v = _evaluation(black, white, blackCanset, whiteCanset);
    // Each call draws from the module's generator, so the order of evaluations decides which
    // factor, 90 to 109 percent, a position gets.
    const int r = _random.nextInt(90, 110);
    // The product is formed unsigned, where overflow wraps instead of being undefined, and is made
    // signed again before the division, which truncates toward zero: -50 with factor 109 gives
    // -5450, then -54.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) * static_cast<std::uint32_t>(r)) / 100;
}

}  // namespace Control::AIModule
