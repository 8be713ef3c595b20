// v1.0.0 to v1.0.2: their settings, their searches against the plain
// reference search, the stop rule on elapsed time, and their records.

#include "ReferenceEarly.hpp"
#include "WorkbenchTestSupport.hpp"
#include "tests/engine/SearchComparison.hpp"

#include "workbench/AIModule100.hpp"
#include "workbench/AIModule101.hpp"
#include "workbench/AIModule102.hpp"

#include <gtest/gtest.h>

using namespace Control::AIModule;
using testsupport::positionWithDiscs;
using testsupport::ScriptedClock;

namespace {

// A clock that never moves: no budget ever runs out.
std::shared_ptr<ScriptedClock> frozen()
{
    return std::make_shared<ScriptedClock>();
}

std::vector<int> depthsOf(const std::vector<EarlySearchCore::Iteration>& its)
{
    std::vector<int> d;
    for (const auto& it : its) d.push_back(it.depth);
    return d;
}

}  // namespace

// The depth is 5 plus a fifth of the level, rounded down: 73 gives 5 + 14 = 19. AIModule100 only
// stores the level, and all three report the same file version.
TEST(EarlySearch, LevelsMapToDepth)
{
    AIModule102 v102(std::nullopt, frozen());
    AIModule101 v101(std::nullopt, frozen());
    AIModule100 v100;
    for (const auto& [level, depth] : std::vector<std::pair<int, int>>{{0, 5}, {4, 5}, {5, 6}, {73, 19}, {100, 25}}) {
        v102.setLevel(level);
        v101.setLevel(level);
        v100.setLevel(level);
        EXPECT_EQ(v102.depth(), depth);
        EXPECT_EQ(v101.depth(), depth);
        EXPECT_EQ(v100.level(), level);
    }
    for (const AbstractAIModule* m : std::initializer_list<const AbstractAIModule*>{&v100, &v101, &v102})
        EXPECT_EQ(m->file_version(), "v1.0.2");
}

TEST(EarlySearch, SearchesMatchThePlainReferenceSearch)
{
    Random rng(8);
    // Odd rounds run v1.0.1 and even rounds v1.0.2. Each pair of rounds shares a depth from 2 to
    // 5, so both editions meet every depth twice.
    for (int round = 0; round < 16; ++round) {
        const bool first = round % 2 == 1;
        const int depth = 2 + (round / 2) % 4;
        const auto p = positionWithDiscs(5 + rng.nextInt(0, 54), rng.nextU64() % 100000);
        std::unique_ptr<EarlySearchCore> fast;
        if (first) fast = std::make_unique<AIModule101>(std::nullopt, frozen());
        else fast = std::make_unique<AIModule102>(std::nullopt, frozen());
        // Inverts the level formula: depth 2 needs level -15, and 5 + -15 / 5 is 2 again. This
        // relies on setLevel not clamping.
        fast->setLevel((depth - 5) * 5);  // levels below 0 reach the shallow depths
        reference::ReferenceEarly ref(first);
        ref.setDepth(fast->depth());
        SCOPED_TRACE(std::string(first ? "v1.0.1" : "v1.0.2") + " round " + std::to_string(round));
        testing::internal::CaptureStdout();
        const int move = fast->search(p.me, p.en, 8000);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(move, ref.search(p.me, p.en));
        // A fatal failure inside the helper only leaves the helper; this wrapper ends the test at
        // the first round that differs.
        ASSERT_NO_FATAL_FAILURE(testsupport::expectSameIterations(fast->lastIterations(), ref.iterations()));
        for (const auto& it : fast->lastIterations())
            EXPECT_NE(out.find("CurrentDepth : " + std::to_string(it.depth) + "\n"), std::string::npos);
    }
}

