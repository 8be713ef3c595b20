// How a table hit values the successors remembered for a position: only a real
// one-move successor counts, each with the sign and window of its kind.

#include "TempBook.hpp"

#include "engine/AIModule107.hpp"
#include "engine/BitBoard.hpp"

#include <gtest/gtest.h>

namespace bb = Control::AIModule::bitboard;
using Control::AIModule::AIModule107;
using Control::AIModule::Random;

namespace {

constexpr int MIN = AIModule107::INTEGER_MIN, MAX = AIModule107::INTEGER_MAX;

class Probe : public AIModule107 {
public:
    using AIModule107::AIModule107;
    int nega(int alpha, int beta, int depth, std::uint64_t b, std::uint64_t w, bool dosort, int rootTurn)
    {
        setTurnForTest(rootTurn);
        return _negaSearch(alpha, beta, depth, b, w, bb::legalMoves(b, w), dosort);
    }
};

struct Node {
    std::uint64_t b, w;
    std::uint64_t passMove;  // a move after which the opponent must pass
    std::uint64_t ordinaryMove;
};

void play(std::uint64_t b, std::uint64_t w, std::uint64_t bit, std::uint64_t& nb, std::uint64_t& nw)
{
    const std::uint64_t f = bb::flips(b, w, std::countr_zero(bit));
    nb = b | f | bit;
    nw = w & ~f;
}

// A 40-odd-disc position (no randomised leaves) with both a pass move and an ordinary move.
Node findNode()
{
    for (std::uint64_t seed = 1;; ++seed) {
        Random rng(seed);
        std::uint64_t me = 0x810000000ULL, en = 0x1008000000ULL;
        while (std::popcount(me | en) < 56) {
            std::uint64_t moves = bb::legalMoves(me, en);
            if (!moves) break;
            if (std::popcount(me | en) >= 36) {
                Node n{me, en, 0, 0};
                for (std::uint64_t m = moves; m; m &= m - 1) {
                    std::uint64_t nb, nw;
                    play(me, en, m & (0 - m), nb, nw);
                    if (!bb::legalMoves(nw, nb) && bb::legalMoves(nb, nw)) n.passMove = m & (0 - m);
                    if (bb::legalMoves(nw, nb)) n.ordinaryMove = m & (0 - m);
                }
                if (n.passMove && n.ordinaryMove) return n;
            }
            for (int pick = rng.nextInt(0, std::popcount(moves)); pick; --pick) moves &= moves - 1;
            std::uint64_t nb, nw;
            play(me, en, moves & (0 - moves), nb, nw);
            me = nw;
            en = nb;
        }
    }
}

// A node with its pass successor (pb, pw) and an ordinary one, stored opponent first (ow, ob).
class StoredSuccessor : public ::testing::Test {
protected:
    StoredSuccessor()
    {
        play(n.b, n.w, n.passMove, pb, pw);
        play(n.b, n.w, n.ordinaryMove, ob, ow);
    }
    testsupport::TempBook book;
    const Node n = findNode();
    const int rootTurn = std::popcount(n.b | n.w) - 5;
    std::uint64_t pb = 0, pw = 0, ob = 0, ow = 0;
};

}  // namespace

TEST_F(StoredSuccessor, EachKindIsValuedWithItsOwnSignAndWindow)
{
    // Expected values with the node's window (MIN, MIN + 1); depth 1 children never use the table.
    Probe clean(book.path(), 1);
    struct Case {
        const char* what;
        std::uint64_t p, q;
        int expected;
    };
    const Case cases[] = {
        {"pass successor, mover first, unnegated", pb, pw, clean.nega(MIN, MIN + 1, 1, pb, pw, true, rootTurn + 1)},
        {"ordinary successor, opponent first, negated", ow, ob,
         -clean.nega(-(MIN + 1), -MIN, 1, ow, ob, true, rootTurn + 1)},
    };
    for (const auto& c : cases) {
        Probe m(book.path(), 1);
        auto& e = m.hashs().Get(n.b, n.w);
        e = {n.b, n.w, MIN, MAX, c.p, c.q, 0, 0, 2};
        // With beta just above the floor every valued successor cuts off and its value comes back.
        EXPECT_EQ(m.nega(MIN, MIN + 1, 2, n.b, n.w, true, rootTurn), c.expected) << c.what;
    }
}

TEST_F(StoredSuccessor, AnythingElseIsSkipped)
{
    Probe clean(book.path(), 1);
    const int value = clean.nega(MIN, MAX, 2, n.b, n.w, true, rootTurn);
    const auto nodes = clean.node();

    const std::pair<std::uint64_t, std::uint64_t> bogus[] = {
        {pw, pb},  // a pass successor the wrong way round
        {ob, ow},  // an ordinary successor the wrong way round
        {n.w, n.b},  // not a successor at all
        {0x8100000000000081ULL, 0x42},  // a position from elsewhere (a reused slot)
    };
    for (const auto& [p, q] : bogus) {
        Probe m(book.path(), 1);
        auto& e = m.hashs().Get(n.b, n.w);
        e = {n.b, n.w, MIN, MAX, p, q, p, q, 2};
        EXPECT_EQ(m.nega(MIN, MAX, 2, n.b, n.w, true, rootTurn), value);
        EXPECT_EQ(m.node(), nodes);  // nothing was searched for the stored entries
    }
}

TEST(NodeSearch, ARemainingDepthBeyondTheOrderingTableThrows)
{
    testsupport::TempBook book;
    Probe m(book.path(), 1);
    const std::uint64_t b = 0x810000000ULL, w = 0x1008000000ULL;
    EXPECT_THROW(m.nega(MIN, MAX, 32, b, w, true, -1), std::out_of_range);
    EXPECT_NO_THROW(m.nega(MIN, MAX, 3, b, w, true, -1));
}
