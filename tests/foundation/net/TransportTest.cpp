/*
 * Sends requests to the local server through the bare sender, a single api class and the whole
 * client, and checks what goes out and what comes back when something fails. An error status is
 * passed on as it is, while no answer at all gives code 0; neither brings a record. Faults are
 * injected for a named action before the call that should meet them. Among the failures tested
 * here, a 200 with an unreadable body is the one that leaves a warning.
 */
#include "RestClientTest.hpp"

#include "foundation/net/RequestSender.hpp"
#include "foundation/net/UserApi.hpp"
#include "platform/task/CancellationToken.hpp"

namespace nettest {
namespace {

using Network::Api::Form;
using Network::Api::OstrelApi;
using Network::Api::RequestSender;
using Network::Api::SendResult;
using Network::Api::UserApi;
using platform::LogLevel;
using Clock = std::chrono::steady_clock;
using Strings = std::vector<std::string>;

class TransportTest : public RestClientTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since CreateAccount needs its client. Storing the
        // account then gives the phone the token used by requests that are given none.
        RestClientTest::SetUp();
        account = CreateAccount("wire");
        StoreAccount(account);
    }
    // Takes the key as a parameter, so a test can send a wrong one without touching the phone's
    // settings.
    std::shared_ptr<RequestSender> Sender(const std::string& key = ApiKey)
    {
        return std::make_shared<RequestSender>(Server().RestBaseUrl(), "api_key", key);
    }

    TestAccount account;
};

TEST_F(TransportTest, HeaderAndKeyRules)
{
    const auto sender = Sender();
    // No fields of its own: the api key alone. An empty but given token is used as is.
    const SendResult bare =
        Call([&] { return sender->Send("users/have_need_param", Form{}, true, 20, std::string(), {}); });
    // The stored token does not step in for the empty one, hence the 401. The code is kept, but a
    // refused request gives no text.
    EXPECT_EQ(bare.responseCode, 401);
    EXPECT_FALSE(bare.text.has_value());
    auto call = LastCall("users/have_need_param");
    EXPECT_EQ(FieldNames(call), Strings{"api_key"});
    EXPECT_EQ(call["authorization"], "empty");

    // No header at all when none is asked for, whatever token is given.
    Form form;
    form.emplace_back("uuid", account.uuid);
    // The same form gets 200 below once the header is asked for, so this 401 comes from the
    // missing header.
    const SendResult noHeader = Call([&] { return sender->Send("users/login", form, false, 20, account.token, {}); });
    EXPECT_EQ(noHeader.responseCode, 401);
    EXPECT_EQ(LastCall("users/login")["authorization"], "absent");

    // With nullopt, unlike an empty string, the stored token is sent; token_owner shows that the
    // server matched it to this account.
    const SendResult withStored = Call([&] { return sender->Send("users/login", form, true, 20, std::nullopt, {}); });
    EXPECT_EQ(withStored.responseCode, 200);
    ASSERT_TRUE(withStored.text.has_value());
    EXPECT_EQ(LastCall("users/login")["token_owner"], account.uuid);

    // A wrong key is refused before anything else.
    const auto badKey = Sender("WrongApiKey0123456789abcdefghijk");
    // Form and stored token are those of the request that got 200, so the key alone makes the
    // difference.
    const SendResult refused = Call([&] { return badKey->Send("users/login", form, true, 20, std::nullopt, {}); });
    EXPECT_EQ(refused.responseCode, 403);
    EXPECT_FALSE(refused.text.has_value());
    EXPECT_EQ(phone.log().count(LogLevel::Warning), 0u);  // failures here are silent
}

TEST_F(TransportTest, HttpErrorGivesItsStatusWithoutRecordOrLogLine)
{
    Server().Inject("users/status", "500");
    const auto reply = Call([&] { return Api().GetUserData(account.uuid, std::nullopt, {}); });
    EXPECT_EQ(reply.responseCode(), 500);
    EXPECT_FALSE(reply.receiveData().has_value());
    EXPECT_FALSE(reply.IsSucceed());
    EXPECT_EQ(phone.log().count(LogLevel::Warning), 0u);
}

