/*
 * Drives the engine through its settings, root-move choice, deepening search, static scores and
 * analysis log. With the book switched off, search runs its own iterations and lastIterations()
 * lists their depths, while a book answer leaves that list empty. A search also sets turn() to the
 * disc count minus 5, and the evaluation takes its weight row from the turn, which setTurnForTest
 * sets without a search. Random choices come from the module's seed, so equal seeds and equal
 * calls must give equal moves.
 */
#include "Bits.hpp"
#include "RandomPositions.hpp"
#include "TempBook.hpp"

#include "engine/AIModule107.hpp"
#include "engine/BitBoard.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using Control::AIModule::AIModule107;
using Control::AIModule::ReversiBoard;
using Control::AIModule::RootList;
using Control::AIModule::WeightTables;
using testsupport::bits;
using testsupport::Position;
using testsupport::positionWithDiscs;

namespace {

// Puts the n-th value on square n, so an expected square in the choice test is also an index into
// the list: 20 in {50, 50, 20, 10} sits on square 2.
RootList listOf(std::initializer_list<int> values)
{
    RootList l;
    int sq = 0;
    for (int v : values) l.add({std::uint64_t{1} << sq++, v});
    return l;
}

int squareOf(const Control::AIModule::RootEntry& e)
{
    return std::countr_zero(e.pos);
}

}  // namespace

TEST(AIModule107, SetLevelDerivesDepthRatioAndBook)
{
    testsupport::TempBook book;
    AIModule107 m(book.path(), 1);
    struct Case {
        int level, depth, ratio;
        bool book;
        int patternLevel;
    };
    // The rows fit depth = level / 10 + 1 and ratio = 90 - 10 * (level % 10), held to 0..100: 73
    // gives 8 and 60, while -5 gives depth 1 and a ratio of 140 cut to 100. The book comes on
    // between levels 50 and 51.
    const Case cases[] = {{0, 1, 90, false, 0}, {9, 1, 0, false, 0},  {23, 3, 60, false, 0},  {50, 6, 90, false, 0},
                          {51, 6, 80, true, 0}, {73, 8, 60, true, 2}, {100, 11, 90, true, 4}, {-5, 1, 100, false, 0}};
    for (const auto& c : cases) {
        m.setLevel(c.level);
        EXPECT_EQ(m.depth(), c.depth) << c.level;
        EXPECT_EQ(m.negativeRatio(), c.ratio) << c.level;
        EXPECT_EQ(m.josekiEnabled(), c.book) << c.level;
        if (c.book) {
            EXPECT_EQ(m.patternLevel(), c.patternLevel) << c.level;
        }
    }
    m.setDepth(0);
    EXPECT_EQ(m.depth(), 1);
    m.setNegativeRatio(150);
    EXPECT_EQ(m.negativeRatio(), 100);
    m.setNegativeRatio(-3);
    EXPECT_EQ(m.negativeRatio(), 0);
    // Level 73 turns the book on first, so the false below comes from the pattern level of -1.
    m.setLevel(73);
    m.setPatternLevel(-1);
    EXPECT_FALSE(m.josekiEnabled());
}

