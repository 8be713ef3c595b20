// Both opponents' profiles fetched from the real local server (and, for
// replies it never sends, from a loopback stand-in): what a failed or
// unreadable reply gives.
#include "RestClientTest.hpp"
#include "foundation/SceneNames.hpp"

#include "foundation/RandomGenerator.hpp"
#include "foundation/SharedUi.hpp"
#include "foundation/net/OstrelApi.hpp"
#include "game/matching/process/BotMatchProcess.hpp"
#include "game/matching/process/OtherMatchProcess.hpp"
#include "game/scene/GameMainScene.hpp"
#include "game/settings/GameSettings.hpp"
#include "platform/room/LocalRoomNetwork.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/runtime/SceneManager.hpp"
#include "platform/ui/UiDriver.hpp"
#include "tests/platform/http/LoopbackServer.hpp"

#include "ScriptedRandom.hpp"

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

using Matching::AppearOtherResult;
using Matching::BotMatchProcess;
using Matching::IMatchProcess;
using Matching::OtherMatchProcess;
using Matching::BotDepth::BotPercentSettings;
using Network::Api::IUserApiAccess;
using Network::Api::OstrelApi;

// A loopback port where normally nothing listens, so the connection itself fails and no reply
// arrives.
constexpr const char* DeadServer = "http://127.0.0.1:1/v1/";

// Both kinds of opponent go through the same interface here, so most helpers take an IMatchProcess
// and the failure cases can run once for each kind.
class MatchProcessFetchTest : public nettest::RestClientTest {
protected:
    // The base class goes first because the account and the API need its server. Storing the
    // account on the phone makes later calls go out as this user.
    void SetUp() override
    {
        RestClientTest::SetUp();
        me = CreateAccount("me");
        StoreAccount(me);
        api = ApiAt(Server().RestBaseUrl());
    }

    // Takes the address as a parameter so that a test can aim a process at the real server, a dead
    // port or its own loopback server.
    std::shared_ptr<IUserApiAccess> ApiAt(const std::string& url)
    {
        return phone.run([&] { return std::make_shared<OstrelApi>(url, nettest::ApiKey); });
    }
    // Stands up a room player by hand, without connecting the room. The player's name carries the
    // uuid that the process looks up, and AvaId is the avatar the result has to report, 7.
    std::unique_ptr<OtherMatchProcess> OtherProcess(const std::string& uuid, std::shared_ptr<IUserApiAccess> with)
    {
        auto player = std::make_shared<platform::room::RoomPlayer>();
        player->actor = 2;
        player->name = uuid;
        player->properties = {{"AvaId", std::int32_t{7}}, {"LoadEnd", false}};
        return std::make_unique<OtherMatchProcess>(room, player, std::move(with), 2, 1500.0f);
    }
    // The generator may be left null: the tests that do so look at the fetch and not at the avatar
    // drawn.
    std::unique_ptr<BotMatchProcess> BotProcess(std::shared_ptr<IUserApiAccess> with, RandomGenerator* random = nullptr)
    {
        return std::make_unique<BotMatchProcess>(std::move(with), BotPercentSettings(), 1500.0f, random);
    }
    // Runs the fetch to its end with a token that is never cancelled.
    AppearOtherResult Appear(IMatchProcess& process)
    {
        return Call([&] { return process.AppearOther({}); });
    }
    // The fetched rating is not in the bot's visible profile, so it is read from the game record.
    // Call it after Appear, which does the fetch, and note that it replaces the phone's current
    // GameSettings.
    float OtherBeforeRate(IMatchProcess& process)
    {
        return phone.run([&] {
            process.MakeGameSettings("name");
            return Settings::GameSettings::Instance()->OtherBeforeRate();
        });
    }
    // Asks the server object directly, past the API under test. An unknown uuid is reported as a
    // failure and gives -1, which no test expects.
    float ServerRate(const std::string& uuid)
    {
        for (const auto& account : Server().Accounts())
            if (account["uuid"] == uuid) return account["rate"].get<float>();
        ADD_FAILURE() << "no account " << uuid;
        return -1.0f;
    }
    // me beats the other account once, so both ratings leave 1500.
    void MeBeats(const std::string& otherUuid)
    {
        // New accounts start at 1500, which is also the rating of an empty profile. Until a result
        // has moved it, a test could not tell a fetched rating from the default.
        const auto saved = Call([&] { return Api().SaveResult(me.uuid, otherUuid, "f5d6c3d3", 1, std::nullopt, {}); });
        ASSERT_TRUE(saved.IsSucceed());
        ASSERT_NE(ServerRate(otherUuid), 1500.0f);
    }
    // A failed fetch still carries a complete opponent: empty names and a default profile, not a
    // null one.
    static void ExpectEmpty(const AppearOtherResult& result)
    {
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.other.Uuid(), "");
        EXPECT_EQ(result.other.Name(), "");
        // An assertion, because the lines below dereference the profile.
        ASSERT_TRUE(result.other.UserProfile());
        EXPECT_EQ(result.other.UserProfile()->Win(), 0);
        EXPECT_EQ(result.other.UserProfile()->Rate(), 1500.0f);
        EXPECT_EQ(result.other.UserProfile()->AvatarId(), -1);
    }

    // Declared before the room client, whose transport is made from it.
    platform::room::LocalRoomNetwork network;
    platform::room::RoomClient room{network.transport(network.addPhone())};
    nettest::TestAccount me;
    std::shared_ptr<IUserApiAccess> api;
};

