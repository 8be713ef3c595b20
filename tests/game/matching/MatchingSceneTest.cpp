// The real "Matching" scene on two phones in one process: one in-process room
// service, the real local REST server with an account per phone, and a stand-in
// "GameMain" that only has to be entered. Buttons are tapped through the UI driver.
#include "RestClientTest.hpp"
#include "foundation/SceneNames.hpp"

#include "foundation/LoadScreenController.hpp"
#include "foundation/PhoneSettings.hpp"
#include "foundation/PrefsKey.hpp"
#include "foundation/RandomGenerator.hpp"
#include "foundation/SharedUi.hpp"
#include "foundation/net/OstrelApiAccessor.hpp"
#include "game/customproperty/RoomPropertyWrapper.hpp"
#include "game/matching/MatchingManager.hpp"
#include "game/matching/scene/MatchingScene.hpp"
#include "game/settings/GameEnvironment.hpp"
#include "game/settings/GameSettings.hpp"
#include "platform/room/LocalRoomNetwork.hpp"
#include "platform/room/PhoneRoom.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/runtime/SceneManager.hpp"
#include "platform/services/PhoneServices.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "platform/ui/PointerInput.hpp"
#include "platform/ui/UiDriver.hpp"
#include "tests/platform/http/LoopbackServer.hpp"

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Mode = Settings::GameSettings::GameMode;
using Matching::MatchingManager;
namespace room = platform::room;

// The error dialog's root. Tests append the paths of its title, message and button to it.
constexpr const char* Dialog = "Dialogs/SingleDialog";

// Each phone has its own storage, account, random generator and room client, and both share one
// room network and one REST server. Nothing moves unless a test steps the phones, so the order of
// events between them is in the test's hands.
class MatchingSceneTest : public nettest::RestClientTest {
protected:
    void SetUp() override
    {
        RestClientTest::SetUp();
        // Installs the first phone's storage again over the folder it already has, this time with
        // the game's resources, which the real scene needs.
        platform::PhoneStorage::install(
            phone.context(), platform::PhoneStorage::of(phone.context()).dataFolder().root(), OSTREL_RESOURCE_DIR);
        // A folder of its own keeps the second phone's account and preferences apart from the
        // first's.
        platform::PhoneStorage::install(other.context(), otherData.path(), OSTREL_RESOURCE_DIR);
        platform::PhoneServices::install(other.context(), {});
        platform::Settings settings;
        settings.restBaseUrl = Server().RestBaseUrl();
        settings.apiKey = nettest::ApiKey;
        PhoneSettings::Install(other.context(), settings);

        alice = CreateAccount("alice");
        bob = CreateAccount("bob");
        // The avatars differ so that a test can tell whose picture is shown, and the seeds differ
        // so that the phones do not draw the same numbers.
        Prepare(phone, alice, 3, 11);
        Prepare(other, bob, 7, 12);
    }

    // Gives a phone what the scene reads when it starts: the account in its preferences, a room
    // client, a random generator, the scenes and a REST server. It has to run before any scene is
    // loaded.
    void Prepare(platform::AppHarness& p, const nettest::TestAccount& account, int avatar, std::uint64_t seed)
    {
        auto& prefs = platform::PhoneStorage::of(p.context()).preferences();
        prefs.setString(PrefsKey::UuidKey, account.uuid);
        prefs.setProtectedString(PrefsKey::TokenKey, account.token);
        prefs.setInt(PrefsKey::AvatarIdKey, avatar);
        // The ids are kept in the order of preparation, which is how a test finds the first
        // phone's link to cut.
        const auto id = network.addPhone();
        phoneIds.push_back(id);
        room::PhoneRoom::install(p.context(), network, id);
        PhoneRandom::Reset(p.context(), seed);
        p.registerScene(SceneNames::Matching, Matching::Scene::BuildMatchingScene);
        p.registerScene(SceneNames::GameMain, [](platform::Scene& scene) { scene.createObject("GameStandIn"); });
        // Includes the shared UI, so going back to the title arrives in a scene that has a load
        // screen controller.
        p.registerScene(SceneNames::Top, [](platform::Scene& scene) {
            GenericUIParts::BuildSharedUi(scene);
            scene.createObject("TitleStandIn");
        });
        UseRestServer(p, Server().RestBaseUrl());
    }