TEST_F(TransportTest, BodyThatIsNotJsonCountsAsNoRecordWithAWarning)
{
    Server().Inject("users/status", "non_json");
    const auto reply = Call([&] { return Api().GetUserData(account.uuid, std::nullopt, {}); });
    EXPECT_EQ(reply.responseCode(), 200);
    EXPECT_FALSE(reply.receiveData().has_value());
    EXPECT_FALSE(reply.IsSucceed());
    // The warning has to name the action, so that the log tells which request was unreadable.
    // ASSERT guards the access to warnings[0].
    const auto warnings = phone.log().lines(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("users/status"), std::string::npos);
}

TEST_F(TransportTest, TimeOutGivesNoAnswer)
{
    // The answer is held back for longer than this UserApi is told to wait. Finishing in under
    // 1900 ms, before the delay of 2000 is over, shows that the client gave up by itself.
    Server().Inject("users/status", "delay", 1, 2000);
    UserApi shortWait(Sender(), 1);
    const auto started = Clock::now();
    const auto reply = Call([&] { return shortWait.GetUserData(account.uuid, std::nullopt, {}); });
    EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(1900));
    // 0 is no HTTP status, so it cannot be confused with a code sent by a server.
    EXPECT_EQ(reply.responseCode(), 0);
    EXPECT_FALSE(reply.receiveData().has_value());
}

TEST_F(TransportTest, ServerDownGivesNoAnswerAndAFailedLogin)
{
    LocalServer gone;
    gone.Stop();
    // The stopped server's address is passed in directly, which leaves the phone's settings on the
    // shared one.
    const auto api = phone.run([&] { return std::make_shared<OstrelApi>(gone.RestBaseUrl(), ApiKey); });
    const auto reply = Call([&] { return api->GetTop(10, std::nullopt, {}); });
    EXPECT_EQ(reply.responseCode(), 0);
    EXPECT_FALSE(reply.receiveData().has_value());
    // The login turns the lack of an answer into ok == false; nothing is raised.
    const auto login = Call([&] { return api->LogIn(account.uuid, std::nullopt, account.pass, 2, {}); });
    EXPECT_FALSE(login.ok);
    EXPECT_EQ(phone.log().count(LogLevel::Warning), 0u);
}

TEST_F(TransportTest, CancellationEndsTheWaitSilently)
{
    Server().Inject("ranking/get", "delay", 1, 3000);
    platform::CancellationSource source;
    auto task = phone.run([&] { return Api().GetTop(10, std::nullopt, source.token()); });
    // Ten rounds with 5 ms of sleep give the request at least 50 ms to get under way. It must
    // still be unfinished afterwards, or the cancellation would have nothing to end.
    for (int i = 0; i < 10; ++i) {
        phone.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(task.isCompleted());
    const auto cancelled = Clock::now();
    source.cancel();
    // A cancelled call ends as an ordinary reply with code 0, so Await can take its result; the S3
    // read differs, as its task ends cancelled. One second is far below the injected delay, so the
    // answer cannot have ended the wait.
    const auto reply = Await(task);
    EXPECT_LT(Clock::now() - cancelled, std::chrono::seconds(1));
    EXPECT_EQ(reply.responseCode(), 0);
    EXPECT_FALSE(reply.receiveData().has_value());

    // A token cancelled beforehand sends nothing; the login gives up the same way.
    const auto before = CallCount("users/login");
    const auto login = Call([&] {
        return Api().LogIn(account.uuid, std::nullopt, account.pass, 2, platform::CancellationToken::canceled());
    });
    EXPECT_FALSE(login.ok);
    // The failed login alone would not tell whether a request went out; the unchanged count on the
    // server does.
    EXPECT_EQ(CallCount("users/login"), before);
    EXPECT_EQ(phone.log().count(LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace nettest
