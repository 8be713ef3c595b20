#include "tools/trainer/Calibration.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using namespace tools::trainer;

MatchResult result(int wins, int draws, int losses)
{
    MatchResult r;
    r.wins = wins;
    r.draws = draws;
    r.losses = losses;
    return r;
}

TEST(Calibration, RatingsRecoverEloDifferences)
{
    // 76 % is about 200 Elo; 0 beats nobody, 2 is far ahead of 1.
    const std::vector<PairResult> results = {
        {1, 0, result(760, 0, 240)},
        {2, 1, result(760, 0, 240)},
        {3, 2, result(100, 0, 0)},  // a whitewash: the virtual draw keeps it finite
    };
    const auto r = fitRatings(5, results);
    EXPECT_DOUBLE_EQ(r[0], 0);
    EXPECT_NEAR(r[1], 200, 15);
    EXPECT_NEAR(r[2], 400, 25);
    EXPECT_GT(r[3], r[2] + 400);
    EXPECT_LT(r[3], r[2] + 1500);
    EXPECT_DOUBLE_EQ(r[4], 0);  // met nobody
    EXPECT_THROW(fitRatings(2, {{0, 0, result(1, 0, 0)}}), std::invalid_argument);
}

TEST(Calibration, LevelsClimbAtEqualStepsOfRating)
{
    std::vector<double> ratings;
    for (int i = 0; i <= 10; ++i) ratings.push_back(100.0 * ((i * 7) % 11));  // a shuffled 0..1000
    const auto eleven = chooseLevels(ratings, 11);
    for (int l = 0; l < 11; ++l)
        EXPECT_DOUBLE_EQ(ratings[static_cast<std::size_t>(eleven[static_cast<std::size_t>(l)])], 100.0 * l);
    const auto hundred = chooseLevels(ratings, 100);
    ASSERT_EQ(hundred.size(), 100u);
    EXPECT_DOUBLE_EQ(ratings[static_cast<std::size_t>(hundred.front())], 0);
    EXPECT_DOUBLE_EQ(ratings[static_cast<std::size_t>(hundred.back())], 1000);
    for (std::size_t l = 1; l < hundred.size(); ++l)
        EXPECT_GE(ratings[static_cast<std::size_t>(hundred[l])], ratings[static_cast<std::size_t>(hundred[l - 1])]);
    EXPECT_THROW(chooseLevels({}, 100), std::invalid_argument);
}

TEST(Calibration, PathRisesByDepthThenByFallingRatio)
{
    const std::vector<LevelSetting> c = {
        {0, 1, 0, 50, false}, {0, 1, 0, 0, false}, {0, 2, 0, 30, false},
        {0, 2, 0, 10, false}, {0, 2, 0, 0, false}, {0, 1, 1, 0, false},
    };
    // Depth 2 at ratio 30 rates below depth 1 at ratio 0, so the path skips it; mode B stays out.
    const std::vector<double> ratings = {0, 300, 250, 380, 360, 200};
    EXPECT_EQ(strengthPath(c, ratings), (std::vector<int>{0, 1, 3}));
    const auto table = levelTable(c, {0, 1, 3});
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[2].level, 3);
    EXPECT_EQ(table[2].maxDepth, 2);
    EXPECT_EQ(table[2].negativeRatio, 10);
}

TEST(Calibration, LevelStepPairsAreNewAndDistinct)
{
    // Levels 1..4 use candidates 5, 5, 6, 7; with a step of 2: (6, 5), (7, 5), and (6, 5) already played.
    const std::vector<PairResult> played = {{5, 6, result(1, 0, 1)}};
    EXPECT_EQ(levelStepPairs({5, 5, 6, 7}, 2, {}), (std::vector<std::pair<int, int>>{{6, 5}, {7, 5}}));
    EXPECT_EQ(levelStepPairs({5, 5, 6, 7}, 2, played), (std::vector<std::pair<int, int>>{{7, 5}}));
    EXPECT_TRUE(levelStepPairs({5, 5, 5}, 1, {}).empty());
}

TEST(Calibration, EveryCandidateIsPlayedAndLinked)
{
    const auto c = calibrationCandidates(11);
    const auto pairs = calibrationPairs(c);
    // Union-find over the pairs: one component, so every rating is on the same scale.
    std::vector<int> parent(c.size());
    for (std::size_t i = 0; i < parent.size(); ++i) parent[i] = static_cast<int>(i);
    auto find = [&](int x) {
        while (parent[static_cast<std::size_t>(x)] != x) x = parent[static_cast<std::size_t>(x)];
        return x;
    };
    std::set<std::pair<int, int>> seen;
    for (const auto& [a, b] : pairs) {
        EXPECT_NE(a, b);
        EXPECT_TRUE(seen.insert({std::min(a, b), std::max(a, b)}).second) << "pair played twice";
        parent[static_cast<std::size_t>(find(a))] = find(b);
    }
    for (std::size_t i = 0; i < c.size(); ++i) EXPECT_EQ(find(static_cast<int>(i)), find(0)) << c[i].text();
    EXPECT_THROW(calibrationCandidates(0), std::invalid_argument);
}

TEST(Calibration, TheCommittedLevelTableIsComplete)
{
    const auto table = loadLevelTable(std::string(OSTREL_RESOURCE_DIR) + "/game/ai_levels.json");
    ASSERT_EQ(table.size(), 100u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const LevelSetting& s = table[i];
        EXPECT_EQ(s.level, static_cast<int>(i) + 1);
        EXPECT_EQ(s.useTheory, s.level > 50);  // the book only opens above level 50 anyway
        EXPECT_LT(s.maxDepth, 33);
        if (i > 0) {
            // The path never goes back to a shallower search, nor to a higher ratio at the same depth.
            EXPECT_GE(s.maxDepth, table[i - 1].maxDepth);
            if (s.maxDepth == table[i - 1].maxDepth) {
                EXPECT_LE(s.negativeRatio, table[i - 1].negativeRatio);
            }
        }
    }
    EXPECT_EQ(table.back().negativeRatio, 0);
    EXPECT_EQ(table.back().aiMode, 0);
}

}  // namespace