    // Replaces the phone's API accessor. Setup uses it, and so do the failure cases, which aim the
    // phone at a broken server and then back at the real one.
    static void UseRestServer(platform::AppHarness& p, const std::string& url)
    {
        p.run([&] {
            Network::Api::OstrelApiAccessor::Create(std::make_shared<Network::Api::OstrelApi>(url, nettest::ApiKey));
        });
    }
    // The switch belongs to the phone's own environment, so it is set from inside that phone and
    // leaves the other one alone.
    static void BotMatches(platform::AppHarness& p, bool on)
    {
        p.run([on] { SetUpApp::GameEnvironment::instance()->enableBotMatch(on); });
    }

    // Steps the phones in turn (real time passing too, for the REST replies)
    // until the condition holds; false after 30 s of real time.
    bool StepUntil(const std::vector<platform::AppHarness*>& phones, const std::function<bool()>& condition)
    {
        // The limit is in real time because the phones' clocks advance just with their steps. If
        // it were counted in frames, a slow reply could use them all up.
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        // The condition is tested before the first step, so one that already holds costs no frame.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            for (auto* p : phones) p->step();
            // Gives the server's threads a moment to answer. Without it the loop could run through
            // many frames of game time before a reply arrives.
            std::this_thread::sleep_for(100us);
        }
        return true;
    }
    // For checks that something does not happen, where there is no condition to wait for. Callers
    // write the count as 60 times the seconds they mean.
    void StepFor(const std::vector<platform::AppHarness*>& phones, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            for (auto* p : phones) p->step();
            std::this_thread::sleep_for(50us);
        }
    }

    // Dereferences the lookup without a check, so the phone must have gone through Prepare.
    static room::RoomClient& Client(platform::AppHarness& p) { return *room::PhoneRoom::find(p.context()); }
    static std::string ActiveScene(platform::AppHarness& p) { return p.scenes().activeScene()->name(); }
    static bool Shows(platform::AppHarness& p, const std::string& path)
    {
        return platform::UiDriver(p.context()).isActive(path);
    }
    static std::string Text(platform::AppHarness& p, const std::string& path)
    {
        return platform::UiDriver(p.context()).text(path);
    }
    // A refused tap fails with the driver's own reason. The assertion leaves just this helper, so
    // the calling test goes on to its next line.
    static void Tap(platform::AppHarness& p, const std::string& path)
    {
        platform::UiDriver ui(p.context());
        ASSERT_TRUE(ui.tap(path)) << path << ": " << ui.lastRefusal();
    }
    // A phone without a load screen controller counts as not showing it, so this can also be asked
    // where no shared UI was built.
    static bool LoadingShown(platform::AppHarness& p)
    {
        return p.run([] {
            auto* loading = GenericUIParts::LoadScreenController::Instance();
            return loading != nullptr && loading->Showing();
        });
    }

    // Alice makes the room, then Bob joins it; both reach the found view.
    void MatchBoth()
    {
        // Bots are off so that a slow meeting cannot end in a bot match instead.
        BotMatches(phone, false);
        BotMatches(other, false);
        phone.loadScene(SceneNames::Matching);
        // The second phone starts after the first is in its room. If both searched at once, it
        // would not be settled who makes the room, and the colour check relies on the first phone
        // being the maker.
        ASSERT_TRUE(StepUntil({&phone}, [&] { return Client(phone).inRoom(); }));
        other.loadScene(SceneNames::Matching);
        ASSERT_TRUE(
            StepUntil({&phone, &other}, [&] { return Shows(phone, "Canvas/Found") && Shows(other, "Canvas/Found"); }))
            << Text(phone, "Canvas/Missing/Message") << Text(other, "Canvas/Missing/Message");
    }

    // The one room service both phones connect to. Tests also use it to cut links, make the
    // service unreachable or fill it up.
    room::LocalRoomNetwork network;
    std::vector<room::LocalRoomNetwork::PhoneId> phoneIds;  // the first phone's, then the other's
    platform::AppHarness other{"other"};
    testsupport::TempFolder otherData{"matching-other"};
    nettest::TestAccount alice;
    nettest::TestAccount bob;
};

