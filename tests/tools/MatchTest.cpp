/*
 * Tests the match runner mostly through relations between results: equal seeds, swapped players
 * and different thread counts must agree with each other. Only the engine's games against a random
 * mover rest on playing strength. The last test checks the score arithmetic on results filled in
 * by hand.
 */
#include "tools/trainer/Match.hpp"

#include "engine/Evaluator.hpp"
#include "engine/LogSink.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace tools::trainer;

TEST(Match, OpeningsAreFixedUnfinishedAndVaried)
{
    const auto a = randomOpenings(50, 8, 3), b = randomOpenings(50, 8, 3);
    ASSERT_EQ(a.size(), 50u);
    std::set<std::pair<std::uint64_t, std::uint64_t>> distinct;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i], b[i]);
        EXPECT_FALSE(a[i].finished());
        // Four starting discs plus one for each of the 8 moves.
        EXPECT_EQ(a[i].discs(), 12);
        distinct.insert({a[i].me, a[i].en});
    }
    // Random lines may meet in the same position, so a few duplicates among the 50 are allowed.
    EXPECT_GT(distinct.size(), 45u);
    EXPECT_NE(randomOpenings(1, 8, 4)[0], a[0]);
}

TEST(Match, ColoursAreSwappedAndResultsDoNotDependOnThreads)
{
    // Deterministic players: a swapped match is the same games seen from the other side.
    const auto evaluator = Control::AIModule::Evaluator::builtin();
    const PlayerFactory deep = tablePlayer(evaluator, {3, 16, 0}), shallow = tablePlayer(evaluator, {1, 16, 0});
    MatchOptions options;
    options.openings = 12;
    options.threads = 1;
    const MatchResult one = playMatch(deep, shallow, options);
    options.threads = 4;
    const MatchResult four = playMatch(deep, shallow, options);
    const MatchResult swapped = playMatch(shallow, deep, options);
    // 12 openings, each played with both colours.
    EXPECT_EQ(one.games(), 24);
    EXPECT_EQ(one.wins, four.wins);
    EXPECT_EQ(one.losses, four.losses);
    EXPECT_EQ(one.discs, four.discs);
    EXPECT_EQ(one.wins, swapped.losses);
    EXPECT_EQ(one.draws, swapped.draws);
    EXPECT_EQ(one.discs, -swapped.discs);
    // The same player is counted first in one match and second in the other.
    EXPECT_EQ(one.timesFirst.moves, swapped.timesSecond.moves);
    // Against itself from the same openings with colours swapped, a deterministic player scores exactly half.
    const MatchResult self = playMatch(deep, deep, options);
    EXPECT_EQ(self.wins, self.losses);
    // A game won by 10 discs returns with the colours swapped as one lost by 10, so the sum is 0.
    EXPECT_EQ(self.discs, 0);
}

TEST(Match, EnginePlayersGetTheirOwnBookAndBeatARandomMover)
{
    std::ostream* saved = Control::AIModule::LogSink::defaultConsole();
    Control::AIModule::LogSink::setDefaultConsole(nullptr);  // the engine's book lines
    MatchOptions options;
    options.openings = 6;
    options.threads = 2;
    options.bookDir = std::string(OSTREL_RESOURCE_DIR) + "/JyosekiCSV";
    const MatchResult r = playMatch(enginePlayer({60, 2, 0, 0, true}), randomPlayer(), options);
    // Restored before the checks, so the console is back whatever they find.
    Control::AIModule::LogSink::setDefaultConsole(saved);
    EXPECT_EQ(r.games(), 12);
    EXPECT_GE(r.wins, 10);
    EXPECT_GT(r.timesFirst.moves, 100);
}

TEST(Match, ScoreAndEloFollowTheResults)
{
    MatchResult r;
    r.wins = 75;
    r.losses = 25;
    EXPECT_DOUBLE_EQ(r.score(), 0.75);
    // 400 * log10(0.75 / 0.25) is about 190.8.
    EXPECT_NEAR(r.elo(), 190.8, 0.1);
    EXPECT_GT(r.margin95(), 0.05);
    // The score is now 1, where the plain formula would divide by zero.
    r.losses = 0;
    EXPECT_LT(r.elo(), 1000);  // a perfect score stays finite
    // With no games played the score is 0, not 0 / 0.
    EXPECT_EQ(MatchResult{}.score(), 0);
}

}  // namespace
