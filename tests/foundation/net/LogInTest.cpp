/*
 * Checks the login's loop of trying, recovering the token and trying again. Only a 401 leads to a
 * recovery; any other refusal ends the login at once. Each test provokes an answer, by a server
 * hook or a wrong argument, and then counts the login and recovery requests and the analytics
 * reports. The counts are the point, since the returned result looks the same for every kind of
 * failure.
 */
#include "RestClientTest.hpp"

#include "platform/services/PhoneServices.hpp"

namespace nettest {
namespace {

using Network::Api::LogInResult;
using Strings = std::vector<std::string>;

// The account is created and stored before each test, after the base class has set itself up. A
// login without an explicit token therefore uses this account's stored one.
class LogInTest : public RestClientTest {
protected:
    void SetUp() override
    {
        RestClientTest::SetUp();
        account = CreateAccount("login");
        StoreAccount(account);
    }

    // The password goes along for the recovery step; the login request itself sends just the uuid
    // and the key.
    LogInResult LogIn(int maxTryCount = 2)
    {
        return Call([&] { return Api().LogIn(account.uuid, std::nullopt, account.pass, maxTryCount, {}); });
    }
    std::vector<platform::AnalyticsEvent> Reports()
    {
        return platform::PhoneServices::of(phone.context()).analyticsStandIn().events("unauthorized_error");
    }

    TestAccount account;
};

TEST_F(LogInTest, AcceptedLoginReturnsTheServersTokenWithoutRecovery)
{
    const LogInResult result = LogIn();
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.token, account.token);
    const auto call = LastCall("users/login");
    EXPECT_EQ(FieldNames(call), (Strings{"uuid", "api_key"}));
    EXPECT_EQ(call["token_owner"], account.uuid);
    EXPECT_EQ(CallCount("users/recovery_token"), 0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(LogInTest, RefusalsOtherThanUnauthorizedEndAtOnce)
{
    for (const char* fault : {"failed", "500", "non_json"}) {
        // The fault is armed for one request by default, so each round uses up its own. Three
        // rounds with one login each give the total of 3 below, and a hidden retry would raise it.
        Server().Inject("users/login", fault);
        const LogInResult result = LogIn();
        EXPECT_FALSE(result.ok) << fault;
        EXPECT_FALSE(result.token.has_value()) << fault;
    }
    EXPECT_EQ(CallCount("users/login"), 3);
    EXPECT_EQ(CallCount("users/recovery_token"), 0);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(LogInTest, UnauthorizedLoginRecoversTheTokenAndLogsInAgain)
{
    // The stored token itself is made invalid instead of arming a fault, so the second login can
    // succeed only with the recovered one.
    Server().Hook("invalidate_token", {{"uuid", account.uuid}});
    const LogInResult result = LogIn();
    ASSERT_TRUE(result.ok);
    ASSERT_TRUE(result.token.has_value());
    EXPECT_NE(*result.token, account.token);
    AddSecret(*result.token);

    const auto calls = Server().Calls();
    // The calls for registering and for confirming a password are left out, so that what remains
    // is the sequence made by the login.
    Strings order;
    for (const auto& call : calls)
        if (call["action"] != "users/register" && call["action"] != "users/correct_password")
            order.push_back(call["action"]);
    EXPECT_EQ(order, (Strings{"users/login", "users/recovery_token", "users/login"}));
    const auto recovery = LastCall("users/recovery_token");
    EXPECT_EQ(recovery["authorization"], "absent");
    EXPECT_EQ(FieldNames(recovery), (Strings{"uuid", "pass", "api_key"}));
    // The second login must have carried the new token, because the server can again match it to
    // the account.
    EXPECT_EQ(LastCall("users/login")["token_owner"], account.uuid);

    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_EQ(reports[0].parameters.size(), 1u);
    EXPECT_EQ(reports[0].parameters[0].name, "Uuid");
    EXPECT_EQ(std::get<std::string>(reports[0].parameters[0].value), account.uuid);
    EXPECT_TRUE(phone.log().contains("unauthorized_error"));
}

TEST_F(LogInTest, TwoUnauthorizedAnswersGiveTwoRecoveriesAndAFailure)
{
    // Both of the two allowed tries meet a 401. A recovery follows the last one too, although no
    // try is left to use its token, which gives two logins, two recoveries and two reports.
    Server().Inject("users/login", "401", 2);
    const LogInResult result = LogIn();
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.token.has_value());
    EXPECT_EQ(CallCount("users/login"), 2);
    EXPECT_EQ(CallCount("users/recovery_token"), 2);
    EXPECT_EQ(Reports().size(), 2u);
}

TEST_F(LogInTest, FailedRecoveryOrNoTriesEndWithoutALogin)
{
    Server().Hook("invalidate_token", {{"uuid", account.uuid}});
    // The refused recovery ends the loop although a second try was allowed, so there is one
    // request of each kind.
    const LogInResult wrongPass = Call([&] { return Api().LogIn(account.uuid, std::nullopt, "not-the-pass", 2, {}); });
    EXPECT_FALSE(wrongPass.ok);
    EXPECT_EQ(CallCount("users/login"), 1);
    EXPECT_EQ(CallCount("users/recovery_token"), 1);
    EXPECT_EQ(Reports().size(), 1u);

    // With no tries allowed nothing is sent: the login count is still the 1 from the attempt
    // above.
    const LogInResult none = LogIn(0);
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(CallCount("users/login"), 1);
}

}  // namespace
}  // namespace nettest
