/*
 * Feeds reply texts straight to the decoder, without a server, and checks what the records make of
 * them. DecodeReply gives an optional record whose data part may be absent as well. Profile
 * numbers stay unparsed until GetProfile is called, so a bad number surfaces there and not while
 * decoding. The other tests cover the success rule, the ranking list and the code sent for a
 * winner.
 */
#include <gtest/gtest.h>

#include "foundation/ArgumentErrors.hpp"
#include "foundation/FormatError.hpp"
#include "foundation/net/ApiRequest.hpp"
#include "foundation/net/GetUserReceiveData.hpp"
#include "foundation/net/RankingReceiveData.hpp"
#include "foundation/net/SendDataConvert.hpp"
#include "platform/runtime/AppHarness.hpp"

namespace {

using namespace Network::Api;

// Wraps the given data in a successful reply, so a case spells out the user part alone. If nothing
// decodes, the expectation fails and an empty UserData comes back, which spares the caller from
// reading an empty optional.
GetUserReceiveData::UserData DecodeUser(const std::string& data)
{
    const auto reply =
        DecodeReply<GetUserReceiveData>(R"({"status":"success","data":)" + data + "}", "users/status", 200);
    EXPECT_TRUE(reply && reply->data);
    return reply && reply->data ? *reply->data : GetUserReceiveData::UserData{};
}

TEST(ReplyRecordsTest, SuccessRuleNeedsStatus200AndASuccessWord)
{
    EXPECT_TRUE(Result::IsSuccess(std::string("success")));
    EXPECT_TRUE(Result::IsSuccess(std::string("SUCCESS")));
    // Neither mixed case nor surrounding spaces are forgiven: "Success" and "success " both fail.
    for (const char* other : {"Success", " success", "success ", "failed", ""})
        EXPECT_FALSE(Result::IsSuccess(std::string(other))) << other;
    EXPECT_FALSE(Result::IsSuccess(std::nullopt));

    ReceiveStatus ok;
    ok.status = "SUCCESS";
    EXPECT_TRUE(NetworkResponse<ReceiveStatus>(200, ok).IsSucceed());
    EXPECT_FALSE(NetworkResponse<ReceiveStatus>(201, ok).IsSucceed());
    EXPECT_FALSE(NetworkResponse<ReceiveStatus>(200, std::nullopt).IsSucceed());
    // The status is left unset here, so code 200 without a status word is not a success.
    ReceiveStatus missing;
    EXPECT_FALSE(NetworkResponse<ReceiveStatus>(200, missing).IsSucceed());
}

TEST(ReplyRecordsTest, EmptyOrUndecodableTextGivesNoRecord)
{
    platform::AppHarness phone;
    phone.run([] {
        EXPECT_FALSE(DecodeReply<ReceiveStatus>(std::nullopt, "a", 200).has_value());
        EXPECT_FALSE(DecodeReply<ReceiveStatus>(std::string(), "a", 200).has_value());
        // Absent or empty text counts as no reply and logs nothing. Each of the four texts below
        // adds one warning, 0 + 4 = 4; "[1,2]" and "\"success\"" are valid JSON but not objects,
        // and are turned down like broken text.
        EXPECT_EQ(platform::AppContext::current().log().count(platform::LogLevel::Warning), 0u);
        for (const char* text : {"<html>portal</html>", "[1,2]", "\"success\"", "{\"status\":"})
            EXPECT_FALSE(DecodeReply<ReceiveStatus>(std::string(text), "users/login", 200).has_value()) << text;
        EXPECT_EQ(platform::AppContext::current().log().count(platform::LogLevel::Warning), 4u);
    });
}

TEST(ReplyRecordsTest, ProfileComesFromProfileWithAWinElseFromRate)
{
    // Both sections are present with different numbers, so a win of 12 and not 0 shows that
    // profile is preferred. Neither holds an avatar id, which reads as -1.
    const auto full = DecodeUser(
        R"({"uuid":"u1","name":"n","profile":{"win":"12","lose":"9","even":"1","rate":"1523.5"},"rate":{"win":"0","lose":"0","even":"0","rate":"1"}})");
    const auto profile = full.GetProfile();
    EXPECT_EQ(profile.Win(), 12);
    EXPECT_EQ(profile.Lose(), 9);
    EXPECT_EQ(profile.Even(), 1);
    EXPECT_EQ(profile.Rate(), 1523.5f);
    EXPECT_EQ(profile.AvatarId(), -1);

    // This profile has a lose but no win, so the numbers come from rate: win 2, rate 1490.
    const auto fromRate =
        DecodeUser(R"({"name":"n","profile":{"lose":"3"},"rate":{"win":"2","lose":"1","even":"0","rate":"1490"}})");
    EXPECT_EQ(fromRate.GetProfile().Win(), 2);
    EXPECT_EQ(fromRate.GetProfile().Rate(), 1490.0f);
    // The uuid passed in is a fallback. It is used for the user without one, does not replace
    // "u1", and with neither present the result is an empty string.
    EXPECT_EQ(fromRate.ConvertToUserData(std::string("BotUuid")).Uuid(), "BotUuid");
    EXPECT_EQ(full.ConvertToUserData(std::string("BotUuid")).Uuid(), "u1");
    EXPECT_EQ(fromRate.ConvertToUserData(std::nullopt).Uuid(), "");
}

TEST(ReplyRecordsTest, ProfileNumbersThatDoNotParseRaiseFormatErrors)
{
    // In order: text that is no number, a missing win, "nan", a rate beyond the range of float, a
    // win beyond 32 bits, and a win given as a JSON number instead of a string.
    for (const char* rate :
         {R"({"win":"x","lose":"0","even":"0","rate":"1"})", R"({"lose":"0","even":"0","rate":"1"})",
          R"({"win":"1","lose":"0","even":"0","rate":"nan"})", R"({"win":"1","lose":"0","even":"0","rate":"1e99"})",
          R"({"win":"99999999999","lose":"0","even":"0","rate":"1"})",
          R"({"win":1,"lose":"0","even":"0","rate":"1"})"}) {
        // Decoding stays outside EXPECT_THROW because it has to succeed even with these values;
        // the error belongs to GetProfile.
        const auto user = DecodeUser(std::string(R"({"name":"n","rate":)") + rate + "}");
        EXPECT_THROW(user.GetProfile(), FormatError) << rate;
    }
    EXPECT_THROW(DecodeUser(R"({"name":"n"})").GetProfile(), FormatError);
    // Spaces around a number and a leading sign are accepted, so " 3 " gives 3 and "+1" and "-0"
    // do not raise.
    EXPECT_EQ(DecodeUser(R"({"rate":{"win":" 3 ","lose":"+1","even":"-0","rate":" 1500.25"}})").GetProfile().Win(), 3);
}

TEST(ReplyRecordsTest, RankingKeepsItsOrderAndMissingPartsStayEmpty)
{
    // The ranks jump from 1 to 3, so the second entry's 3 must come from the text and not from its
    // position. That entry has no infos, which gives an empty list.
    const auto ranking = DecodeReply<RankingReceiveData>(
        R"({"status":"success","data":{"ranks":[{"rank":1,"rate":1530.5,"infos":[{"uuid":"a","name":"A"},{"uuid":"b","name":"B"}],"count":2},{"rank":3,"rate":1400}]}})",
        "ranking/get", 200);
    ASSERT_TRUE(ranking && ranking->data);
    ASSERT_EQ(ranking->data->ranks.size(), 2u);
    EXPECT_EQ(ranking->data->ranks[0].infos[1].name, "B");
    EXPECT_EQ(ranking->data->ranks[0].rate, 1530.5f);
    EXPECT_EQ(ranking->data->ranks[1].rank, 3);
    EXPECT_TRUE(ranking->data->ranks[1].infos.empty());

    // A refusal still decodes to a record; its data alone is absent, so callers have to check both
    // levels.
    const auto refused = DecodeReply<RankingReceiveData>(R"({"status":"failed"})", "ranking/get", 200);
    ASSERT_TRUE(refused.has_value());
    EXPECT_FALSE(refused->data.has_value());
}

TEST(ReplyRecordsTest, ResultCodeOfAWinner)
{
    EXPECT_EQ(SendDataConvert::GetResultFormatInApi(GridState::None), 3);
    EXPECT_EQ(SendDataConvert::GetResultFormatInApi(GridState::White), 2);
    EXPECT_EQ(SendDataConvert::GetResultFormatInApi(GridState::Black), 1);
    EXPECT_EQ(SendDataConvert::GetResultFormatInApi(GridState::Undefined), -1);
    // A try block is used because the error's parameter name is checked too, which EXPECT_THROW
    // cannot do. Returning normally reaches ADD_FAILURE.
    try {
        SendDataConvert::GetResultFormatInApi(static_cast<GridState>(5));
        ADD_FAILURE() << "an unknown colour was converted";
    } catch (const ArgumentOutOfRangeError& error) {
        EXPECT_EQ(error.ParamName(), "winnerColor");
    }
}

}  // namespace