TEST_F(MatchingSceneTest, TwoPhonesMeetSeeEachOtherCountDownAndEnterTheGameWithOppositeColours)
{
    MatchBoth();
    EXPECT_EQ(Text(phone, "Canvas/Found/Card/Name"), "bob");
    EXPECT_EQ(Text(other, "Canvas/Found/Card/Name"), "alice");
    // Compares pictures by sprite name, which is enough to tell avatars 3 and 7 apart.
    const auto avatarOf = [](platform::AppHarness& p) {
        return platform::UiDriver(p.context()).sprite("Canvas/Found/Card/AvatarFrame/Avatar").name();
    };
    EXPECT_FALSE(avatarOf(phone).empty());
    EXPECT_NE(avatarOf(phone), avatarOf(other)) << "each sees the other's avatar";
    EXPECT_TRUE(Shows(phone, "Canvas/Found/Back"));
    EXPECT_FALSE(Shows(phone, "Canvas/Searching"));

    // The digit counts down while both wait, then both enter the game.
    std::vector<std::string> digits;
    // The condition also records the countdown, since it runs between frames. A digit stays up for
    // many frames, so it is added just when it differs from the last one.
    ASSERT_TRUE(StepUntil({&phone, &other}, [&] {
        if (Shows(phone, "Canvas/Found/Count")) {
            const std::string digit = platform::UiDriver(phone.context()).sprite("Canvas/Found/Count").name();
            if (digits.empty() || digits.back() != digit) digits.push_back(digit);
        }
        return ActiveScene(phone) == "GameMain" && ActiveScene(other) == "GameMain";
    }));
    // Must hold before the comparison below, which takes three elements from the start and would
    // otherwise run past the end.
    ASSERT_GE(digits.size(), 3u);
    // Just the first three are compared, so a further picture after digit_1 is allowed.
    EXPECT_EQ(std::vector<std::string>(digits.begin(), digits.begin() + 3),
              (std::vector<std::string>{"digit_3", "digit_2", "digit_1"}));

    // Read inside each phone, because each one holds its own current record.
    const auto mine = phone.run([] { return Settings::GameSettings::Instance(); });
    const auto theirs = other.run([] { return Settings::GameSettings::Instance(); });
    EXPECT_EQ(mine->Mode(), Mode::Multi);
    EXPECT_EQ(theirs->Mode(), Mode::Multi);
    EXPECT_EQ(mine->OtherUuid(), bob.uuid);
    EXPECT_EQ(theirs->OtherUuid(), alice.uuid);
    EXPECT_EQ(mine->OtherName(), "bob");
    // Settles that this is a real colour first. The inequality below would also hold if one side
    // had none.
    ASSERT_TRUE(mine->MyColor() == GridState::Black || mine->MyColor() == GridState::White);
    EXPECT_NE(mine->MyColor(), theirs->MyColor());
    auto* room = Client(phone).room().get();
    ASSERT_NE(room, nullptr) << "the game starts in the room";
    // The first phone made the room, so its colour has to be the one stored in the room's
    // properties. The other phone then plays the opposite.
    EXPECT_EQ(mine->MyColor(), CustomProperty::RoomPropertyWrapper(room->customProperties()).MasterColor())
        << "the room's maker plays the colour it drew";
    EXPECT_EQ(room->playerCount(), 2);
    EXPECT_TRUE(Client(other).inRoom());
    EXPECT_FALSE(LoadingShown(phone));
    EXPECT_FALSE(LoadingShown(other));
    // A list with a single entry shows that the phone was asked to vibrate once, for 200, and not
    // again during the countdown.
    EXPECT_EQ(platform::PhoneServices::of(phone.context()).vibratorStandIn().requests(),
              (std::vector<std::int64_t>{200}));
    EXPECT_TRUE(phone.log().contains("マッチングに成功しました。"));
}

TEST_F(MatchingSceneTest, ALonePhoneWithBotMatchesOnGetsTheBotAfterTheSearchTimeOut)
{
    BotMatches(phone, true);
    phone.loadScene(SceneNames::Matching);
    ASSERT_TRUE(StepUntil({&phone}, [&] { return Client(phone).inRoom(); }));
    // Taken from the phone's clock, so the wait measured below does not depend on how fast the
    // test machine runs.
    const double inRoomAt = phone.clock().time();
    ASSERT_TRUE(StepUntil({&phone}, [&] { return Shows(phone, "Canvas/Found"); }));
    // A lower bound: the bot may not appear early. The 0.1 gives leeway because the start is
    // noticed at a frame and not at the exact moment.
    EXPECT_GE(phone.clock().time() - inRoomAt, MatchingManager::DefaultTimeOutSecond + 2.0 - 0.1);
    EXPECT_EQ(Text(phone, "Canvas/Found/Card/Name"), "Bot");
    // The card shows dashes for a bot's rating, although the record made from it holds a real one.
    EXPECT_NE(Text(phone, "Canvas/Found/Card/Rate").find("----"), std::string::npos);
    // By the time the bot is shown, the phone has left the room service, so no late player can
    // join a room whose owner is already playing.
    EXPECT_EQ(Client(phone).state(), room::ClientState::Disconnected);
    EXPECT_TRUE(network.server().rooms().empty()) << "the room was given up";

    ASSERT_TRUE(StepUntil({&phone}, [&] { return ActiveScene(phone) == "GameMain"; }));
    const auto settings = phone.run([] { return Settings::GameSettings::Instance(); });
    // The mode is what tells the game that the opponent is an engine and not a player in a room.
    EXPECT_EQ(settings->Mode(), Mode::BotMatch);
    EXPECT_EQ(settings->OtherUuid(), "BotUuid");
    EXPECT_EQ(settings->OtherName(), "Bot");
    EXPECT_FALSE(LoadingShown(phone));
}

