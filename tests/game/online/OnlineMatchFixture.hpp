#pragma once
// Two phones of an online match in one process: each its own phone (data
// folder, preferences, REST client, room client) on one in-process room
// network, both accounts on the real local server. The fixture puts them in
// one room the way matchmaking does, loads the real "GameMain" on both, and
// plays by tapping squares through the UI driver.

#include "RestClientTest.hpp"
#include "foundation/SceneNames.hpp"

#include "foundation/GridStateHelper.hpp"
#include "foundation/LoadScreenController.hpp"
#include "foundation/PhoneSettings.hpp"
#include "foundation/PrefsKey.hpp"
#include "foundation/SharedUi.hpp"
#include "foundation/net/OstrelApiAccessor.hpp"
#include "game/board/BoardProcess.hpp"
#include "game/connection/ConnectionManage.hpp"
#include "game/core/GameSingleton.hpp"
#include "game/customproperty/PlayerPropertyWrapper.hpp"
#include "game/customproperty/RoomPropertyWrapper.hpp"
#include "game/flow/GameFlow.hpp"
#include "game/rating/RatingRule.hpp"
#include "game/scene/GameMainScene.hpp"
#include "game/settings/GameSettings.hpp"
#include "platform/room/LocalRoomNetwork.hpp"
#include "platform/room/PhoneRoom.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/services/PhoneServices.hpp"
#include "platform/storage/PhoneStorage.hpp"
#include "platform/ui/UiDriver.hpp"
#include "tests/game/gamemain/GameSceneFixture.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace onlinetest {

using GameMain::GameProcess::GameFlow;
using platform::room::LocalRoomNetwork;
using platform::room::RoomClient;
using GameMode = Settings::GameSettings::GameMode;

struct Phone {
    explicit Phone(std::string phoneName) : name(phoneName), app(phoneName) {}

    std::string name;
    testsupport::TempFolder data{"online-phone"};
    platform::AppHarness app;
    platform::UiDriver ui{app.context()};
    nettest::TestAccount account;
    LocalRoomNetwork::PhoneId id = 0;
    RoomClient* client = nullptr;
    GridState color = GridState::Undefined;
    std::optional<PlayRecord::MatchRecorder> recorder;
    int lastTappedTurn = -1;
    // A move this phone is not to make (a stalled player).
    bool idle = false;

    // The loading overlay blocks the board (a rejoin under way).
    bool Overlaid()
    {
        return app.run([] {
            auto* overlay = GenericUIParts::LoadScreenController::Instance();
            return overlay != nullptr && overlay->Showing();
        });
    }
    GameMain::GameSingleton* Root() { return GameMain::GameSingleton::Instance(app.context()); }
    bool InViewGame() { return app.scenes().getSceneByName(SceneNames::ViewGame).isValid(); }
    GridState Winner() const { return recorder ? recorder->RecordData().winnerColor() : GridState::Undefined; }
    std::size_t Moves() const { return recorder ? recorder->RecordData().PutLogList().size() : 0; }
};

