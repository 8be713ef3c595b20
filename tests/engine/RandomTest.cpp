/*
 * Checks that equal seeds give equal draws, that nextInt leaves out its upper bound and that a
 * small range is covered evenly.
 */
#include "engine/Random.hpp"

#include <gtest/gtest.h>

#include <map>

using Control::AIModule::Random;

TEST(Random, SeededDrawsRepeatAndStayInRange)
{
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const int x = a.nextInt(90, 110);
        EXPECT_EQ(x, b.nextInt(90, 110));
        // c draws only until the first difference, which is all the check needs.
        differs = differs || x != c.nextInt(90, 110);
        EXPECT_GE(x, 90);
        EXPECT_LE(x, 109);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.nextInt(7, 7), 7);  // an empty range gives its bound
    EXPECT_THROW(a.nextInt(3, 2), std::invalid_argument);
    EXPECT_NE(Random::derive(1, 1), Random::derive(1, 2));
    EXPECT_NE(Random().nextU64(), Random().nextU64());  // clock seeds differ even within one tick
}

TEST(Random, EveryValueOfASmallRangeIsDrawnAboutEquallyOften)
{
    Random r(7);
    std::map<int, int> counts;
    for (int i = 0; i < 100000; ++i) ++counts[r.nextInt(0, 100)];
    ASSERT_EQ(counts.size(), 100u);
    for (const auto& [value, n] : counts) {
        // About 1000 hits are expected per value with a deviation near 31, so the limits lie
        // almost five deviations out.
        EXPECT_GT(n, 850) << value;
        EXPECT_LT(n, 1150) << value;
    }
}