TEST_F(MatchProcessFetchTest, TheOpponentIsTheServersProfileWithTheAvatarFromTheRoom)
{
    const auto opponent = CreateAccount("Rival");
    MeBeats(opponent.uuid);
    auto process = OtherProcess(opponent.uuid, api);
    const auto result = Appear(*process);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.other.Uuid(), opponent.uuid);
    EXPECT_EQ(result.other.Name(), "Rival");
    EXPECT_EQ(result.other.UserProfile()->Lose(), 1);
    // The avatar is the 7 set on the room player in OtherProcess, while the name and the figures
    // come from the server's reply.
    EXPECT_EQ(result.other.UserProfile()->AvatarId(), 7);
    EXPECT_EQ(result.other.UserProfile()->Rate(), ServerRate(opponent.uuid));
    EXPECT_EQ(OtherBeforeRate(*process), ServerRate(opponent.uuid));
    // Looks at the request the server received, so a right answer to a wrong question would not
    // pass.
    EXPECT_EQ(FieldValue(LastCall("users/status"), "uuid"), opponent.uuid);
}

TEST_F(MatchProcessFetchTest, TheBotIsNamedBotWithARandomAvatarAndTheBotAccountsRating)
{
    std::set<int> avatars;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // A new generator for each seed, so each round's avatar depends on that seed alone.
        RandomGenerator random(seed);
        auto process = BotProcess(api, &random);
        const auto result = Appear(*process);
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(result.other.Uuid(), "BotUuid");
        EXPECT_EQ(result.other.Name(), "Bot");
        EXPECT_EQ(result.other.UserProfile()->Win() + result.other.UserProfile()->Lose(), 0);
        EXPECT_EQ(result.other.UserProfile()->Rate(), 1500.0f) << "the views show a bot's figures as dashes";
        avatars.insert(result.other.UserProfile()->AvatarId());
        // Once is enough: the server's rating for the bot account does not depend on the seed.
        if (seed == 1) {
            EXPECT_EQ(OtherBeforeRate(*process), ServerRate("BotUuid"));  // another rating: the stand-in's test
        }
    }
    // The set is sorted, so its first and last elements bound all the avatars drawn to 0..9. The
    // size check below then rules out a draw stuck on a few values.
    EXPECT_GE(*avatars.begin(), 0);
    EXPECT_LE(*avatars.rbegin(), 9);
    EXPECT_GT(avatars.size(), 3u);
    EXPECT_EQ(FieldValue(LastCall("users/status"), "uuid"), "BotUuid");
}

TEST_F(MatchProcessFetchTest, TheGameSceneIsToldTheOpponentBeforeItStarts)
{
    phone.registerScene("Shared", GenericUIParts::BuildSharedUi);
    phone.registerScene(SceneNames::Matching, [](platform::Scene& scene) { scene.createObject("Manager"); });
    phone.registerScene(SceneNames::GameMain,
                        [](platform::Scene& scene) { GameMain::Scene::BuildGameMainScene(scene); });
    phone.loadScene("Shared");
    phone.loadScene(SceneNames::Matching);
    // The values are used in call order: AppearOther takes the first for the avatar and
    // MakeGameSettings the second for the colour.
    matchingtest::ScriptedRandom random({4, 40});  // avatar 4; the user plays Black, so the bot waits
    auto process = BotProcess(api, &random);
    // The opponent has to be fetched before the load, since the fetch supplies the name the scene
    // is handed.
    ASSERT_TRUE(Appear(*process).ok);
    phone.run([&] {
        // Another name in the record: the HUD must show the one handed over.
        process->MakeGameSettings("Record name");
        process->LoadGameScene({});
    });
    ASSERT_TRUE(phone.stepUntil([&] { return phone.scenes().activeScene().name() == SceneNames::GameMain; }, 300));
    phone.step(2);
    platform::UiDriver ui(phone.context());
    EXPECT_EQ(ui.widget<platform::Text>("Canvas/Hud/OtherState/Name").text(), "Bot");
}

