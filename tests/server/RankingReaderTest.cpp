/*
 * Checks how players are grouped by rating, ranked and listed, both from the top and around one
 * player. The fixture writes accounts straight into the database file through a connection of its
 * own, and the reader then sees the committed rows. The small table pins ranks and clamping with
 * numbers that can be checked by hand; the large ones pin the limits on listed players, which must
 * not alter ranks or counts.
 */
#include "server/RankingReader.hpp"
#include "server/ServerDatabase.hpp"
#include "server/Sqlite.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using server::RankGroup;
using server::RankingReader;

std::vector<int> Ranks(const std::vector<RankGroup>& groups)
{
    std::vector<int> ranks;
    for (const RankGroup& group : groups) ranks.push_back(group.rank);
    return ranks;
}

class RankingReaderTest : public ::testing::Test {
protected:
    // Accounts in registration order with their ratings, written beside the server's connection.
    void AddPlayers(const std::vector<std::pair<std::string, float>>& players)
    {
        server::SqliteConnection side(_file);
        // One transaction for all rows, since committing thousands of inserts one by one would be
        // slow. The reader sees none of them before the COMMIT.
        side.Execute("BEGIN");
        for (const auto& [uuid, rate] : players) {
            // The digest is built from the uuid, so each account gets a different one. Rows go in
            // one by one in the given order, which is the registration order the tests rely on.
            server::SqliteStatement insert(side,
                                           "INSERT INTO accounts (uuid, token_digest, name, gender, rate) "
                                           "VALUES (?1, 'digest-' || ?1, 'N' || ?1, 1, ?2)");
            insert.Bind(1, std::string_view(uuid)).Bind(2, static_cast<double>(rate));
            insert.Step();
        }
        side.Execute("COMMIT");
    }

    // Members are built in this order and destroyed in reverse: the folder must exist before the
    // file is opened, the database must have set up its tables before the reader uses them, and
    // both must be closed before the folder goes.
    testsupport::TempFolder _dir{"ranking-test"};
    std::filesystem::path _file = _dir.path() / "db.sqlite3";
    server::ServerDatabase _database{_file};
    RankingReader _reader{_file};
};

// a 1600; b, c 1550; d 1500 (with the bot, who is never ranked); e, f, g 1450; h 1400
class SmallTable : public RankingReaderTest {
protected:
    void SetUp() override
    {
        AddPlayers(
            {{"a", 1600}, {"b", 1550}, {"c", 1550}, {"d", 1500}, {"e", 1450}, {"f", 1450}, {"g", 1450}, {"h", 1400}});
    }
};

TEST_F(SmallTable, TiedPlayersShareARankAndTheNextRankSkips)
{
    const std::vector<RankGroup> groups = _reader.Top(100);
    ASSERT_EQ(groups.size(), 5u);
    // A rank is one more than the number of players rated higher: three are above d, which gives
    // 4, and seven are above h, which gives 8.
    EXPECT_EQ(Ranks(groups), (std::vector<int>{1, 2, 4, 5, 8}));
    EXPECT_EQ(groups[2].count, 1);  // d alone: the bot at 1500 is not ranked
    const RankGroup& tie = groups[3];
    EXPECT_EQ(tie.rate, 1450.0f);
    EXPECT_EQ(tie.count, 3);
    ASSERT_EQ(tie.players.size(), 3u);
    // Within a tie the players come in registration order.
    EXPECT_EQ(tie.players[0].first, "e");
    EXPECT_EQ(tie.players[0].second, "Ne");
    EXPECT_EQ(tie.players[2].first, "g");
}

TEST_F(SmallTable, TopTakesTheFirstGroups)
{
    EXPECT_EQ(Ranks(_reader.Top(2)), (std::vector<int>{1, 2}));
    EXPECT_TRUE(_reader.Top(0).empty());
}

