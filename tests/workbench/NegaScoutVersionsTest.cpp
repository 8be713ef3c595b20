// v1.0.3 to v1.0.6: their settings, their searches against the plain
// reference searches and against v1.0.7, and the shells and traces around them.

#include "WorkbenchTestSupport.hpp"
#include "tests/engine/ReferenceSearch.hpp"
#include "tests/engine/SearchComparison.hpp"

#include "engine/AIModule107.hpp"
#include "workbench/AIModule103.hpp"
#include "workbench/AIModule104.hpp"
#include "workbench/AIModule105.hpp"
#include "workbench/AIModule106.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace Control::AIModule;
using testsupport::expectSameIterations;
using testsupport::expectSameTable;
using testsupport::positionWithDiscs;
using testsupport::ScopedWorkDir;

namespace {

// Works on any range whose elements have a depth, and keeps the order in which the iterations were
// recorded.
template <class Iterations>
std::vector<int> depthsOf(const Iterations& its)
{
    std::vector<int> d;
    for (const auto& it : its) d.push_back(it.depth);
    return d;
}

// The shared core with v1.0.7's weakening on top: what v1.0.7 would be if it moved onto the core.
class CoreAs107 : public NegaScoutCore {
public:
    // _depth belongs to the base class, so it cannot go in the initialiser list and is set in the
    // body.
    CoreAs107(int depth, int ratio, bool handicap, std::uint64_t seed)
        : NegaScoutCore(true, seed), _ratio(ratio), _handicap(handicap)
    {
        _depth = depth;
    }
    std::string file_version() const override { return "core as v1.0.7"; }
    // Levels are ignored so that the depth given to the constructor stays in force.
    void setLevel(int) override {}
    int search(std::uint64_t me, std::uint64_t en, int) override
    {
        const RootList list = _deepeningSearch(me, en);
        // The draw comes after the search, as in v1.0.7. The number of draws and their order
        // decide what the next search gets from the generator, so moving this line would put later
        // calls on early positions out of step.
        const int r = _random.nextInt(0, 100);
        // The chosen entry holds its move as a single bit, and counting the zeros below it gives
        // the square.
        return std::countr_zero(AIModule107::choose(list, r, _ratio, _handicap).pos);
    }

private:
    int _ratio;
    bool _handicap;
};

}  // namespace

