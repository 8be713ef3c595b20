/*
 * Fixes the exact order in which the root list leaves its entries, ties included, since equal
 * values do not simply keep their insertion order. Each entry carries its starting index as a
 * single bit, so the printed order shows where every entry came from. The cases move from short
 * lists to longer ones that take the partition path, then to heap sort, and end with values whose
 * difference overflows.
 */
#include "engine/RootList.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Control::AIModule::RootEntry;
using Control::AIModule::RootList;

namespace {

// Entries with squares 0..n-1 and the given values, appended one by one.
RootList appended(const std::vector<int>& values)
{
    RootList l;
    for (std::size_t i = 0; i < values.size(); ++i) l.add({std::uint64_t{1} << i, values[i]});
    return l;
}

std::string order(const RootList& l, bool withValues = false)
{
    std::string s;
    for (const auto& e : l) {
        if (!s.empty()) s += " ";
        s += std::to_string(std::countr_zero(e.pos));
        if (withValues) s += ":" + std::to_string(e.value);
    }
    return s;
}

}  // namespace

TEST(RootList, CapacityGrowsLikeAnAppendedListAndEqualsCountForACopy)
{
    RootList l;
    EXPECT_EQ(l.capacity(), 0);
    // The first add makes room for 4, and a full list doubles: the fifth add gives 8 and the ninth
    // 16. A copy is sized to its 9 entries instead.
    const int expected[] = {4, 4, 4, 4, 8, 8, 8, 8, 16};
    for (int i = 0; i < 9; ++i) {
        l.add({1, 0});
        EXPECT_EQ(l.capacity(), expected[i]);
    }
    EXPECT_EQ(RootList::copyOf(l).capacity(), 9);
}

TEST(RootList, SmallPathsOrderTiesAsTheSortDoes)
{
    struct Case {
        std::vector<int> values;
        const char* expected;
    };
    const Case cases[] = {
        {{5, 7}, "1:7 0:5"},
        {{5, 5}, "0:5 1:5"},
        {{5, 5, 7}, "2:7 1:5 0:5"},
        {{1, 2, 1, 2, 0}, "1:2 3:2 0:1 2:1 4:0"},
        {{3, 3, 3, 3}, "0:3 1:3 2:3 3:3"},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
         "15:15 14:14 13:13 12:12 11:11 10:10 9:9 8:8 7:7 6:6 5:5 4:4 3:3 2:2 1:1 0:0"},
    };
    for (const auto& c : cases) {
        RootList l = appended(c.values);
        l.sort();
        EXPECT_EQ(order(l, true), c.expected);
    }
}

TEST(RootList, PartitionPathReordersTies)
{
    // Seventeen entries are one more than the longest list above. With equal values throughout,
    // any movement seen here comes from the algorithm alone.
    RootList zeros17 = appended(std::vector<int>(17, 0));
    zeros17.sort();
    EXPECT_EQ(order(zeros17), "0 14 13 12 11 10 9 15 8 6 5 4 3 2 1 7 16");

    RootList zeros20 = appended(std::vector<int>(20, 0));
    zeros20.sort();
    EXPECT_EQ(order(zeros20), "0 17 16 15 14 13 12 11 10 9 8 7 6 5 4 3 2 1 18 19");
}

TEST(RootList, SortingTwiceAndHeapSortGiveTheirOwnTieOrders)
{
    const std::vector<int> values = {3, 1, 3, 2, 1, 3, 0, 2, 1, 3, 2, 0, 1, 3, 2, 1, 0, 2, 3, 1};
    RootList l = appended(values);
    l.sort();
    EXPECT_EQ(order(l, true),
              "0:3 13:3 18:3 5:3 9:3 2:3 3:2 7:2 10:2 14:2 17:2 8:1 12:1 1:1 15:1 4:1 19:1 6:0 11:0 16:0");
    // Sorting a sorted list again is not neutral: the entries of value 2 go from 3 7 10 14 17 to
    // 17 10 14 3 7. A caller that adds or drops a sort changes the order of equal moves.
    l.sort();
    EXPECT_EQ(order(l, true),
              "0:3 13:3 18:3 5:3 9:3 2:3 17:2 10:2 14:2 3:2 7:2 8:1 12:1 1:1 15:1 4:1 19:1 11:0 6:0 16:0");

    RootList heap = appended(values);
    // The argument 0 selects the heap sort path, which leaves the same values in a third tie
    // order.
    heap.sort(0);
    EXPECT_EQ(order(heap, true),
              "5:3 13:3 9:3 0:3 18:3 2:3 14:2 10:2 17:2 3:2 7:2 12:1 19:1 4:1 8:1 15:1 1:1 6:0 11:0 16:0");
}

TEST(RootList, ComparisonWrapsAt32Bits)
{
    // y - x overflows for these extremes, so the order is not simply descending.
    RootList l = appended({-2000000000, 2000000000});
    // 2000000000 - (-2000000000) is 4000000000, which wraps to -294967296. The negative result
    // says the first entry already stands in front, so the smaller value stays first.
    l.sort();
    EXPECT_EQ(order(l, true), "0:-2000000000 1:2000000000");
}