TEST(EarlySearch, DepthScheduleAndCaps)
{
    const auto opening = positionWithDiscs(12, 1);
    AIModule102 v102(std::nullopt, frozen());
    v102.setLevel(0);
    testing::internal::CaptureStdout();
    v102.search(opening.me, opening.en, 8000);
    EXPECT_EQ(depthsOf(v102.lastIterations()), (std::vector<int>{2, 3, 4, 5}));

    // 52 discs: _turn 47, so v1.0.2 stops at 56 - 47 = 9 while v1.0.1 has no cap.
    const auto late = positionWithDiscs(52, 1);
    v102.setLevel(100);
    v102.search(late.me, late.en, 8000);
    // Level 100 asks for depth 25, so the cap is what ends this search.
    EXPECT_EQ(v102.lastIterations().back().depth, 9);
    AIModule101 v101(std::nullopt, frozen());
    v101.setLevel(15);  // depth 8
    v101.search(late.me, late.en, 8000);
    EXPECT_EQ(depthsOf(v101.lastIterations()), (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(v101.turn(), 48);  // one stage later than v1.0.2

    // 60 discs or more: no iteration at all, and the lowest legal square.
    const auto full = positionWithDiscs(60, 1);
    EXPECT_EQ(v102.search(full.me, full.en, 8000), std::countr_zero(bitboard::legalMoves(full.me, full.en)));
    // The same object has just finished a search with iterations, so this also shows that the list
    // is cleared for each search.
    EXPECT_TRUE(v102.lastIterations().empty());
    testing::internal::GetCapturedStdout();
}

TEST(EarlySearch, NoIterationStartsOnceSeventyPercentOfTheBudgetIsSpent)
{
    const auto p = positionWithDiscs(14, 2);
    // Readings: the start, then per iteration the test, its start and its end.
    struct Case {
        int limit;
        std::vector<std::int64_t> readings;
        std::vector<int> depths;
    };
    // In the first case 70 percent of 8000 is 5600. Depth 2 uses readings 0, 0, 5600; the test for
    // depth 3 reads 5600 and passes; the test for depth 4 reads 5601 and stops the search.
    const Case cases[] = {
        {8000, {0, 0, 0, 5600, 5600, 5600, 5601, 5601}, {2, 3}},  // 5600 still starts, 5601 does not
        {8000, {0, 5601}, {}},  // the test comes before the first one too
        {1001, {0, 0, 0, 700, 701}, {2}},  // 1001 * 0.7 is 700 after truncation
        {8000, {0, 0, 0, 100000}, {2}},  // a started iteration always completes
    };
    for (const auto& c : cases) {
        // Readings are consumed as the search asks for the time, so every case needs its own
        // clock.
        auto clock = std::make_shared<ScriptedClock>(c.readings);
        AIModule102 m(std::nullopt, clock);
        // Depth 25 is far beyond what these cases reach, which leaves the clock as the only thing
        // that ends the search.
        m.setLevel(100);
        testing::internal::CaptureStdout();
        const int move = m.search(p.me, p.en, c.limit);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(depthsOf(m.lastIterations()), c.depths) << "limit " << c.limit;
        // Holds for the second case too, where no iteration ran: a legal square is returned even
        // without a search result.
        EXPECT_TRUE((bitboard::legalMoves(p.me, p.en) >> move) & 1U);
    }
}

TEST(EarlySearch, RecordsOfBothEditions)
{
    testsupport::ScopedWorkDir dir;
    const auto p = positionWithDiscs(20, 5);
    AIModule101 v101(std::nullopt, frozen());
    AIModule102 v102(std::nullopt, frozen());
    for (EarlySearchCore* m : std::initializer_list<EarlySearchCore*>{&v101, &v102}) {
        m->setLevel(0);
        m->setDebug(true);
        m->StartAnalyze();
    }
    testing::internal::CaptureStdout();
    const int m101 = v101.search(p.me, p.en, 8000);
    const std::string out101 = testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    v102.search(p.me, p.en, 8000);
    const std::string out102 = testing::internal::GetCapturedStdout();

    char hex[128];
    // Level 0 means depth 5, and depths 2, 3, 4 and 5 leave one record each. The check is fatal
    // because the lines below read the last record.
    ASSERT_EQ(v101.analyzeResults().size(), 4U);
    const int point = v101.lastIterations().back().list[0].value;
    // The value passes through a 32-bit unsigned type, so a negative one is padded with zeros and
    // not with its sign: -5 is written as 00000000FFFFFFFB.
    std::snprintf(hex, sizeof hex, "{\"depth\":\"5\",\"point\":\"%016llX\",\"black\":\"%016llX\"",
                  static_cast<unsigned long long>(static_cast<std::uint32_t>(point)),
                  static_cast<unsigned long long>(p.me));
    EXPECT_EQ(v101.analyzeResults().back().rfind(hex, 0), 0U) << v101.analyzeResults().back();
    // The move is recorded as a bitboard with one bit set, not as a square number.
    std::snprintf(hex, sizeof hex, "\"pos\":\"%016llX\"", static_cast<unsigned long long>(std::uint64_t{1} << m101));
    EXPECT_NE(v101.analyzeResults().back().find(hex), std::string::npos);
    EXPECT_NE(v101.analyzeResults().back().find("\"turn\":\"16\"}"), std::string::npos);
    // Searching backwards from position 0 tests for a prefix. The editions order their fields
    // differently: v1.0.1 begins with the depth, v1.0.2 with the point and has the depth near the
    // end. Their turns for these 20 discs also differ, 16 against 15.
    EXPECT_EQ(v102.analyzeResults().back().rfind("{\"point\":\"", 0), 0U);
    EXPECT_NE(v102.analyzeResults().back().find("\"depth\":\"5\",\"turn\":\"15\"}"), std::string::npos);

    // Only v1.0.2 traces the final values; both trace the start.
    auto lastLine = [](const std::string& out) {
        const std::string trimmed = out.substr(0, out.size() - 1);
        return trimmed.substr(trimmed.rfind('\n') + 1);
    };
    EXPECT_EQ(lastLine(out101), "    Current Time : 0");
    EXPECT_EQ(lastLine(out102).back(), ' ');
    EXPECT_NE(out101.find("===   Start Deepening Search   ===\n"), std::string::npos);

    // The name is set after the search but before EndAnalyze, which writes the collected records
    // to that file.
    v101.setLogFile("LOG/v101.txt");
    v101.EndAnalyze();
    EXPECT_EQ(dir.read("LOG/v101.txt").rfind("{ \"version\" : \"v1.0.2\",\n\"dataset\" : [ {\"depth\"", 0), 0U);
}

TEST(EarlySearch, WithoutAMove)
{
    // Single discs in opposite corners leave no line to close, so neither side can move. The
    // editions differ here: v1.0.1 returns -1 and prints nothing, while v1.0.2 throws.
    const std::uint64_t me = 0x1, en = 0x8000000000000000ULL;
    AIModule101 v101(std::nullopt, frozen());
    AIModule102 v102(std::nullopt, frozen());
    AIModule100 v100;
    testing::internal::CaptureStdout();
    EXPECT_EQ(v101.search(me, en, 8000), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_THROW(v102.search(me, en, 8000), std::out_of_range);
    // The placeholder answers 20 also where 20 is taken or illegal.
    EXPECT_EQ(v100.search(me, en, 8000), 20);
    EXPECT_EQ(v100.search(std::uint64_t{1} << 20, en, 8000), 20);
    EXPECT_EQ(v100.search(ReversiBoard::DEFAULT_BLACK, ReversiBoard::DEFAULT_WHITE, 8000), 20);
}
