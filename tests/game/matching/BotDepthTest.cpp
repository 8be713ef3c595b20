// The bot's depth: the limit of the user's rating band, and the weighted draw
// among the depths within it.
#include "foundation/RandomGenerator.hpp"
#include "game/matching/botdepth/GetRandomBotDepthFromSettings.hpp"
#include "game/settings/BotPercentSettings.hpp"
#include "platform/storage/Resources.hpp"

#include "ScriptedRandom.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

using namespace Matching::BotDepth;

using matchingtest::ScriptedRandom;

// Builds settings in memory, with the candidates in the order given, because the draw walks them
// in that order. The band rows default to none, which suits tests that hand the limit straight to
// the getter.
BotPercentSettings Weighted(std::vector<std::pair<int, int>> depthWeights,
                            std::vector<BotDepthLimitTableElement> rows = {})
{
    std::vector<BotPercentElement> elements;
    for (const auto& [depth, weight] : depthWeights) elements.push_back({depth, weight});
    return BotPercentSettings(std::move(elements), BotDepthLimitTable(std::move(rows)));
}

// Doubles as the expected content of the bundled settings, compared entry by entry at the end, so
// a change on one side needs the same change on the other. The weights add up to 20, so without a
// limit depth 2 comes up in 9 of 20 draws.
const std::vector<std::pair<int, int>> PresetWeights{{2, 9}, {3, 4}, {4, 3}, {5, 2}, {6, 1}, {7, 1}};

// Reads the bundled settings through the resource loader. If the text cannot be loaded, the
// expectation fails but the test runs on with an empty JSON object, so no empty optional is read.
BotPercentSettings Shipped()
{
    const platform::Resources resources(OSTREL_RESOURCE_DIR);
    const auto text = resources.load("game/bot_percent_settings");
    EXPECT_TRUE(text);
    return BotPercentSettings::Parse(text.value_or("{}"));
}

TEST(BotDepthLimitTable, TheFirstBandThatCoversTheRatingGivesTheLimit)
{
    // Both bounds belong to their band: 1499 still gives 3 and 1500 already gives 5. A rating that
    // no row covers, such as 2500 or -1, gives NoLimit.
    const BotDepthLimitTable table({{0, 1499, 3}, {1500, 1799, 5}});
    const struct {
        float rate;
        int limit;
    } cases[] = {
        {1620.0f, 5},
        {0.0f, 3},
        {1499.0f, 3},
        {1500.0f, 5},
        {1799.0f, 5},
        {2500.0f, BotDepthLimitTable::NoLimit},
        {-1.0f, BotDepthLimitTable::NoLimit},
    };
    for (const auto& c : cases) EXPECT_EQ(table.GetDepthLimit(c.rate), c.limit) << c.rate;

    // Overlapping bands: the earlier row wins.
    const BotDepthLimitTable overlapping({{1500, 1900, 6}, {1300, 1500, 3}});
    // 1500 lies in both rows, so row order decides and the first gives 6. 1499.9 misses the first
    // row and falls to the second, which gives 3.
    EXPECT_EQ(overlapping.GetDepthLimit(1500.0f), 6);
    EXPECT_EQ(overlapping.GetDepthLimit(1499.9f), 3);
}

TEST(BotDepthLimitTable, TheShippedBandsLeaveNoRatingWithoutALimit)
{
    // Ratings move by fractions after each game, so a fractional rating between two
    // integer bounds must not fall through to "no limit".
    const auto settings = Shipped();
    // Starts below the smallest limit allowed, 2, so the first comparison of the climb passes.
    int previous = 0;
    // A step of 0.25 is exact in binary floating point, so the sum does not drift: the loop meets
    // each whole rating and the quarters between, 12001 values in all.
    for (float rate = 0.0f; rate <= 3000.0f; rate += 0.25f) {
        const int limit = settings.DepthLimits().GetDepthLimit(rate);
        // These are assertions rather than expectations, so one hole in the table stops the test
        // at its first rating instead of reporting thousands of lines.
        ASSERT_GE(limit, 2) << rate;
        ASSERT_LE(limit, 7) << rate;
        ASSERT_GE(limit, previous) << "a stronger player never gets a weaker bot: " << rate;
        previous = limit;
    }
    // The values sit close to the band edges: 1299.5 still belongs with 1299, and 1300 opens the
    // next band. The rating of -50 checks that the lowest band reaches below zero.
    const struct {
        float rate;
        int limit;
    } bands[] = {{1299.0f, 2}, {1299.5f, 2}, {1300.0f, 3}, {1449.9f, 3}, {1450.0f, 4}, {1500.0f, 4},
                 {1550.0f, 5}, {1699.0f, 5}, {1700.0f, 6}, {1899.5f, 6}, {1900.0f, 7}, {-50.0f, 2}};
    for (const auto& band : bands) EXPECT_EQ(settings.DepthLimits().GetDepthLimit(band.rate), band.limit) << band.rate;
}