TEST_F(MatchProcessFetchTest, AFailedFetchGivesNoOpponent)
{
    const auto opponent = CreateAccount("Rival");
    // Each row prepares one way to fail. The first three spoil the server's reply, and the last
    // needs no preparation because the address itself is dead.
    const struct {
        const char* name;
        std::function<void()> arrange;
        bool deadServer;
    } failures[] = {
        {"server error", [&] { Server().Inject("users/status", "500"); }, false},
        {"refused", [&] { Server().Inject("users/status", "failed"); }, false},
        {"not json", [&] { Server().Inject("users/status", "non_json"); }, false},
        {"no server", [] {}, true},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        for (const bool bot : {false, true}) {
            // Arranged anew for each process, so the second one meets the fault too and not a
            // server that has recovered.
            failure.arrange();
            const auto with = failure.deadServer ? ApiAt(DeadServer) : api;
            std::unique_ptr<IMatchProcess> process;
            if (bot) process = BotProcess(with);
            else process = OtherProcess(opponent.uuid, with);
            ExpectEmpty(Appear(*process));
        }
    }
    // Here the server is healthy and answers normally. It simply has no such account, and that
    // counts as a failed fetch as well.
    ExpectEmpty(Appear(*OtherProcess("no-such-uuid", api)));
}

TEST_F(MatchProcessFetchTest, AProfileWhoseNumbersDoNotReadCountsAsAFailedFetch)
{
    LoopbackServer stand_in;
    // The handler holds this by reference, so one server can give a different reply in each round.
    // It is set before the request goes out.
    std::string body;
    stand_in.server().Post("/v1/users/status", [&body](const httplib::Request&, httplib::Response& response) {
        // No keep-alive: the stand-in's stop would wait out each idle connection.
        response.set_header("Connection", "close");
        response.set_content(body, "application/json");
    });
    const auto with = ApiAt(stand_in.url("/v1/"));
    // All of these claim success, so the rejection has to come from reading the data: a word for a
    // count, a rating that is not a number, one too large for floating point, then a missing
    // profile and missing data.
    const char* bodies[] = {
        R"({"status":"success","data":{"uuid":"x","name":"X","profile":{"win":"many","lose":"0","even":"0","rate":"1500"}}})",
        R"({"status":"success","data":{"uuid":"x","name":"X","profile":{"win":"1","lose":"0","even":"0","rate":"NaN"}}})",
        R"({"status":"success","data":{"uuid":"x","name":"X","profile":{"win":"1","lose":"0","even":"0","rate":"1e999"}}})",
        R"({"status":"success","data":{"uuid":"x","name":"X"}})",
        R"({"status":"success"})",
    };
    for (const char* reply : bodies) {
        SCOPED_TRACE(reply);
        body = reply;
        ExpectEmpty(Appear(*OtherProcess("x", with)));
        ExpectEmpty(Appear(*BotProcess(with)));
    }
    // The control case: the same server with readable figures is accepted, so the rejections above
    // come from the bodies. 1612.5 is exact as a float, which allows the plain equality below.
    body =
        R"({"status":"success","data":{"uuid":"x","name":"X","profile":{"win":"1","lose":"2","even":"0","rate":"1612.5"}}})";
    auto bot = BotProcess(with);
    ASSERT_TRUE(Appear(*bot).ok) << "the stand-in's well-formed reply reads";
    EXPECT_EQ(OtherBeforeRate(*bot), 1612.5f);
}

TEST_F(MatchProcessFetchTest, ACancelledFetchIsACancellationNotAFailure)
{
    platform::CancellationSource source;
    source.cancel();
    for (const bool bot : {false, true}) {
        std::unique_ptr<IMatchProcess> process;
        if (bot) process = BotProcess(api);
        else process = OtherProcess(me.uuid, api);
        // Keeps the task instead of using Appear, because the task's own state is what is checked
        // and a cancelled task has no result to return.
        auto task = phone.run([&] { return process->AppearOther(source.token()); });
        StepUntilFinished(task);
        // Callers can tell this apart from a result with ok false, which stands for a fetch that
        // failed.
        EXPECT_TRUE(task.isCanceled());
    }
}

}  // namespace