TEST_F(MatchingSceneTest, ALonePhoneWithBotMatchesOffWaitsInItsRoom)
{
    BotMatches(phone, false);
    phone.loadScene(SceneNames::Matching);
    ASSERT_TRUE(StepUntil({&phone}, [&] { return Client(phone).inRoom(); }));
    // 1200 frames, or 20 seconds at 60 frames a second, with nobody else joining. With the switch
    // off, the search may not turn into a bot match or give up.
    StepFor({&phone}, 60 * 20);
    EXPECT_TRUE(Shows(phone, "Canvas/Searching"));
    EXPECT_TRUE(Client(phone).inRoom());
    EXPECT_EQ(ActiveScene(phone), "Matching");
}

TEST_F(MatchingSceneTest, BackWhileSearchingLeavesForTheTitle)
{
    // Bots are on so that the abandoned search has something it could wrongly start later.
    BotMatches(phone, true);
    phone.loadScene(SceneNames::Matching);
    ASSERT_TRUE(StepUntil({&phone}, [&] { return Client(phone).inRoom(); }));
    Tap(phone, "Canvas/Searching/Back");
    ASSERT_TRUE(StepUntil({&phone}, [&] { return ActiveScene(phone) == "Top"; }));
    // Keeps the phone running well after the title is reached, so a timer left over from the
    // search would have time to fire.
    StepFor({&phone}, 60 * 15);
    EXPECT_EQ(ActiveScene(phone), "Top") << "no bot match after leaving";
    EXPECT_EQ(Client(phone).state(), room::ClientState::Disconnected);
    // Leaving must also take down the load screen it may have raised on the way.
    EXPECT_FALSE(LoadingShown(phone));
}

TEST_F(MatchingSceneTest, BackDuringTheCountdownStopsItAndTheOtherPhoneMissesItsOpponent)
{
    MatchBoth();
    platform::UiDriver(phone.context()).tap("Canvas/Found/Back");
    // Both phones are stepped, because the other one learns of the departure just by running its
    // own frames.
    ASSERT_TRUE(StepUntil({&phone, &other}, [&] { return ActiveScene(phone) == "Top"; }));
    ASSERT_TRUE(StepUntil({&phone, &other}, [&] { return Shows(other, "Canvas/Missing"); }));
    EXPECT_EQ(Text(other, "Canvas/Missing/Message"), MatchingManager::DisconnectedMessage);

    // Five more seconds outlast the rest of the countdown, so a countdown still running would take
    // one of the phones into the game.
    StepFor({&phone, &other}, 60 * 5);
    EXPECT_EQ(ActiveScene(phone), "Top") << "the countdown died with the scene";
    EXPECT_EQ(ActiveScene(other), "Matching");
    EXPECT_FALSE(LoadingShown(phone));
    EXPECT_FALSE(LoadingShown(other));
    // The phone that was left does not stay behind in the half-empty room, which is what lets it
    // search again from a fresh start.
    EXPECT_FALSE(Client(other).inRoom());

    // The phone left behind searches again, and can go back from there too.
    Tap(other, "Canvas/Missing/ReMatch");
    // Both halves matter: the phone is in a room again, and the message has given way to the
    // searching view.
    ASSERT_TRUE(StepUntil({&other}, [&] { return Client(other).inRoom() && Shows(other, "Canvas/Searching"); }));
    // Leaves with the device's back key this time, which has to lead to the same place as the
    // button on screen.
    other.run([&] { platform::PointerInput::of(other.context()).backKey(); });
    ASSERT_TRUE(StepUntil({&other}, [&] { return ActiveScene(other) == "Top"; }));
}

