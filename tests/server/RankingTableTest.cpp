/*
 * Checks how players with equal ratings are grouped and ranked, and how Top and Around cut slices
 * out of those groups. The tests share one constant table of eight players and mostly compare just
 * the ranks, since the rank list alone shows which groups came back.
 */
#include "server/RankingTable.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using server::RankGroup;
using server::RankingTable;

std::vector<int> Ranks(const std::vector<RankGroup>& groups)
{
    std::vector<int> ranks;
    for (const RankGroup& group : groups) ranks.push_back(group.rank);
    return ranks;
}

// a 1600; b, c 1550; d 1500; e, f, g 1450; h 1400
const RankingTable Table({{"a", "A", 1600},
                          {"b", "B", 1550},
                          {"c", "C", 1550},
                          {"d", "D", 1500},
                          {"e", "E", 1450},
                          {"f", "F", 1450},
                          {"g", "G", 1450},
                          {"h", "H", 1400}});

TEST(RankingTable, TiedPlayersShareARankAndTheNextRankSkips)
{
    ASSERT_EQ(Table.Groups().size(), 5u);
    // A group's rank is one more than the number of players above it: e, f and g have four above
    // them and get 5, h has seven and gets 8.
    EXPECT_EQ(Ranks(Table.Groups()), (std::vector<int>{1, 2, 4, 5, 8}));
    const RankGroup& tie = Table.Groups()[3];
    EXPECT_EQ(tie.rate, 1450.0f);
    ASSERT_EQ(tie.players.size(), 3u);
    EXPECT_EQ(tie.players[0].first, "e");
    EXPECT_EQ(tie.players[2].first, "g");
}

TEST(RankingTable, TopTakesTheFirstGroups)
{
    EXPECT_EQ(Ranks(Table.Top(2)), (std::vector<int>{1, 2}));
    EXPECT_EQ(Ranks(Table.Top(100)), (std::vector<int>{1, 2, 4, 5, 8}));
    EXPECT_TRUE(Table.Top(0).empty());
}

TEST(RankingTable, AroundIsClampedToTheTable)
{
    // Around counts groups, not players: one step up from d brings in both b and c.
    EXPECT_EQ(Ranks(*Table.Around("d", 1)), (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(Ranks(*Table.Around("f", 1)), (std::vector<int>{4, 5, 8}));
    EXPECT_EQ(Ranks(*Table.Around("a", 2)), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(Ranks(*Table.Around("h", 5)), (std::vector<int>{1, 2, 4, 5, 8}));
    EXPECT_EQ(Ranks(*Table.Around("c", 0)), (std::vector<int>{2}));
    EXPECT_FALSE(Table.Around("nobody", 5));
}

TEST(RankingTable, EmptyTableHasNoGroups)
{
    const RankingTable empty({});
    EXPECT_TRUE(empty.Top(10).empty());
    EXPECT_FALSE(empty.Around("a", 1));
}

}  // namespace