TEST_F(SmallTable, AroundIsClampedToTheTable)
{
    // The distance counts groups, not players: one step from d reaches the pair at rank 2 and the
    // three at rank 5. At an end of the table the window moves inwards instead of shrinking, so
    // two steps around a still give ranks 1, 2 and 4 only because nothing lies above.
    EXPECT_EQ(Ranks(*_reader.Around("d", 1)), (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(Ranks(*_reader.Around("f", 1)), (std::vector<int>{4, 5, 8}));
    EXPECT_EQ(Ranks(*_reader.Around("a", 2)), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(Ranks(*_reader.Around("h", 5)), (std::vector<int>{1, 2, 4, 5, 8}));
    EXPECT_EQ(Ranks(*_reader.Around("c", 0)), (std::vector<int>{2}));
    // An unknown player and the bot both give no result, which differs from an empty list.
    EXPECT_FALSE(_reader.Around("nobody", 5));
    EXPECT_FALSE(_reader.Around(server::BotUuid, 5));
}

TEST_F(RankingReaderTest, AnEmptyTableHasNoGroups)
{
    EXPECT_TRUE(_reader.Top(10).empty());
    EXPECT_FALSE(_reader.Around("a", 1));
}

TEST_F(RankingReaderTest, HugeGroupsAreListedInPartAndCountedInFull)
{
    // One old player above, then a crowd of new players at the start rating, then one below.
    std::vector<std::pair<std::string, float>> players = {{"top", 1700}};
    constexpr int Crowd = 2500;
    for (int i = 0; i < Crowd; ++i) players.emplace_back("n" + std::to_string(i), 1500);
    players.emplace_back("low", 1300);
    AddPlayers(players);

    const std::vector<RankGroup> top = _reader.Top(3);
    ASSERT_EQ(top.size(), 3u);
    // The last rank is 2 + 2500 = 2502: it counts the whole crowd, not just the players listed.
    EXPECT_EQ(Ranks(top), (std::vector<int>{1, 2, 2 + Crowd}));
    EXPECT_EQ(top[1].count, Crowd);
    ASSERT_EQ(top[1].players.size(), RankingReader::MaxPlayersPerGroup);
    EXPECT_EQ(top[1].players.front().first, "n0");  // the earliest registered
    EXPECT_EQ(top[2].players.size(), 1u);

    // Around the last of the crowd: that player is listed, last, in the group's part.
    const std::string last = "n" + std::to_string(Crowd - 1);
    const std::vector<RankGroup> around = *_reader.Around(last, 1);
    ASSERT_EQ(around.size(), 3u);
    // The asked player, n2499, lies far beyond the listed part and takes its last place, so the
    // size stays at the limit and the earliest players still lead.
    EXPECT_EQ(around[1].players.size(), RankingReader::MaxPlayersPerGroup);
    EXPECT_EQ(around[1].players.back().first, last);
    EXPECT_EQ(around[1].players.front().first, "n0");
}

TEST_F(RankingReaderTest, AReplyListsABoundedNumberOfPlayers)
{
    std::vector<std::pair<std::string, float>> players;
    // Twenty full groups: more players than one reply lists.
    for (int group = 0; group < 20; ++group) {
        for (std::size_t i = 0; i < RankingReader::MaxPlayersPerGroup; ++i) {
            // Ratings fall by one per group, from 1600 to 1581, so the twenty groups never tie
            // with each other.
            players.emplace_back("g" + std::to_string(group) + "-" + std::to_string(i), 1600.0f - group);
        }
    }
    AddPlayers(players);
    const auto listed = [](const std::vector<RankGroup>& groups) {
        std::size_t count = 0;
        for (const RankGroup& group : groups) count += group.players.size();
        return count;
    };
    const std::vector<RankGroup> top = _reader.Top(1000);
    ASSERT_EQ(top.size(), 20u);
    // The limit for a reply cuts only the player lists. All twenty groups are still returned, and
    // the last keeps its true rank and full count.
    EXPECT_EQ(listed(top), RankingReader::MaxPlayersPerReply);
    EXPECT_EQ(top.back().rank, 1 + 19 * static_cast<int>(RankingReader::MaxPlayersPerGroup));
    EXPECT_EQ(top.back().count, static_cast<std::int64_t>(RankingReader::MaxPlayersPerGroup));

    // Around a player of the last group, that group is listed before the budget runs out.
    const std::vector<RankGroup> around = *_reader.Around("g19-5", 1000);
    EXPECT_EQ(listed(around), RankingReader::MaxPlayersPerReply);
    // Filling the groups strictly from the top would use up the budget before the last one, and
    // the player asked for would be missing.
    EXPECT_EQ(around.back().players.size(), RankingReader::MaxPlayersPerGroup);
}

}  // namespace