TEST(BotDepthDraw, TheDrawWalksTheCandidatesWithinTheLimitByWeight)
{
    // Depths (2, 9), (3, 4), (4, 3) and a limit of 3: r 0..8 gives 2, r 9..12 gives 3.
    for (std::int32_t r = 0; r < 13; ++r) {
        // The loop ends at 13 because the limit drops depth 4 and leaves 9 + 4. Scripting each r
        // in turn pins the exact edge: 8 is the last value for depth 2 and 9 the first for depth
        // 3.
        ScriptedRandom random({r});
        GetRandomBotDepthFromSettings getter(Weighted({{2, 9}, {3, 4}, {4, 3}}), &random);
        EXPECT_EQ(getter.Get(3), r < 9 ? 2 : 3) << r;
    }
}

TEST(BotDepthDraw, NothingWithinTheLimitGivesDepthZero)
{
    // The seed has no bearing on the results, since none of the three getters has any weight to
    // draw from.
    RandomGenerator random(7);
    // The shallowest preset depth is 2, so a limit of 1 leaves no candidate.
    GetRandomBotDepthFromSettings fromSettings(Weighted(PresetWeights), &random);
    EXPECT_EQ(fromSettings.Get(1), 0);
    GetRandomBotDepthFromSettings empty(Weighted({}), &random);
    EXPECT_EQ(empty.Get(BotDepthLimitTable::NoLimit), 0);
    // Depth 3 is within the limit of 5, but the total weight is 0. This must give 0 as well, not a
    // draw from an empty range.
    GetRandomBotDepthFromSettings weightless(Weighted({{3, 0}}), &random);
    EXPECT_EQ(weightless.Get(5), 0);
}

// Over many seeded draws, each depth's share stays within 5 standard deviations of its weight's.
void ExpectFrequenciesMatchWeights(IGetBotDepth& getter, int maxDepth, const std::map<int, int>& weights)
{
    // Enough draws to make the tolerance narrow. For weight 9 of 13 the expected count is about
    // 13846 and sigma about 65, so the count may stray by about 326.
    constexpr int Draws = 20000;
    int total = 0;
    for (const auto& [depth, weight] : weights) total += weight;
    std::map<int, int> counts;
    for (int i = 0; i < Draws; ++i) ++counts[getter.Get(maxDepth)];
    // The pass over the drawn depths catches what the weights do not list, such as 0 or a depth
    // above the limit. The next loop would not see those.
    for (const auto& [depth, count] : counts) EXPECT_TRUE(weights.contains(depth)) << "depth " << depth << " drawn";
    for (const auto& [depth, weight] : weights) {
        const double p = static_cast<double>(weight) / total;
        const double expected = Draws * p;
        // The standard deviation of a binomial count: Draws independent trials that each succeed
        // with probability p.
        const double sigma = std::sqrt(Draws * p * (1.0 - p));
        // Indexing the map gives 0 for a depth that was never drawn, so a missing depth fails here
        // instead of being skipped.
        EXPECT_NEAR(counts[depth], expected, 5.0 * sigma) << "depth " << depth;
    }
}

TEST(BotDepthDraw, SeededDrawsFollowTheWeights)
{
    // Fixed seeds make the outcome repeatable, so a failure is not a matter of luck in one run.
    for (const std::uint64_t seed : {1u, 2024u, 99991u}) {
        SCOPED_TRACE(seed);
        RandomGenerator random(seed);
        GetRandomBotDepthFromSettings limited(Weighted(PresetWeights), &random);
        ExpectFrequenciesMatchWeights(limited, 3, {{2, 9}, {3, 4}});
        // Shares the generator with the getter above, so its draws carry on from where that
        // sequence stopped.
        GetRandomBotDepthFromSettings all(Weighted(PresetWeights), &random);
        ExpectFrequenciesMatchWeights(all, BotDepthLimitTable::NoLimit,
                                      {{2, 9}, {3, 4}, {4, 3}, {5, 2}, {6, 1}, {7, 1}});
    }
}

TEST(BotDepthDraw, TheShippedWeightsAreThePreset)
{
    // Collected as plain pairs so that one vector comparison covers depths, weights, count and
    // order.
    std::vector<std::pair<int, int>> shipped;
    const auto settings = Shipped();
    for (const auto& element : settings.BotPercents()) shipped.emplace_back(element.BotDepth(), element.Weight());
    EXPECT_EQ(shipped, PresetWeights);
}

}  // namespace
