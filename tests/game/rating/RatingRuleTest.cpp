#include "game/rating/RatingRule.hpp"

#include <gtest/gtest.h>

namespace {

struct RatingCase {
    float before;
    float other;
    bool won;
    float after;
};

TEST(RatingRule, GainsAndLossesFollowTheRatingDifference)
{
    const RatingCase cases[] = {
        {1500.0f, 1600.0f, true, 1520.0f},  // the underdog wins 16 + 4
        {1500.0f, 1100.0f, false, 1468.0f},  // the favourite loses 16 + 16
        {1500.0f, 1500.0f, true, 1516.0f},  {1500.0f, 1500.0f, false, 1484.0f},  // a draw is scored as this
        {1500.0f, 700.0f, true, 1501.0f},  // 16 - 32 is floored at 1
        {700.0f, 1500.0f, false, 699.0f},   {1500.0f, 1100.0f, true, 1501.0f},  // 16 - 16 = 0, floored at 1
    };
    for (const RatingCase& c : cases) {
        EXPECT_EQ(Rating::RateAfterMatch(c.before, c.other, c.won), c.after)
            << c.before << " vs " << c.other << (c.won ? " won" : " not won");
    }
}

TEST(RatingRule, ComputesInSinglePrecision)
{
    // Double arithmetic rounded at the end would give 116.002403f here.
    EXPECT_EQ(Rating::RateAfterMatch(100.0f, 100.06f, true), 116.002396f);
    EXPECT_NE(Rating::RateAfterMatch(100.0f, 100.06f, true), 116.002403f);
}

}  // namespace