TEST_F(MatchingSceneTest, BackAfterTheOpponentLeftGoesToTheTitle)
{
    MatchBoth();
    // Drops the room connection directly, without the scene's Back button, as when a player's link
    // simply goes away.
    other.run([&] { Client(other).disconnect(); });
    ASSERT_TRUE(StepUntil({&phone, &other}, [&] { return Shows(phone, "Canvas/Missing"); }));
    EXPECT_EQ(Text(phone, "Canvas/Missing/Message"), MatchingManager::DisconnectedMessage);
    // Longer than the countdown from 3, so a game that still started would show up here.
    StepFor({&phone}, 60 * 6);
    EXPECT_EQ(ActiveScene(phone), "Matching") << "no game without the opponent";
    // Going back from this view must work although the search has already ended and there is no
    // opponent left to part from.
    Tap(phone, "Canvas/Missing/Back");
    ASSERT_TRUE(StepUntil({&phone}, [&] { return ActiveScene(phone) == "Top"; }));
}

TEST_F(MatchingSceneTest, AnOpponentLostBeforeTheCountdownEndsTheHandOffForGood)
{
    BotMatches(phone, false);
    BotMatches(other, false);
    phone.loadScene(SceneNames::Matching);
    ASSERT_TRUE(StepUntil({&phone}, [&] { return Client(phone).inRoom(); }));
    other.loadScene(SceneNames::Matching);
    // Waits for the log line that reports the match, not for the found view. That catches the
    // moment when the phones are matched but the countdown has not started.
    ASSERT_TRUE(StepUntil({&phone, &other}, [&] {
        return Client(other).inRoom() && phone.log().contains("マッチングに成功しました。");
    }));
    StepFor({&phone, &other}, 5);  // both check calls arrive
    // The opponent goes while the first phone is still on its way from the match to the countdown.
    other.run([&] { Client(other).disconnect(); });
    ASSERT_TRUE(StepUntil({&phone, &other}, [&] { return Shows(phone, "Canvas/Missing"); }));
    // Eight seconds give the interrupted hand-off time to resume, which would replace the message
    // with the found view.
    StepFor({&phone}, 60 * 8);
    EXPECT_TRUE(Shows(phone, "Canvas/Missing")) << "the earlier hand-off must not reach the countdown";
    EXPECT_FALSE(Shows(phone, "Canvas/Found"));
    EXPECT_EQ(ActiveScene(phone), "Matching");
    EXPECT_FALSE(LoadingShown(phone));
}

TEST_F(MatchingSceneTest, EachFailureShowsItsDialogWhoseButtonLeadsToTheTitle)
{
    // Each case is a fault to arrange and the dialog it must lead to. The fault is applied before
    // the scene loads, so the scene meets it on its first attempt.
    struct Case {
        const char* name;
        std::function<void()> fault;
        const char* title;
        const char* message;
    };
    // Both live outside the case's lambda, because the client has to stay connected while the
    // phone tries to get in.
    room::RoomClient* filler = nullptr;
    std::unique_ptr<room::RoomClient> holder;
    // A server whose profile reply is a success with figures that do not read.
    LoopbackServer unreadable;
    // The status says success, so the failure appears when the count of wins is read. The user
    // must see the same dialog as for a server that is down.
    unreadable.server().Post("/v1/users/status", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Connection", "close");
        response.set_content(
            R"({"status":"success","data":{"uuid":"x","name":"X","profile":{"win":"many","lose":"0","even":"0","rate":"1500"}}})",
            "application/json");
    });
    // The full service comes last because its user limit and the extra client are not undone at
    // the end of a round.
    const std::vector<Case> cases = {
        {"the REST server is down", [&] { UseRestServer(phone, "http://127.0.0.1:1/v1/"); }, "Network Error",
         MatchingManager::ApiServerErrorMessage},
        {"the profile is refused", [&] { Server().Inject("users/status", "failed"); }, "Network Error",
         MatchingManager::ApiServerErrorMessage},
        {"the profile's figures do not read", [&] { UseRestServer(phone, unreadable.url("/v1/")); }, "Network Error",
         MatchingManager::ApiServerErrorMessage},
        {"the room service is unreachable", [&] { network.setServerReachable(false); }, "Network Error",
         MatchingManager::RoomServerErrorMessage},
        {"the room service is full",
         [&] {
             // With room for one user, the extra client takes the only place and the phone is
             // turned away.
             network.server().setMaxConcurrentUsers(1);
             holder = std::make_unique<room::RoomClient>(network.transport(network.addPhone()));
             filler = holder.get();
             ASSERT_TRUE(filler->connect("v1.11"));
             // The connection is completed by running frames, which this client gets from the
             // network directly because it belongs to no phone.
             network.frame(1ms, {filler});
             network.frame(1ms, {filler});
             ASSERT_TRUE(filler->isConnected());
         },
         MatchingManager::MaxCcuTitle, MatchingManager::MaxCcuMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.fault();
        // Loads the scene afresh for each case, starting from the title that the previous round
        // ended on.
        phone.loadScene(SceneNames::Matching);
        ASSERT_TRUE(StepUntil({&phone}, [&] { return Shows(phone, Dialog); }));
        EXPECT_EQ(Text(phone, std::string(Dialog) + "/Title"), c.title);
        EXPECT_EQ(Text(phone, std::string(Dialog) + "/Message"), c.message);
        EXPECT_FALSE(Shows(phone, "Canvas/Searching")) << "an error hides the views";
        // The button is the way out of the dialog, and the next case depends on it having led to
        // the title.
        Tap(phone, std::string(Dialog) + "/Buttons/Ok");
        ASSERT_TRUE(StepUntil({&phone}, [&] { return ActiveScene(phone) == "Top"; }));
        EXPECT_EQ(Client(phone).state(), room::ClientState::Disconnected);
        // Both are restored whichever one the case broke, so the next round starts with a working
        // REST server and a reachable room service.
        UseRestServer(phone, Server().RestBaseUrl());
        network.setServerReachable(true);
    }
    // Five faults ran, but the event may appear once: a full service is reported to analytics and
    // the other failures must not be counted as one.
    const auto full =
        platform::PhoneServices::of(phone.context()).analyticsStandIn().events(MatchingManager::RoomServiceMaxCcuEvent);
    // An assertion, because the next line reads the first element.
    ASSERT_EQ(full.size(), 1u);
    EXPECT_TRUE(full[0].parameters.empty());
}