TEST(NegaScoutVersions, LevelsMapToDepthAndBook)
{
    ScopedWorkDir dir;
    AIModule103 v103(1);
    AIModule104 v104(1);
    AIModule105 v105(1);
    AIModule106 v106("JyosekiCSV", 1);
    // Freshly built, the book is on until a level says otherwise.
    EXPECT_TRUE(v105.josekiEnabled());
    EXPECT_TRUE(v106.josekiEnabled());

    struct Case {
        int level, depth103, depth105, pattern105, depth106;
    };
    // The rows fit 5 + level / 10 for the first three versions and 1 + level / 10 for v1.0.6:
    // level 73 gives 12 and 8. The pattern level is -1 up to level 50, which means the book is
    // off, and starts from 0 at level 51.
    const Case cases[] = {
        {0, 5, 5, -1, 1},   {9, 5, 5, -1, 1},   {50, 10, 10, -1, 6},
        {51, 10, 10, 0, 6}, {73, 12, 12, 2, 8}, {100, 15, 15, 4, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        v103.setLevel(c.level);
        v104.setLevel(c.level);
        v105.setLevel(c.level);
        v106.setLevel(c.level);
        EXPECT_EQ(v103.depth(), c.depth103);
        EXPECT_EQ(v104.depth(), c.depth103);
        EXPECT_EQ(v105.depth(), c.depth105);
        EXPECT_EQ(v105.patternLevel(), c.pattern105);
        EXPECT_EQ(v105.josekiEnabled(), c.pattern105 != -1);
        EXPECT_EQ(v106.depth(), c.depth106);
        EXPECT_EQ(v106.patternLevel(), c.pattern105);
    }
    // A depth below 1 is raised to 1, so a search still has one iteration to run.
    v106.setDepth(0);
    EXPECT_EQ(v106.depth(), 1);
    v106.setDepth(9);
    EXPECT_EQ(v106.depth(), 9);
    // v1.0.3 searches without a hash table, which is why its tests below compare moves and
    // iterations but no table.
    EXPECT_EQ(v103.hashs(), nullptr);
    EXPECT_NE(v104.hashs(), nullptr);
}

TEST(NegaScoutVersions, IterationScheduleFollowsTheDepth)
{
    ScopedWorkDir dir;
    const auto late = positionWithDiscs(52, 3);  // _turn 47: up to 12 more plies
    const auto mid = positionWithDiscs(30, 3);

    AIModule105 v105(2);
    v105.setLevel(73);
    v105.search(late.me, late.en, 1000);
    // Iterations go up in steps of two and end on the full depth, so the first one shares its
    // parity: depth 12 starts from 4.
    EXPECT_EQ(depthsOf(v105.lastIterations()), (std::vector<int>{4, 6, 8, 10, 12}));

    AIModule103 v103(2);
    AIModule104 v104(2);
    v103.setLevel(0);
    v104.setLevel(0);
    v103.search(mid.me, mid.en, 1000);
    v104.search(mid.me, mid.en, 1000);
    // Level 0 gives depth 5, and an odd depth starts from 5, so a single iteration is left.
    EXPECT_EQ(depthsOf(v103.lastIterations()), (std::vector<int>{5}));
    EXPECT_EQ(depthsOf(v104.lastIterations()), (std::vector<int>{5}));

    AIModule106 v106("JyosekiCSV", 2);
    v106.setLevel(40);
    // This has to follow setLevel, which sets a depth of its own; level 40 would leave 5.
    v106.setDepth(0);
    v106.search(mid.me, mid.en, 1000);
    EXPECT_EQ(depthsOf(v106.lastIterations()), (std::vector<int>{1}));
}

TEST(NegaScoutVersions, V106BeyondTheBookSearchesAsV107WithoutWeakening)
{
    ScopedWorkDir dir;
    Random rng(77);
    for (int round = 0; round < 8; ++round) {
        const std::uint64_t seed = 500 + round;
        // The rounds cover depths 1 to 8, so just the last one reaches the ordering searches.
        const int depth = 1 + round;  // ordering searches from depth 8 on
        AIModule106 v106("JyosekiCSV", seed);
        v106.setLevel(40);  // book off
        v106.setDepth(depth);
        AIModule107 v107("JyosekiCSV", seed);
        // The book, the ratio and the handicap are all switched off, which leaves v1.0.7 with its
        // bare search. With one of them on, its move could differ even though the two search trees
        // agree.
        v107.useJosekiPattern(false);
        v107.setDepth(depth);
        v107.setNegativeRatio(0);
        v107.setHandicapEval(false);
        // The plain reference search is slow: it checks the shallower rounds.
        const bool withReference = depth <= 5;
        reference::ReferenceSearch ref(seed);
        ref.setDepth(depth);

        // After the first search v1.0.7 has drawn its root number; later positions are
        // past the randomised leaves (22 discs or more), so the generators no longer matter.
        for (int call = 0; call < 3; ++call) {
            const auto p =
                positionWithDiscs(call == 0 ? 5 + rng.nextInt(0, 40) : 22 + rng.nextInt(0, 34), rng.nextU64() % 100000);
            SCOPED_TRACE("round " + std::to_string(round) + " call " + std::to_string(call));
            const int move = v106.search(p.me, p.en, 1000);
            EXPECT_EQ(move, v107.search(p.me, p.en, 1000));
            // The move returned must be the head of the sorted root list, since v1.0.6 applies no
            // weakening after its search.
            EXPECT_EQ(move, std::countr_zero(v106.lastRootList()[0].pos));
            expectSameIterations(v106.lastIterations(), v107.lastIterations());
            if (withReference) {
                EXPECT_EQ(move, ref.search(p.me, p.en));
                expectSameIterations(v106.lastIterations(), ref.iterations());
            }
        }
        // The engines live through the three calls of a round, so the tables compared here hold
        // what those searches left behind together.
        expectSameTable(*v106.hashs(), v107.hashs());
        if (withReference) expectSameTable(*v106.hashs(), ref.hashs());
    }
}

TEST(NegaScoutVersions, V105AndV104SearchAsV106AtTheSameDepth)
{
    ScopedWorkDir dir;
    Random rng(5);
    for (int round = 0; round < 4; ++round) {
        // The same seed goes to the three engines, and each is asked for the same positions in the
        // same order. One extra search on one of them would shift its random leaves on early
        // positions and break the match.
        const std::uint64_t seed = 900 + round;
        AIModule106 v106("JyosekiCSV", seed);
        v106.setLevel(40);  // depth 5, book off
        AIModule105 v105(seed);
        // Rounds 0 to 3 serve as levels, and all of these give depth 5, so the level changes while
        // the search must not.
        v105.setLevel(round);  // depth 5, book off
        AIModule104 v104(seed);
        v104.setLevel(round);
        for (int call = 0; call < 4; ++call) {
            // Early positions too: the three draw their randomised leaves alike.
            const auto p = positionWithDiscs(5 + rng.nextInt(0, 50), rng.nextU64() % 100000);
            const int move = v106.search(p.me, p.en, 1000);
            EXPECT_EQ(v105.search(p.me, p.en, 1000), move);
            EXPECT_EQ(v104.search(p.me, p.en, 1000), move);
            expectSameIterations(v105.lastIterations(), v106.lastIterations());
            expectSameIterations(v104.lastIterations(), v106.lastIterations());
        }
        expectSameTable(*v105.hashs(), *v106.hashs());
        expectSameTable(*v104.hashs(), *v106.hashs());
    }
}

TEST(NegaScoutVersions, V103MatchesThePlainReferenceSearch)
{
    Random rng(11);
    // Levels 0 and 10 give depths 5 and 6; level 30 gives 8, with ordering searches,
    // which the plain reference search runs on late positions only to stay quick.
    const struct {
        // Each row is a level, the fewest discs a position may have, and the number of searches
        // made with one pair of engines.
        int level, minDiscs, calls;
    } rounds[] = {{0, 5, 3}, {10, 5, 2}, {0, 5, 3}, {10, 20, 2}, {30, 44, 1}};
    std::uint64_t seed = 40;
    for (const auto& r : rounds) {
        AIModule103 fast(seed);
        fast.setLevel(r.level);
        // The seed goes up after its value is taken, so the pair shares one seed and the next row
        // gets a new one.
        reference::ReferenceSearch ref(seed++, reference::ReferenceSearch::Version::v103);
        // Taking the depth from the engine keeps the level table in one place; the reference then
        // caps it by the empty squares.
        ref.setDepth(fast.depth());
        for (int call = 0; call < r.calls; ++call) {
            const auto p = positionWithDiscs(r.minDiscs + rng.nextInt(0, 57 - r.minDiscs), rng.nextU64() % 100000);
            SCOPED_TRACE("level " + std::to_string(r.level) + " call " + std::to_string(call));
            EXPECT_EQ(fast.search(p.me, p.en, 1000), ref.search(p.me, p.en));
            expectSameIterations(fast.lastIterations(), ref.iterations());
        }
    }
}

TEST(NegaScoutVersions, TheSharedCoreCarriesV107)
{
    ScopedWorkDir dir;
    Random rng(31);
    for (int round = 0; round < 8; ++round) {
        const std::uint64_t seed = 70 + round;
        // The first six rounds pair each of the ratios 0, 40 and 80 with the handicap both off and
        // on. Round 4, for example, runs depth 6 with ratio 40 and no handicap.
        const int depth = 2 + round % 6, ratio = (round % 3) * 40;
        const bool handicap = round % 2 == 1;
        CoreAs107 core(depth, ratio, handicap, seed);
        AIModule107 v107("JyosekiCSV", seed);
        v107.useJosekiPattern(false);
        v107.setDepth(depth);
        v107.setNegativeRatio(ratio);
        v107.setHandicapEval(handicap);
        for (int call = 0; call < 4; ++call) {
            const auto p = positionWithDiscs(5 + rng.nextInt(0, 50), rng.nextU64() % 100000);
            EXPECT_EQ(core.search(p.me, p.en, 0), v107.search(p.me, p.en, 0));
            expectSameIterations(core.lastIterations(), v107.lastIterations());
        }
        // Weakening acts on the finished root list, so the tables must agree whatever the ratio
        // and handicap are.
        expectSameTable(*core.hashs(), v107.hashs());
    }
}

TEST(NegaScoutVersions, TheBookIsAskedOnlyForANewPosition)
{
    ScopedWorkDir dir(ScopedWorkDir::Book::Shipped);
    const std::uint64_t me = ReversiBoard::DEFAULT_BLACK, en = ReversiBoard::DEFAULT_WHITE;
    // The four opening moves are equally acceptable, so the test does not depend on which one the
    // book picks.
    auto isStartBookMove = [](int sq) { return sq == 19 || sq == 26 || sq == 37 || sq == 44; };

    // Freshly built, both consult the book before any level is set.
    AIModule105 v105(3);
    EXPECT_TRUE(isStartBookMove(v105.search(me, en, 1000)));
    // An empty iteration list shows that the answer came from the book, as a search would have
    // recorded at least one.
    EXPECT_TRUE(v105.lastIterations().empty());

    AIModule106 v106("JyosekiCSV", 3);
    v106.setLevel(51);  // depth 6, book on
    EXPECT_TRUE(isStartBookMove(v106.search(me, en, 1000)));
    EXPECT_TRUE(v106.lastIterations().empty());
    v106.search(me, en, 1000);
    EXPECT_FALSE(v106.lastIterations().empty()) << "asked again, the same position is searched";

    v106.setLevel(50);  // book off
    const auto other = positionWithDiscs(8, 3);
    // Another position comes first so that the start position counts as new again. Without this
    // step the next search would be a repeat, which is searched even with the book on, and the
    // check would prove nothing about the switch.
    v106.search(other.me, other.en, 1000);
    v106.search(me, en, 1000);
    EXPECT_FALSE(v106.lastIterations().empty()) << "with the book off, every position is searched";
}

TEST(NegaScoutVersions, EachVersionWritesItsOwnShellAndTrace)
{
    ScopedWorkDir dir;
    const auto p = positionWithDiscs(20, 9);
    struct Case {
        // Each row holds a factory, so a module is built just when its turn comes, and before the
        // capture starts.
        std::function<std::unique_ptr<AbstractAIModule>()> make;
        std::vector<std::string> present, absent;
    };
    const Case cases[] = {
        {[] { return std::make_unique<AIModule103>(1); },
         {"===   Start Deepening Search   ===\n", "    Skip : "},
         {"File Version", "\tHash : ", "Look for pattern", "Nega Ratio"}},
        {[] { return std::make_unique<AIModule104>(1); },
         {"File Version v1.0.4\n", "\tHash : "},
         {"Look for pattern", "Nega Ratio"}},
        {[] { return std::make_unique<AIModule105>(1); },
         {"File Version v1.0.5\n", "Look for pattern\ncannot find pattern\n", "\tHash : "},
         {"Nega Ratio"}},
        {[] { return std::make_unique<AIModule106>("JyosekiCSV", 1); },
         {"File Version v1.0.6\n", "Look for pattern\ncannot find pattern\n", "\tHash : "},
         {"Nega Ratio"}},
    };
    for (const auto& c : cases) {
        auto m = c.make();
        // Level 0 keeps the searches shallow. It also turns the book off, and yet v1.0.5 and
        // v1.0.6 still write the lookup lines.
        m->setLevel(0);
        m->setDebug(true);
        testing::internal::CaptureStdout();
        m->search(p.me, p.en, 1000);
        const std::string out = testing::internal::GetCapturedStdout();
        SCOPED_TRACE(m->file_version());
        for (const auto& s : c.present) EXPECT_NE(out.find(s), std::string::npos) << s;
        for (const auto& s : c.absent) EXPECT_EQ(out.find(s), std::string::npos) << s;
    }
    // Without debug only the book shell's two lines are written.
    AIModule106 quiet("JyosekiCSV", 1);
    quiet.setLevel(0);
    testing::internal::CaptureStdout();
    quiet.search(p.me, p.en, 1000);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Look for pattern\ncannot find pattern\n");
}

TEST(NegaScoutVersions, AnalysisRecordsAndBlockCarryTheVersion)
{
    ScopedWorkDir dir;
    const auto p = positionWithDiscs(30, 4);
    AIModule106 m("JyosekiCSV", 1);
    m.setLevel(50);  // depth 6: iterations 4 and 6
    m.setLogFile("LOG/v106.txt");
    m.setDebug(true);
    m.StartAnalyze();
    testing::internal::CaptureStdout();
    const int move = m.search(p.me, p.en, 1000);
    testing::internal::GetCapturedStdout();
    // An assertion that stops the test is needed here, because element 1 is read next.
    ASSERT_EQ(m.analyzeResults().size(), 2U);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(std::uint64_t{1} << move));
    const std::string& last = m.analyzeResults()[1];
    // The record opens with the value of the best root move, so it is compared with the head of
    // the root list.
    EXPECT_EQ(last.rfind("{\"point\":\"" + std::to_string(m.lastRootList()[0].value) + "\",\"black\":\"", 0), 0U);
    EXPECT_NE(last.find("\"pos\":\"" + std::string(hex) + "\",\"node\":\""), std::string::npos);
    // The turn is the number of discs less five: 30 discs give 25.
    EXPECT_NE(last.find("\",\"depth\":\"6\",\"turn\":\"25\"}"), std::string::npos);
    // The log is read after the analysis has been ended, when the block with its version header is
    // expected in the file.
    m.EndAnalyze();
    EXPECT_EQ(dir.read("LOG/v106.txt").rfind("{ \"version\" : \"v1.0.6\",\n\"dataset\" : [ {\"point\"", 0), 0U);
}

TEST(NegaScoutVersions, ASideWithoutAMoveIsAnErrorAndTheTableCanBeEmptied)
{
    ScopedWorkDir dir;
    // Black to move with no disc left to flank.
    const std::uint64_t me = 0x1, en = 0x8000000000000000ULL;
    AIModule103 v103(1);
    AIModule106 v106("JyosekiCSV", 1);
    v106.setLevel(0);
    EXPECT_THROW(v103.search(me, en, 1000), std::out_of_range);
    EXPECT_THROW(v106.search(me, en, 1000), std::out_of_range);

    const auto p = positionWithDiscs(24, 2);
    // The same engine goes on after its failed search, so this also shows that the exception
    // leaves it usable. Depth 6 replaces the depth of 1 that level 0 gave.
    v106.setDepth(6);
    v106.search(p.me, p.en, 1000);
    auto filled = [&] {
        int n = 0;
        // A slot counts as filled when it differs from a default-built Hash.
        for (std::size_t s = 0; s < HashManager::HASH_SIZE; ++s) n += !(v106.hashs()->slot(s) == Hash{});
        return n;
    };
    EXPECT_GT(filled(), 0);
    v106.reset();
    EXPECT_EQ(filled(), 0);
}
