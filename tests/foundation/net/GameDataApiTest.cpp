/*
 * Follows finished games through the client and the real local server: saving a result, counting
 * and listing records, and reading the rankings. The first test is one chain in which each later
 * query sees the single game saved at the start, so its steps cannot be reordered. The second
 * collects requests that must be refused and ends by checking that no game was stored. Calls
 * without a uuid or token act for the stored account.
 */
#include "RestClientTest.hpp"

#include "foundation/net/SendDataConvert.hpp"

namespace nettest {
namespace {

using Network::Api::SendDataConvert;
using Strings = std::vector<std::string>;

TEST_F(RestClientTest, ResultsRecordsAndRankingsOfTwoPlayers)
{
    const TestAccount black = CreateAccount("kuro");
    const TestAccount white = CreateAccount("shiro");
    StoreAccount(black);

    // The winner's colour is converted to the server's number before sending; Black becomes 1, as
    // the recorded field below confirms.
    const int blackWins = SendDataConvert::GetResultFormatInApi(GridState::Black);
    const auto saved =
        Call([&] { return Api().SaveResult(black.uuid, white.uuid, "f5d6c3d3", blackWins, std::nullopt, {}); });
    ASSERT_TRUE(saved.IsSucceed());
    auto call = LastCall("result/save");
    EXPECT_EQ(FieldNames(call), (Strings{"black", "white", "record", "result", "api_key"}));
    EXPECT_EQ(FieldValue(call, "result"), "1");

    // An undecided winner goes out as "-1", which the server refuses without storing.
    const int undecided = SendDataConvert::GetResultFormatInApi(GridState::Undefined);
    const auto refused =
        Call([&] { return Api().SaveResult(black.uuid, white.uuid, "f5", undecided, std::nullopt, {}); });
    EXPECT_FALSE(refused.IsSucceed());
    EXPECT_EQ(refused.receiveData()->status, "failed");
    EXPECT_EQ(FieldValue(LastCall("result/save"), "result"), "-1");
    // The count is still one, from the accepted save above, so the refused result left no game
    // behind.
    EXPECT_EQ(Server().Hook("state")["games"].size(), 1u);

    // With the uuid omitted, the question is asked for the stored account, which is Black's.
    const auto count = Call([&] { return Api().CountRecords(std::nullopt, std::nullopt, {}); });
    ASSERT_TRUE(count.IsSucceed());
    EXPECT_EQ(count.receiveData()->record_count, 1);

    const auto records = Call([&] { return Api().GetRecords(10, 0, std::nullopt, std::nullopt, {}); });
    ASSERT_TRUE(records.IsSucceed());
    call = LastCall("record/get");
    EXPECT_EQ(FieldNames(call), (Strings{"uuid", "limit", "begin_index", "api_key"}));
    ASSERT_EQ(records.receiveData()->records.size(), 1u);
    const auto& record = records.receiveData()->records[0];
    // The record is told from the asking player's side: my_color is Black because Black's account
    // asks, and the other_ fields describe White.
    EXPECT_EQ(record.my_color, static_cast<int>(GridState::Black));
    EXPECT_EQ(record.other_uuid, white.uuid);
    EXPECT_EQ(record.other_name, "shiro");
    EXPECT_EQ(record.record_text, "f5d6c3d3");
    EXPECT_FALSE(record.datetime.empty());

    const auto top = Call([&] { return Api().GetTop(10, std::nullopt, {}); });
    ASSERT_TRUE(top.IsSucceed());
    // The plain top list sends no uuid. The request around a player goes to the same action but
    // adds the uuid before the key and sends "1" as its type.
    EXPECT_EQ(FieldNames(LastCall("ranking/get")), (Strings{"type", "range", "api_key"}));
    ASSERT_TRUE(top.receiveData()->data.has_value());
    const auto& ranks = top.receiveData()->data->ranks;
    // The ranks are groups, each with its own list of players. After one game the winner stands
    // above the starting rate of 1500 and the loser below it, so there are two groups of one. Only
    // the direction of the change is checked, not the amount.
    ASSERT_EQ(ranks.size(), 2u);
    EXPECT_EQ(ranks[0].rank, 1);
    EXPECT_GT(ranks[0].rate, 1500.0f);
    ASSERT_EQ(ranks[0].infos.size(), 1u);
    EXPECT_EQ(ranks[0].infos[0].uuid, black.uuid);
    EXPECT_LT(ranks[1].rate, 1500.0f);

    const auto around = Call([&] { return Api().GetAroundRank(white.uuid, 5, std::nullopt, {}); });
    ASSERT_TRUE(around.IsSucceed());
    call = LastCall("ranking/get");
    EXPECT_EQ(FieldNames(call), (Strings{"type", "range", "uuid", "api_key"}));
    EXPECT_EQ(FieldValue(call, "type"), "1");
    // A range of 5 is wider than the table, so both existing ranks come back and nothing is filled
    // in.
    EXPECT_EQ(around.receiveData()->data->ranks.size(), 2u);
}

// Acting for someone else gives 401, while impossible numbers and an unknown player give a failed
// record.
TEST_F(RestClientTest, GameDataRefusals)
{
    const TestAccount me = CreateAccount("me");
    const TestAccount other = CreateAccount("other");
    StoreAccount(me);

    // The stored token belongs to a third account, and a result is accepted from one of its two
    // players.
    const auto outsider = Call([&] { return Api().SaveResult(other.uuid, "BotUuid", "f5", 1, std::nullopt, {}); });
    EXPECT_EQ(outsider.responseCode(), 401);  // the token does not act for either side
    EXPECT_FALSE(outsider.receiveData().has_value());

    const auto othersCount = Call([&] { return Api().CountRecords(other.uuid, std::nullopt, {}); });
    EXPECT_EQ(othersCount.responseCode(), 401);

    const auto badLimit = Call([&] { return Api().GetRecords(-1, 0, std::nullopt, std::nullopt, {}); });
    EXPECT_FALSE(badLimit.IsSucceed());
    EXPECT_EQ(badLimit.receiveData()->status, "failed");

    const auto unknown = Call([&] { return Api().GetAroundRank("nobody", 5, std::nullopt, {}); });
    EXPECT_FALSE(unknown.IsSucceed());
    EXPECT_EQ(unknown.receiveData()->status, "failed");

    const auto badRange = Call([&] { return Api().GetTop(-1, std::nullopt, {}); });
    EXPECT_FALSE(badRange.IsSucceed());
    EXPECT_EQ(badRange.receiveData()->status, "failed");
    // The outsider's result would have been the only game, so an empty list shows that it was
    // refused before being stored.
    EXPECT_TRUE(Server().Hook("state")["games"].empty());
}

}  // namespace
}  // namespace nettest