TEST_F(MatchingSceneTest, ALinkLostWhileSearchingSaysSoAndASearchAgainReconnects)
{
    BotMatches(phone, true);
    phone.loadScene(SceneNames::Matching);
    ASSERT_TRUE(StepUntil({&phone}, [&] { return Client(phone).inRoom(); }));
    // The link is cut from the network's side, so the phone finds out by itself instead of leaving
    // on purpose. The first id is that of the first phone.
    network.cut(phoneIds[0], room::DisconnectCause::ServerTimeout);
    ASSERT_TRUE(StepUntil({&phone}, [&] { return Shows(phone, "Canvas/Missing"); }));
    EXPECT_EQ(Text(phone, "Canvas/Missing/Message"), MatchingManager::DisconnectedMessage);
    Tap(phone, "Canvas/Missing/ReMatch");
    // Being in a room again shows that the client connected anew, since the cut had ended its
    // earlier connection.
    ASSERT_TRUE(StepUntil({&phone}, [&] { return Client(phone).inRoom() && Shows(phone, "Canvas/Searching"); }));
}

TEST_F(MatchingSceneTest, PausingWhileSearchingLeavesTheRoomAndSaysTheSearchWasInterrupted)
{
    // Bots are on, so the check after the pause shows that the interruption also ended the wait
    // for a bot.
    BotMatches(phone, true);
    phone.loadScene(SceneNames::Matching);
    ASSERT_TRUE(StepUntil({&phone}, [&] { return Client(phone).inRoom(); }));
    phone.context().setPaused(true);
    // The second goes by while the phone is paused, and the search has to be given up rather than
    // carried on when it resumes.
    phone.advance(1s);
    phone.context().setPaused(false);
    ASSERT_TRUE(StepUntil({&phone}, [&] { return Shows(phone, "Canvas/Missing"); }));
    EXPECT_EQ(Text(phone, "Canvas/Missing/Message"), MatchingManager::InterruptedMessage);
    EXPECT_FALSE(Client(phone).inRoom());
    // Fifteen more seconds give the old search's time-out the chance to fire, if it were still
    // running.
    StepFor({&phone}, 60 * 15);
    EXPECT_EQ(ActiveScene(phone), "Matching") << "no bot once the search was interrupted";

    Tap(phone, "Canvas/Missing/ReMatch");
    // The interruption is not final: the same button as after a lost link starts a search that
    // reaches a room.
    ASSERT_TRUE(StepUntil({&phone}, [&] { return Client(phone).inRoom(); }));
    EXPECT_TRUE(Shows(phone, "Canvas/Searching"));
}

}  // namespace
