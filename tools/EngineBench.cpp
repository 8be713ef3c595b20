/*
 * Times the engine on a set of positions and on one game against itself, and folds the outcome of
 * those searches into one hash. runEngineBench loads the positions, measures one module's memory,
 * then passes the same Checksum through the suite runs and the game, where record adds to it after
 * each timed search. The hash depends on order, so adding, dropping or reordering runs changes it.
 */
#include "EngineBench.hpp"

#include "engine/AIModule107.hpp"
#include "engine/BitBoard.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace tools {

namespace {

using Control::AIModule::AIModule107;
namespace bb = Control::AIModule::bitboard;
using Clock = std::chrono::steady_clock;

// Shared by the modules built here so that repeated runs search alike; another value can change
// the checksum.
constexpr std::uint64_t SEED = 20261226;

struct Checksum {
    std::uint64_t h = 0xCBF29CE484222325ULL;  // FNV-1a
    // Takes bytes from the low end, whatever the machine's byte order. 0x0102 goes in as 02, 01
    // and six zeros, and each zero still multiplies the hash.
    void add(std::uint64_t v)
    {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (8 * i)) & 0xFF;
            h *= 0x100000001B3ULL;
        }
    }
};

struct Totals {
    std::uint64_t nodes = 0;
    double seconds = 0;
    double slowest = 0;
};

void record(Checksum& sum, const AIModule107& m, int move)
{
    sum.add(static_cast<std::uint64_t>(move));
    for (const auto& it : m.lastIterations()) {
        sum.add(static_cast<std::uint64_t>(it.depth));
        sum.add(it.node);
        sum.add(it.leaf);
        for (const auto& e : it.list) {
            sum.add(e.pos);
            // Narrowed to 32 bits first, so a negative value is not sign-extended: -1 goes in as
            // 0xFFFFFFFF with four zero bytes above.
            sum.add(static_cast<std::uint32_t>(e.value));
        }
    }
}

std::uint64_t iterationNodes(const AIModule107& m)
{
    std::uint64_t n = 0;
    for (const auto& it : m.lastIterations()) n += it.node + it.leaf;
    return n;
}

// Each position searched by a fresh module: fixed seed, book off, ratio 0, handicap off.
Totals runSuite(const std::vector<SuitePosition>& suite, const BenchOptions& options, int depth, Checksum& sum)
{
    Totals t;
    for (const auto& p : suite) {
        AIModule107 m(options.bookDir, SEED);
        m.setKernel(options.kernel);
        m.useJosekiPattern(false);
        m.setDepth(depth);
        // Started after the module is built and configured, so that work is not timed.
        const auto start = Clock::now();
        const int move = m.search(p.me, p.en, 0);
        const double s = std::chrono::duration<double>(Clock::now() - start).count();
        t.seconds += s;
        t.slowest = std::max(t.slowest, s);
        t.nodes += iterationNodes(m);
        record(sum, m, move);
    }
    return t;
}

// One module plays a whole game against itself at depth 8, table warm between moves.
Totals runGame(const BenchOptions& options, Checksum& sum)
{
    Totals t;
    AIModule107 m(options.bookDir, SEED);
    m.setKernel(options.kernel);
    m.useJosekiPattern(false);
    m.setDepth(8);
    m.setNegativeRatio(10);
    // Bits 28 and 35 for the side to move, 27 and 36 for the other: the usual four centre discs.
    std::uint64_t me = 0x810000000ULL, en = 0x1008000000ULL;
    for (;;) {
        if (!bb::legalMoves(me, en)) {
            if (!bb::legalMoves(en, me)) break;
            std::swap(me, en);
        }
        const auto start = Clock::now();
        const int move = m.search(me, en, 0);
        const double s = std::chrono::duration<double>(Clock::now() - start).count();
        t.seconds += s;
        t.slowest = std::max(t.slowest, s);
        t.nodes += iterationNodes(m);
        record(sum, m, move);
        // The mover gains the flipped discs and the new one, then the boards change places. Move
        // 19 from the start flips 27: the mover's 19, 27, 28 and 35 become en, and me is left with
        // 36.
        const std::uint64_t f = bb::flips(me, en, move);
        const std::uint64_t moved = me | f | (std::uint64_t{1} << move);
        me = en & ~f;
        en = moved;
    }
    return t;
}