TEST(AIModule107, ChoiceUnderRatioAndHandicap)
{
    // A draw r below ratio takes the last entry, and this beats the handicap: with r 99 and ratio
    // 100 the result is square 2, where the handicap alone would give square 1.
    struct Case {
        RootList list;
        int r, ratio;
        bool handicap;
        int expected;
    };
    const Case cases[] = {
        {listOf({50, 50, 20, 10}), 50, 0, true, 2},  // three distinct: first entry of the second value
        {listOf({50, 20, 20}), 50, 0, true, 0},  // two distinct: the first entry
        {listOf({50, 40, 30}), 50, 0, false, 0},  // no handicap: the first
        {listOf({50, 40, 30}), 99, 100, true, 2},  // ratio 100: always the last
        {listOf({50, 40, 30}), 59, 60, false, 2},  // r below the ratio
        {listOf({50, 40, 30}), 60, 60, false, 0},  // r at the ratio
        {listOf({7}), 0, 0, true, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(squareOf(AIModule107::choose(c.list, c.r, c.ratio, c.handicap)), c.expected);
}

TEST(AIModule107, DeepeningSchedule)
{
    testsupport::TempBook book;
    struct Case {
        int discs, depth;
        std::vector<int> iterations;
    };
    // The depth is capped at the empty squares, and deepening climbs in steps of two from 4 or 5
    // so that it ends exactly on that depth: 57 discs leave 7 empty squares, so depth 11 becomes 5
    // then 7. Depth 2 and a single empty square give one iteration.
    const Case cases[] = {{20, 6, {4, 6}},    {20, 5, {5}},     {20, 2, {2}},
                          {20, 8, {4, 6, 8}}, {57, 11, {5, 7}}, {63, 11, {1}}};
    for (const auto& c : cases) {
        AIModule107 m(book.path(), 5);
        m.useJosekiPattern(false);
        m.setDepth(c.depth);
        const Position p = positionWithDiscs(c.discs);
        ASSERT_NE(Control::AIModule::bitboard::legalMoves(p.me, p.en), 0u);
        m.search(p.me, p.en, 0);
        std::vector<int> depths;
        for (const auto& it : m.lastIterations()) depths.push_back(it.depth);
        EXPECT_EQ(depths, c.iterations) << c.discs << " discs, depth " << c.depth;
        EXPECT_EQ(m.turn(), c.discs - 5);
    }
}

TEST(AIModule107, BookFirstAndARepeatedPositionBypassesIt)
{
    // "f5" in the book's letter-row notation is square 44.
    testsupport::TempBook book("p", "p,0,x,f5", "");
    AIModule107 m(book.path(), 3);
    m.setDepth(2);
    const std::uint64_t me = ReversiBoard::DEFAULT_BLACK, en = ReversiBoard::DEFAULT_WHITE;
    const int first = m.search(me, en, 0);
    // The start position looks the same in four orientations, so f5 may come back as any of the
    // four opening moves.
    EXPECT_TRUE(first == 19 || first == 26 || first == 37 || first == 44) << first;
    EXPECT_TRUE(m.lastIterations().empty());
    m.search(me, en, 0);
    EXPECT_FALSE(m.lastIterations().empty());

    m.setPatternLevel(-1);
    // A fresh module is needed: m has met this position before and would search it even with its
    // book on.
    AIModule107 off(book.path(), 3);
    off.setPatternLevel(-1);
    off.search(me, en, 0);
    EXPECT_FALSE(off.lastIterations().empty());
}

TEST(AIModule107, SameSeedSameSearch)
{
    testsupport::TempBook book;
    const Position p = positionWithDiscs(14);
    std::vector<int> moves[2];
    for (auto& out : moves) {
        AIModule107 m(book.path(), 99);
        m.useJosekiPattern(false);
        m.setDepth(6);
        m.setNegativeRatio(40);
        for (int i = 0; i < 5; ++i) out.push_back(m.search(p.me, p.en, 0));
    }
    EXPECT_EQ(moves[0], moves[1]);
}

TEST(AIModule107, ContractViolationsThrowInsteadOfReadingPastTables)
{
    testsupport::TempBook book;
    AIModule107 m(book.path(), 1);
    m.useJosekiPattern(false);
    // Side to move without a legal move.
    EXPECT_THROW(m.search(bits({0}), bits({63}), 0), std::out_of_range);
    // Two discs give 2 - 5 = -3, so the turn is already set when search throws.
    EXPECT_EQ(m.turn(), -3);
}

TEST(AIModule107, EvaluationScores)
{
    testsupport::TempBook book;
    AIModule107 m(book.path(), 11);
    std::uint64_t full33 = 0;
    for (int s = 0; s < 33; ++s) full33 |= std::uint64_t{1} << s;
    // A win scores 0x20000000 plus the disc difference, here 33 - 31 = 2; a loss is its negative
    // and a tie is 0.
    EXPECT_EQ(AIModule107::_endEvaluation(full33, ~full33), 0x20000000 + 2);
    EXPECT_EQ(AIModule107::_endEvaluation(~full33, full33), -(0x20000000 + 2));
    EXPECT_EQ(AIModule107::_endEvaluation(bits({1, 2}), bits({3, 4})), 0);

    // Stages 60 and above read the zero rows.
    m.setTurnForTest(60);
    EXPECT_EQ(m._evaluation(bits({0, 1, 2}), bits({9}), bits({20, 21}), 0), 0);

    // Row 59 counts discs at 131070/131071 each, with no disc or mobility weight.
    m.setTurnForTest(59);
    EXPECT_EQ(m._evaluation(bits({0, 24}), bits({1}), bits({5}), 0), 131070 + 131071 - 131070);

    m.setTurnForTest(20);
    for (int i = 0; i < 200; ++i) {
        const std::int32_t v = m._evaluation(bits({0, 9, 27}), bits({36}), bits({44, 45}), bits({2}));
        const std::int32_t r = m._evaluationRandomize(bits({0, 9, 27}), bits({36}), bits({44, 45}), bits({2}));
        // The random factor runs from 90 to 109 percent. A negative score swaps the two ends (-200
        // gives -180 and -218), hence the min and max, and 64 bits keep the product by 109 from
        // overflowing.
        const std::int64_t lo = std::int64_t{v} * 90 / 100, hi = std::int64_t{v} * 109 / 100;
        EXPECT_GE(r, std::min(lo, hi));
        EXPECT_LE(r, std::max(lo, hi));
        const int x = m._randomize(100, 10);
        EXPECT_GE(x, 90);
        EXPECT_LE(x, 109);
    }
    EXPECT_EQ(m._randomize(100, 0), 100);
    EXPECT_EQ(AIModule107::_popcount(bits({1, 5, 63})), 3);
}

TEST(WeightTables, NoStageCanOverflow)
{
    const auto& t = WeightTables::builtin();
    for (int s = 0; s < 64; ++s) {
        // Absolute values give the worst case, as weights of opposite sign cannot cancel; the
        // bound is summed in 64 bits so the check itself cannot overflow.
        std::int64_t bound = 64 * (std::int64_t{std::abs(t.eval_board[s][38])} + std::abs(t.eval_board[s][39]));
        for (int q = 0; q < 64; ++q) bound += std::abs(t.board_linear_regression[s][q]);
        // Below 2^24, a score times 109 (randomised) or 64 (ordering key) stays inside 32 bits.
        EXPECT_LT(bound, std::int64_t{1} << 24) << "stage " << s;
        if (s >= 60) {
            EXPECT_EQ(bound, 0);
        }
    }
}

TEST(AIModule107, AnalysisRecordsAndBlock)
{
    testsupport::TempBook book;
    const std::string log = book.path() + "/analysis.log";
    AIModule107 m(book.path(), 4);
    m.useJosekiPattern(false);
    m.setDepth(6);
    m.setLogFile(log);
    m.StartAnalyze();
    m.search(ReversiBoard::DEFAULT_BLACK, ReversiBoard::DEFAULT_WHITE, 0);
    ASSERT_EQ(m.analyzeResults().size(), 2u);  // iterations 4 and 6
    const std::string& r = m.analyzeResults()[1];
    EXPECT_EQ(r.rfind("{\"point\":\"", 0), 0u) << r;
    EXPECT_NE(r.find("\"black\":\"0000000810000000\",\"white\":\"0000001008000000\",\"pos\":\""), std::string::npos);
    EXPECT_NE(r.find("\",\"depth\":\"6\",\"turn\":\"-1\"}"), std::string::npos) << r;
    m.setDebug(true);
    m.EndAnalyze();
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().rfind("{ \"version\" : \"v1.0.7\",\n\"dataset\" : [ {", 0), 0u);
    EXPECT_TRUE(m.analyzeResults().empty());
}