class OnlineMatch : public nettest::RestClientTest {
protected:
    // Eight rows of 'B', 'W' and '.'; Black's one move a1 fills the board 32 to 32.
    static gamescene::Rows DrawInOneMove()
    {
        return {".WBBBBBB", "BBWWWWWW", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW", "WWBBBBBB", "BBBBBBBB", "BBBBBBBB"};
    }

    void SetUp() override
    {
        RestClientTest::SetUp();
        a.account = CreateAccount("alice");
        b.account = CreateAccount("bobby");
        for (Phone* p : {&a, &b}) SetUpPhone(*p);
        const nlohmann::json accounts = Server().Hook("state")["accounts"];
        for (const auto& account : accounts) {
            if (account["uuid"] == a.account.uuid) rateBeforeA = account["rate"].get<float>();
            if (account["uuid"] == b.account.uuid) rateBeforeB = account["rate"].get<float>();
        }
    }

    void TearDown() override
    {
        if (HasFailure()) {
            for (Phone* p : {&a, &b})
                for (const auto& entry : p->app.log().entries()) std::cerr << p->name << " log: " << entry.text << "\n";
        }
        RestClientTest::TearDown();
    }

    void SetUpPhone(Phone& p)
    {
        platform::PhoneStorage::install(p.app.context(), p.data.path(), OSTREL_RESOURCE_DIR);
        platform::PhoneServices::install(p.app.context(), {});
        platform::Settings settings;
        settings.restBaseUrl = Server().RestBaseUrl();
        settings.apiKey = nettest::ApiKey;
        settings.storageBaseUrl = Server().Address();
        PhoneSettings::Install(p.app.context(), settings);
        auto& prefs = platform::PhoneStorage::of(p.app.context()).preferences();
        prefs.setString(PrefsKey::UuidKey, p.account.uuid);
        prefs.setString(PrefsKey::NameKey, p.account.name);
        prefs.setProtectedString(PrefsKey::TokenKey, p.account.token);
        prefs.setProtectedString(PrefsKey::RecoveryPasswordKey, p.account.pass);
        p.app.run([] { Network::Api::OstrelApiAccessor::Create(std::make_shared<Network::Api::OstrelApi>()); });
        p.app.registerScene(SceneNames::GameMain, [this](platform::Scene& scene) {
            GenericUIParts::BuildSharedUi(scene);
            GameMain::Scene::BuildGameMainScene(scene);
            if (!startRows.empty())
                scene.createObject("StartPosition").addComponent<gamescene::StartPosition>(startRows);
        });
        p.app.registerScene(SceneNames::ViewGame, [](platform::Scene& scene) { scene.createObject("Result"); });
        p.app.registerScene(SceneNames::Top, [](platform::Scene& scene) { scene.createObject("Title"); });
        p.id = network.addPhone();
        p.client = &platform::room::PhoneRoom::install(p.app.context(), network, p.id);
        // The clocks reach the room at the app's send rate.
        p.client->setPropertySendInterval(settings.roomSendInterval());
    }

    void Frame()
    {
        a.app.step();
        b.app.step();
    }

    // Lock-step frames (real time passing too, for the REST replies) until the condition holds.
    bool StepUntil(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(30))
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    // Both phones in one room as matchmaking leaves them, then "GameMain" on both.
    void Meet(GridState creatorColor, bool loadGame = true)
    {
        for (Phone* p : {&a, &b}) {
            p->app.run([p] {
                p->client->setPlayerName(p->account.uuid);
                p->client->setLocalPlayerProperties(
                    CustomProperty::PlayerPropertyWrapper::InitialBuild(3).ToHashTable());
                ASSERT_TRUE(p->client->connect("v1.11"));
            });
        }
        ASSERT_TRUE(StepUntil([&] {
            return a.client->state() == platform::room::ClientState::Connected &&
                b.client->state() == platform::room::ClientState::Connected;
        }));
        platform::room::RoomOptions options;
        options.maxPlayers = 2;
        options.initialProperties = CustomProperty::RoomPropertyWrapper::InitialBuild(creatorColor).ToHashTable();
        options.lobbyVisibleKeys = {"RS"};
        a.app.run([&] { ASSERT_TRUE(a.client->createRoom(std::nullopt, options)); });
        ASSERT_TRUE(StepUntil([&] { return a.client->inRoom(); }));
        b.app.run([&] { ASSERT_TRUE(b.client->joinRandomRoom({{"RS", std::int32_t{0}}})); });
        ASSERT_TRUE(StepUntil([&] { return b.client->inRoom() && a.client->room()->playerCount() == 2; }));

        a.color = creatorColor;
        b.color = GridStateHelper::GetFlipState(creatorColor);
        for (Phone* p : {&a, &b}) {
            Phone& other = p == &a ? b : a;
            p->app.run([&] {
                Settings::GameSettings::Create(GameMode::Multi, other.account.uuid, other.account.name, p->color,
                                               SettingData::AiLevel::AiParameter(), -1, -1);
            });
        }
        if (!loadGame) return;
        a.app.loadScene(SceneNames::GameMain);
        b.app.loadScene(SceneNames::GameMain);
        for (Phone* p : {&a, &b}) {
            ASSERT_NE(p->Root(), nullptr);
            p->recorder = p->Root()->GameFlow().Recorder();
        }
    }

    // Taps the first legal square for each phone whose user is asked to move, once a turn.
    void PlayTurns()
    {
        for (Phone* p : {&a, &b}) {
            if (p->idle || p->app.context().paused() || p->Overlaid()) continue;
            auto* root = p->Root();
            if (root == nullptr) continue;
            GameFlow& flow = root->GameFlow();
            if (flow.IsFinished() || flow.NowPlayer() != &flow.MyPlayer() || flow.Turn() == p->lastTappedTurn) continue;
            for (int square = 0; square < 64; ++square) {
                if (!root->BoardProcess().CanPutGrid(square, p->color)) continue;
                EXPECT_TRUE(p->ui.tap(GameMain::Scene::SquarePath(square))) << p->ui.lastRefusal();
                p->lastTappedTurn = flow.Turn();
                break;
            }
        }
    }

    bool PlayUntil(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(60))
    {
        return StepUntil(
            [&] {
                PlayTurns();
                return condition();
            },
            limit);
    }

    // Plays on until the phone's user is asked to move, and leaves that move to the test.
    bool HoldUntilAsked(Phone& p)
    {
        p.idle = true;
        return PlayUntil([&] {
            auto* root = p.Root();
            return root != nullptr && root->GameFlow().NowPlayer() == &root->GameFlow().MyPlayer();
        });
    }

    // The master's claim of the result is on its way when its link goes; the
    // room learns of the drop after `detection`.
    void LoseTheMastersClaim(Phone& master, std::chrono::seconds detection)
    {
        network.setLatency(master.id, std::chrono::milliseconds(300), std::chrono::milliseconds(0));
        ASSERT_TRUE(PlayUntil([&] { return master.Root()->GameFlow().IsFinished(); }));
        master.app.step(2);
        network.setDetectionDelay(master.id, detection);
        network.cut(master.id, platform::room::DisconnectCause::ReceiveError);
    }

    bool BothInViewGame() { return a.InViewGame() && b.InViewGame(); }

    // Both phones end on the result scene with the same winner, and the server
    // holds that one game with both ratings moved by the rating rule.
    void ExpectOneResult(GridState winner)
    {
        EXPECT_TRUE(a.InViewGame()) << "A did not reach the result";
        EXPECT_TRUE(b.InViewGame()) << "B did not reach the result";
        EXPECT_EQ(a.Winner(), winner);
        EXPECT_EQ(b.Winner(), winner);
        const nlohmann::json state = Server().Hook("state");
        const nlohmann::json& games = state["games"];
        ASSERT_EQ(games.size(), 1u) << games.dump();
        const Phone& black = a.color == GridState::Black ? a : b;
        const Phone& white = a.color == GridState::Black ? b : a;
        EXPECT_EQ(games[0]["black"], black.account.uuid);
        EXPECT_EQ(games[0]["white"], white.account.uuid);
        const int code = winner == GridState::Black ? 1 : winner == GridState::White ? 2 : 3;
        EXPECT_EQ(games[0]["result"], code);
        // Both cards show the game the server keeps, move for move.
        for (Phone* p : {&a, &b}) {
            ASSERT_TRUE(p->recorder) << p->name;
            EXPECT_EQ(p->recorder->RecordData().GetGeneralReversiRecordString(), games[0]["record"]) << p->name;
        }
        for (const auto& account : state["accounts"]) {
            const bool isA = account["uuid"] == a.account.uuid;
            if (!isA && account["uuid"] != b.account.uuid) continue;
            const float mine = isA ? rateBeforeA : rateBeforeB;
            const float other = isA ? rateBeforeB : rateBeforeA;
            const GridState color = isA ? a.color : b.color;
            EXPECT_NEAR(account["rate"].get<float>(), Rating::RateAfterMatch(mine, other, winner == color), 0.01)
                << (isA ? "A" : "B");
        }
    }

    Phone& PhoneOf(GridState color) { return a.color == color ? a : b; }
    Phone& Master() { return a.client->isMasterClient() ? a : b; }

    LocalRoomNetwork network;
    Phone a{"A"};
    Phone b{"B"};
    gamescene::Rows startRows;
    float rateBeforeA = 0;
    float rateBeforeB = 0;
};

}  // namespace onlinetest