// The second field of statm counts resident pages: 1000 pages of 4096 bytes give 4000 KiB. An
// unreadable file gives 0.
long residentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void print(std::ostream& out, const char* name, const Totals& t)
{
    out.flush();
    out << std::left << std::setw(10) << name << std::right << " nodes " << std::setw(12) << t.nodes << "  time "
        << std::fixed << std::setprecision(3) << t.seconds << " s  " << std::setprecision(2)
        << (t.seconds > 0 ? t.nodes / t.seconds / 1e6 : 0) << " Mnodes/s  slowest move " << std::setprecision(1)
        << t.slowest * 1000 << " ms\n";
}

}  // namespace

std::vector<SuitePosition> loadSuite(const std::string& path)
{
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read bench suite " + path);
    std::vector<SuitePosition> suite;
    std::string board, side;
    while (in >> board >> side) {
        if (board.size() != 64 || (side != "X" && side != "O")) throw std::runtime_error("malformed suite line");
        std::uint64_t black = 0, white = 0;
        for (int i = 0; i < 64; ++i) {
            if (board[i] == 'X') black |= std::uint64_t{1} << i;
            else if (board[i] == 'O') white |= std::uint64_t{1} << i;
        }
        // The side to move goes first, so with O to move white becomes me.
        suite.push_back(side == "X" ? SuitePosition{black, white} : SuitePosition{white, black});
    }
    return suite;
}

bool runEngineBench(const BenchOptions& options, std::ostream& out)
{
    const auto suite = loadSuite(options.suitePath);
    Checksum sum;
    out << "suite: " << suite.size() << " positions, " << bb::kernelName(options.kernel) << " kernel\n";
    // Measured first, while no earlier module's freed memory can be reused.
    {
        const long before = residentKiB();
        AIModule107 m(options.bookDir, SEED);
        m.setKernel(options.kernel);
        m.useJosekiPattern(false);
        m.setDepth(8);
        // Searching makes the module touch its working memory, so that it counts as resident. The
        // result stays out of the checksum.
        m.search(suite.front().me, suite.front().en, 0);
        out << "one module " << (residentKiB() - before) / 1024.0 << " MB resident\n";
    }
    print(out, "depth 8", runSuite(suite, options, 8, sum));
    if (options.deep) {
        print(out, "depth 10", runSuite(suite, options, 10, sum));
        print(out, "depth 11", runSuite(suite, options, 11, sum));
    }
    print(out, "game d8", runGame(options, sum));

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    out << "peak memory " << usage.ru_maxrss / 1024 << " MB\n";

    // A separate stream keeps the hex and fill settings away from out. The hash is padded to 16
    // digits because the baseline is compared as text.
    std::ostringstream hex;
    hex << std::hex << std::setw(16) << std::setfill('0') << sum.h;
    out << "checksum " << hex.str();
    if (options.baselinePath.empty()) {
        out << "\n";
        return true;
    }
    std::ifstream in(options.baselinePath);
    std::string expected;
    // The deep runs change the hash, so each mode has its own key. An unreadable file or absent
    // key leaves expected empty, which counts as a mismatch.
    std::string key = options.deep ? "full" : "quick";
    for (std::string k, v; in >> k >> v;)
        if (k == key) expected = v;
    const bool same = expected == hex.str();
    out << (same ? "  (matches the baseline)\n" : "  (baseline " + expected + ": behaviour changed)\n");
    return same;
}

}  // namespace tools
