/*
 * Checks the test hooks that steer the server from outside: injected faults and delays, token
 * invalidation, the call log, reset and the maintenance file. A test usually registers a player,
 * sets something up with a /test/ request and then watches how the ordinary actions answer. The
 * last two parts check when hooks are absent or refused: with testHooks off their paths answer
 * 404, and with it on the server will not start on a non-loopback address.
 */
#include "ServerTestSupport.hpp"

#include <chrono>

namespace servertest {
namespace {

using TestHooks = ServerTest;

TEST_F(TestHooks, InjectedFaultsHitOneActionForTheirCountThenStop)
{
    const Player player = Register("bob");
    const Fields login = {{"uuid", player.uuid}};
    // json tells whether the body parses to an object: the faults 401, 500 and failed still answer
    // with one, non_json does not, though its HTTP status is 200.
    const struct {
        const char* fault;
        int status;
        bool json;
    } cases[] = {{"401", 401, true}, {"500", 500, true}, {"failed", 200, true}, {"non_json", 200, false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(
            Client().Post("/test/inject", {{"action", "users/login"}, {"fault", c.fault}, {"times", "2"}}).Succeeded());
        for (int i = 0; i < 2; ++i) {
            const Reply reply = Client().Post("/v1/users/login", login, player.token);
            EXPECT_EQ(reply.status, c.status) << c.fault;
            EXPECT_EQ(reply.json.is_object(), c.json) << c.fault;
            EXPECT_FALSE(reply.Succeeded()) << c.fault;
        }
        // Other actions are untouched, and the fault is used up.
        EXPECT_TRUE(Client().Post("/v1/record/count", {{"uuid", player.uuid}}, player.token).Succeeded());
        EXPECT_TRUE(Client().Post("/v1/users/login", login, player.token).Succeeded()) << c.fault;
    }
}

TEST_F(TestHooks, AFaultedRequestStoresNothing)
{
    const Player player = Register("bob");
    ASSERT_TRUE(Client().Post("/test/inject", {{"action", "result/save"}, {"fault", "failed"}}).Succeeded());
    // No times field is sent with the fault, and this one request meets it. The form is otherwise
    // acceptable, so the empty game list comes from the fault.
    const Reply reply =
        Client().Post("/v1/result/save",
                      {{"black", player.uuid}, {"white", "BotUuid"}, {"record", "f5"}, {"result", "1"}}, player.token);
    EXPECT_TRUE(reply.Failed());
    EXPECT_EQ(GameCount(), 0u);
}

TEST_F(TestHooks, ADelayedRequestIsAnsweredLate)
{
    const Player player = Register("bob");
    ASSERT_TRUE(Client()
                    .Post("/test/inject", {{"action", "users/status"}, {"fault", "delay"}, {"delay_ms", "300"}})
                    .Succeeded());
    const auto start = std::chrono::steady_clock::now();
    const Reply reply = Client().Post("/v1/users/status", {{"uuid", player.uuid}}, player.token);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_TRUE(reply.Succeeded());
}

TEST_F(TestHooks, StoppingCutsAPendingDelayShort)
{
    const Player player = Register("bob");
    ASSERT_TRUE(Client().Post("/test/inject", {{"action", "users/status"}, {"fault", "delay"}}).Succeeded());
    // The thread copies the port and strings and uses its own client, because StopServer destroys
    // _client and _server while the request is pending.
    std::thread caller([port = _server->Port(), uuid = player.uuid, token = player.token] {
        TestClient client(port);
        client.Post("/v1/users/status", {{"uuid", uuid}}, token);
    });
    // Gives the request time to reach the server and enter the delay before the stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto start = std::chrono::steady_clock::now();
    StopServer();
    caller.join();
    // The join lies inside the measured span, so both the stop and the waiting caller must finish
    // within 5 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(TestHooks, InjectRefusesUnknownFaultsAndActions)
{
    EXPECT_TRUE(Client().Post("/test/inject", {{"action", "users/login"}, {"fault", "explode"}}).Failed());
    EXPECT_TRUE(Client().Post("/test/inject", {{"action", "users/nothing"}, {"fault", "500"}}).Failed());
    EXPECT_TRUE(Client().Post("/test/inject", {{"action", "users/login"}, {"fault", "500"}, {"times", "0"}}).Failed());
}

TEST_F(TestHooks, InvalidatedTokenGets401UntilRecovered)
{
    const Player player = Register("bob");
    ASSERT_TRUE(Client().Post("/test/invalidate_token", {{"uuid", player.uuid}}).Succeeded());
    EXPECT_EQ(Client().Post("/v1/users/login", {{"uuid", player.uuid}}, player.token).status, 401);
    const Reply recovered = Client().Post("/v1/users/recovery_token", {{"uuid", player.uuid}, {"pass", player.pass}});
    ASSERT_TRUE(recovered.Succeeded());
    EXPECT_TRUE(Client().Post("/v1/users/login", {{"uuid", player.uuid}}, recovered.json["token"]).Succeeded());
}

TEST_F(TestHooks, TheCallLogKeepsFieldOrderButNoSecrets)
{
    const Player player = Register("bob");
    Client().Post("/v1/users/recovery_token", {{"uuid", player.uuid}, {"pass", player.pass}});
    Client().Post("/v1/ranking/get", {{"type", "1"}, {"range", "5"}, {"uuid", player.uuid}}, player.token);
    const auto calls = State()["calls"];
    // The register, recovery and ranking calls are logged; the /test/state request that reads the
    // log is not.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0]["action"], "users/register");
    // Register passes an empty token, which sends a header with no token in it; the recovery
    // passes none, so no header is sent.
    EXPECT_EQ(calls[0]["authorization"], "empty");
    EXPECT_EQ(calls[1]["authorization"], "absent");
    using Json = nlohmann::json;
    // Fields are logged as name and value pairs in an array, because an nlohmann::json object
    // would sort the names. api_key is last since Post appends it.
    EXPECT_EQ(calls[1]["fields"],
              Json::array({Json::array({"uuid", player.uuid}), Json::array({"pass", "<redacted>"}),
                           Json::array({"api_key", "<redacted>"})}));
    EXPECT_EQ(calls[2]["fields"][2], Json::array({"uuid", player.uuid}));
    EXPECT_EQ(calls[2]["token_owner"], nullptr);  // the recovery replaced that token
    EXPECT_EQ(calls[2]["http_status"], 401);
    const std::string dump = State().dump();
    EXPECT_EQ(dump.find(player.pass), std::string::npos);
    EXPECT_EQ(dump.find(player.token), std::string::npos);
    EXPECT_EQ(dump.find(ApiKey), std::string::npos);
}

TEST_F(TestHooks, ResetDropsEverythingButTheBot)
{
    const Player player = Register("bob");
    SaveResult(player, player.uuid, "BotUuid", 1);
    ASSERT_TRUE(Client().Post("/test/reset", {}).Succeeded());
    const auto state = State();
    ASSERT_EQ(state["accounts"].size(), 1u);
    EXPECT_EQ(state["accounts"][0]["uuid"], "BotUuid");
    EXPECT_TRUE(state["games"].empty());
    // The bot's account exists, so the 401 is due to the token, which went with bob's account.
    EXPECT_EQ(Client().Post("/v1/users/status", {{"uuid", "BotUuid"}}, player.token).status, 401);
}

TEST_F(TestHooks, HooksNeedTheApiKey)
{
    // PostRaw, because Post would add the right key itself.
    const Reply reply = Client().PostRaw("/test/reset", "api_key=wrong", "application/x-www-form-urlencoded");
    EXPECT_EQ(reply.status, 403);
}

TEST_F(TestHooks, MaintenanceFileDefaultsSetAndRemove)
{
    Reply reply = Client().Get("/games/ostrel/MaintenanceState.json");
    ASSERT_EQ(reply.status, 200);
    // Both versions come from appVersion in the fixture's settings; whole-object equality also
    // rules out extra fields.
    EXPECT_EQ(reply.json,
              (nlohmann::json{{"isMaintenance", false},
                              {"title", ""},
                              {"message", ""},
                              {"ios_latest_version", "1.11.0"},
                              {"android_latest_version", "1.11.0"}}));

    ASSERT_TRUE(Client()
                    .Post("/test/maintenance",
                          {{"isMaintenance", "true"},
                           {"title", "\xE3\x81\x8A\xE7\x9F\xA5\xE3\x82\x89\xE3\x81\x9B"},
                           {"message", "line1\nline2"},
                           {"android_latest_version", "1.12.0"}})
                    .Succeeded());
    reply = Client().Get("/games/ostrel/MaintenanceState.json");
    EXPECT_EQ(reply.json["isMaintenance"], true);
    EXPECT_EQ(reply.json["title"], "\xE3\x81\x8A\xE7\x9F\xA5\xE3\x82\x89\xE3\x81\x9B");
    EXPECT_EQ(reply.json["message"], "line1\nline2");
    // This field was not sent, so it keeps its earlier value.
    EXPECT_EQ(reply.json["ios_latest_version"], "1.11.0");
    EXPECT_EQ(reply.json["android_latest_version"], "1.12.0");

    // A body field replaces the whole file and is served as it stands, JSON or not.
    ASSERT_TRUE(Client().Post("/test/maintenance", {{"body", "<html>not json</html>"}}).Succeeded());
    EXPECT_EQ(Client().Get("/games/ostrel/MaintenanceState.json").body, "<html>not json</html>");

    ASSERT_TRUE(Client().Post("/test/maintenance", {{"remove", "true"}}).Succeeded());
    EXPECT_EQ(Client().Get("/games/ostrel/MaintenanceState.json").status, 404);
    ASSERT_TRUE(Client().Post("/test/reset", {}).Succeeded());
    EXPECT_EQ(Client().Get("/games/ostrel/MaintenanceState.json").status, 200);
}

// Replaces the base SetUp without calling it, so the server is started just once, with hooks off.
// TearDown is inherited. State, Account and GameCount rely on a hook and cannot be used in these
// tests.
class WithoutTestHooks : public ServerTest {
protected:
    void SetUp() override
    {
        server::ServerSettings settings = Settings();
        settings.testHooks = false;
        StartServer(settings);
    }
};

TEST_F(WithoutTestHooks, HooksDoNotExist)
{
    for (const char* hook : {"/test/reset", "/test/state", "/test/inject", "/test/maintenance"}) {
        // Post sends the right key, so 404 means that the path is missing and not that access was
        // refused.
        EXPECT_EQ(Client().Post(hook, {}).status, 404) << hook;
    }
    EXPECT_EQ(Client().Get("/games/ostrel/MaintenanceState.json").status, 200);
}

TEST(TestHooksOnNonLoopback, AreRefused)
{
    testsupport::TempFolder dir{"server-test"};
    server::ServerSettings settings;
    settings.host = "0.0.0.0";
    settings.port = 0;
    settings.dataDir = dir.path();
    settings.apiKey = ApiKey;
    settings.testHooks = true;
    server::OstrelServer ostrelServer(settings);
    std::string error;
    EXPECT_FALSE(ostrelServer.Start(error));
    EXPECT_NE(error.find("loopback"), std::string::npos);
}

}  // namespace
}  // namespace servertest
