// The human opponent's process on two phones of one in-process room service:
// the check calls, the colours from "MC", and the game load that waits for both.
#include "foundation/LoadScreenController.hpp"
#include "foundation/SceneNames.hpp"
#include "foundation/SharedUi.hpp"
#include "game/customproperty/PlayerPropertyWrapper.hpp"
#include "game/customproperty/RoomPropertyWrapper.hpp"
#include "game/hud/UiManage.hpp"
#include "game/matching/process/OtherMatchProcess.hpp"
#include "game/settings/GameSettings.hpp"
#include "platform/room/LocalRoomNetwork.hpp"
#include "platform/room/PhoneRoom.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/runtime/SceneManager.hpp"
#include "platform/runtime/SceneObject.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using CustomProperty::PlayerPropertyWrapper;
using CustomProperty::RoomPropertyWrapper;
using Matching::OtherMatchProcess;
using platform::room::LocalRoomNetwork;
using platform::room::PhoneRoom;
using platform::room::PropertyTable;
using platform::room::RoomClient;
using platform::room::RoomPlayerPtr;
using Settings::GameSettings;

// The keys of each player-property change a phone heard from the other.
class ChangeLog final : public platform::room::RoomListener {
public:
    // One entry per change heard, so a test can count the messages as well as look at their keys.
    std::vector<std::set<std::string>> keys;
    void playerPropertiesChanged(const RoomPlayerPtr& player, const PropertyTable& changed) override
    {
        // Changes of the phone's own player are dropped, which leaves only what came over the
        // network from the other one.
        if (player->isLocal) return;
        std::set<std::string> names;
        // Only the names are kept, in a set, so a comparison does not depend on the order of the
        // table.
        for (const auto& [name, value] : changed) names.insert(name);
        keys.push_back(names);
    }
};

class OtherMatchProcessTest : public ::testing::Test {
protected:
    OtherMatchProcessTest()
        : a(PhoneRoom::install(phoneA.context(), network, network.addPhone())),
          b(PhoneRoom::install(phoneB.context(), network, network.addPhone()))
    {
        subscription = b.subscribe(heardByB);
        for (auto* phone : {&phoneA, &phoneB}) {
            phone->registerScene("Shared", GenericUIParts::BuildSharedUi);
            phone->registerScene(SceneNames::Matching, [](platform::Scene& scene) { scene.createObject("Manager"); });
            phone->registerScene(SceneNames::GameMain, [](platform::Scene& scene) {
                scene.createObject("Hud").addComponent<GameMain::UI::UiManage>();
            });
        }
    }

    // Steps A before B in each frame. What one phone sends may need further frames to reach the
    // other, so tests step a few frames before they read the far side.
    void LockStep(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            phoneA.step();
            phoneB.step();
        }
    }

    // a creates the room with the master colour, b joins it; "uuid-a" has avatar 3, "uuid-b" 5.
    void Meet(GridState masterColor)
    {
        // The player name carries the uuid. ReceiveRpcResponse is later given these same names,
        // and the settings report them as OtherUuid.
        a.setPlayerName("uuid-a");
        b.setPlayerName("uuid-b");
        // Names and properties are set before connecting, so they are already in place when the
        // phones enter the room.
        a.setLocalPlayerProperties(PlayerPropertyWrapper::InitialBuild(3).ToHashTable());
        b.setLocalPlayerProperties(PlayerPropertyWrapper::InitialBuild(5).ToHashTable());
        a.setAutoJoinLobby(true);
        b.setAutoJoinLobby(true);
        ASSERT_TRUE(a.connect("v1.11"));
        ASSERT_TRUE(b.connect("v1.11"));
        LockStep(3);
        platform::room::RoomOptions options;
        options.maxPlayers = 2;
        auto room = RoomPropertyWrapper::InitialBuild(masterColor);
        options.initialProperties = room.ToHashTable();
        // The join below filters on "RS", so the room has to make that key visible in the lobby.
        options.lobbyVisibleKeys = {"RS"};
        ASSERT_TRUE(a.createRoom(std::nullopt, options));
        LockStep(2);
        ASSERT_TRUE(b.joinRandomRoom({{"RS", std::int32_t{0}}}));
        LockStep(2);
        ASSERT_TRUE(a.inRoom() && b.inRoom());
        ASSERT_EQ(a.room()->playerCount(), 2);
        // The colour tests rely on a being the master, because the room's colour is the master's
        // and b gets the opposite.
        ASSERT_TRUE(a.isMasterClient());
    }

    static std::unique_ptr<OtherMatchProcess> ProcessOf(RoomClient& client)
    {
        // front() needs another player in the room, so call this only after Meet. The 1480 comes
        // back as BeforeRate in the settings.
        return std::make_unique<OtherMatchProcess>(client, client.room()->others().front(), nullptr, 2, 1480.0f);
    }

    // Loads the stand-in of the matchmaking scene, the loading overlay beside it.
    void EnterMatching()
    {
        for (auto* phone : {&phoneA, &phoneB}) {
            phone->loadScene("Shared");
            phone->loadScene(SceneNames::Matching);
        }
    }
    static std::string ActiveScene(platform::AppHarness& phone) { return phone.scenes().activeScene().name(); }
    static bool OverlayShowing(platform::AppHarness& phone)
    {
        // Instance() is looked up inside the phone's own run, so each phone answers for its own
        // overlay. A phone without an overlay counts as not showing one.
        return phone.run([] {
            auto* overlay = GenericUIParts::LoadScreenController::Instance();
            return overlay != nullptr && overlay->Showing();
        });
    }
    template <class T>
    static T Own(const CustomProperty::WrapPropertyKey<T>& key, const RoomClient& client)
    {
        return key.GetProperty(client.localPlayer()->properties);
    }

    // The member order matters: the constructor installs a and b from the network and the phones,
    // so those must be declared first. Destruction runs backwards, so the subscription ends before
    // the log it writes to, and the network goes last.
    LocalRoomNetwork network;
    platform::AppHarness phoneA{"A"};
    platform::AppHarness phoneB{"B"};
    RoomClient& a;
    RoomClient& b;
    ChangeLog heardByB;
    RoomClient::Registration subscription;
};

// The phone's own check counts as much as the opponent's. In the third order "uuid-a" fills one
// place, "stranger" none, and "uuid-b" completes the pair.
TEST_F(OtherMatchProcessTest, TheGameMayStartOnlyOnceEveryMembersCheckHasArrived)
{
    Meet(GridState::Black);
    const std::vector<std::vector<std::string>> orders{
        {"uuid-a", "uuid-b"},
        {"uuid-b", "uuid-a"},
        {"uuid-a", "stranger", "uuid-b"},
    };
    for (const auto& order : orders) {
        // A new process for each order, so marks from the previous order cannot carry over.
        auto process = ProcessOf(a);
        for (std::size_t i = 0; i < order.size(); ++i) {
            EXPECT_FALSE(process->CanPlayGame()) << "after " << i << " calls";
            process->ReceiveRpcResponse(order[i]);
        }
        EXPECT_TRUE(process->CanPlayGame());
    }

    // Senders who are not in the room, or the same sender twice, leave a place empty.
    auto process = ProcessOf(b);
    // Only the first "uuid-b" marks a place here. The repeat adds nothing, and "uuid-A" matches
    // nobody because names are compared with their case.
    for (const char* sender : {"uuid-b", "uuid-b", "stranger", "", "uuid-A"}) process->ReceiveRpcResponse(sender);
    EXPECT_FALSE(process->CanPlayGame());
    process->ReceiveRpcResponse("uuid-a");
    EXPECT_TRUE(process->CanPlayGame());
}

// The marks alone are not enough: CanPlayGame also depends on the room as it is now, so an answer
// that was true turns false when the opponent leaves.
TEST_F(OtherMatchProcessTest, AnOpponentWhoLeftAfterTheChecksCancelsTheGame)
{
    Meet(GridState::Black);
    auto process = ProcessOf(a);
    process->ReceiveRpcResponse("uuid-a");
    process->ReceiveRpcResponse("uuid-b");
    ASSERT_TRUE(process->CanPlayGame());
    ASSERT_TRUE(b.leaveRoom());
    LockStep(3);
    ASSERT_EQ(a.room()->playerCount(), 1);
    EXPECT_FALSE(process->CanPlayGame()) << "no game in a room without the opponent";
    ASSERT_TRUE(a.leaveRoom());
    LockStep(3);
    EXPECT_FALSE(process->CanPlayGame()) << "nor outside any room";
    process->ReceiveRpcResponse("uuid-b");  // outside a room: nothing to mark, nothing breaks
}

class OtherMatchProcessColourTest : public OtherMatchProcessTest, public ::testing::WithParamInterface<GridState> {};

// Each phone derives its colour from the room's master colour and its own role. With White in the
// room, a plays White and b plays Black.
TEST_P(OtherMatchProcessColourTest, TheMasterPlaysTheRoomsColourAndTheOtherPhoneTheOpposite)
{
    const GridState master = GetParam();
    Meet(master);
    auto ofA = ProcessOf(a);
    auto ofB = ProcessOf(b);
    // The ids are read crosswise: a sees the 5 that b set, and b sees a's 3.
    EXPECT_EQ(ofA->OtherAvatarId(), 5);
    EXPECT_EQ(ofB->OtherAvatarId(), 3);
    // The settings are made and fetched inside the phone's run, which keeps the two phones'
    // instances apart although they share a process.
    const auto settingsOfA = phoneA.run([&] {
        ofA->MakeGameSettings("Bee");
        return GameSettings::Instance();
    });
    const auto settingsOfB = phoneB.run([&] {
        ofB->MakeGameSettings("Ay");
        return GameSettings::Instance();
    });
    EXPECT_EQ(settingsOfA->MyColor(), master);
    EXPECT_EQ(settingsOfB->MyColor(), master == GridState::Black ? GridState::White : GridState::Black);
    EXPECT_EQ(ofA->MyColor(), settingsOfA->MyColor());
    EXPECT_EQ(settingsOfA->Mode(), GameSettings::GameMode::Multi);
    EXPECT_EQ(settingsOfA->OtherUuid(), "uuid-b");
    EXPECT_EQ(settingsOfA->OtherName(), "Bee");
    EXPECT_EQ(settingsOfB->OtherUuid(), "uuid-a");
    EXPECT_EQ(settingsOfB->OtherName(), "Ay");
    // A game between two people has no AI level, so the parameter must be the invalid one.
    EXPECT_EQ(settingsOfA->AiParam(), SettingData::AiLevel::AiParameter::Invalid());
    EXPECT_EQ(settingsOfA->BeforeRate(), 1480.0f);
}

// Both colours are needed: with Black alone, a process that gave the master Black whatever the
// room said would still pass.
INSTANTIATE_TEST_SUITE_P(BothColours, OtherMatchProcessColourTest,
                         ::testing::Values(GridState::Black, GridState::White));

// An empty value and a value of the wrong type both read as -1. The string "7" is not converted to
// the number 7.
TEST_F(OtherMatchProcessTest, APlayerWithoutAnAvatarOrWithABadOneHasNone)
{
    Meet(GridState::Black);
    for (const auto& avatar :
         {platform::room::PropertyValue{std::monostate{}}, platform::room::PropertyValue{std::string("7")}}) {
        ASSERT_TRUE(b.setLocalPlayerProperties({{"AvaId", avatar}}));
        LockStep(3);
        EXPECT_EQ(ProcessOf(a)->OtherAvatarId(), -1);
    }
}

// Both checks arrive in each round, so the colour is the only thing left that can hold the game
// back.
TEST_F(OtherMatchProcessTest, ARoomWithoutAPlayableMasterColourNeverStartsAGame)
{
    Meet(GridState::Black);
    // A peer's bad write: "MC" of another type, then a colour nobody can play.
    for (const auto& bad :
         {platform::room::PropertyValue{std::string("Black")}, platform::room::PropertyValue{std::int32_t{0}}}) {
        ASSERT_TRUE(b.setRoomProperties({{"MC", bad}}));
        LockStep(3);
        // Built after the bad write has had its frames to arrive, so this process starts out with
        // the bad colour in the room.
        auto process = ProcessOf(a);
        process->ReceiveRpcResponse("uuid-a");
        process->ReceiveRpcResponse("uuid-b");
        EXPECT_FALSE(process->CanPlayGame());
    }
}

TEST_F(OtherMatchProcessTest, BothPhonesEnterTheGameOnlyWhenBothHaveLoadedIt)
{
    Meet(GridState::White);
    EnterMatching();
    auto ofA = ProcessOf(a);
    auto ofB = ProcessOf(b);
    phoneA.run([&] { ofA->MakeGameSettings("B"); });
    phoneB.run([&] { ofB->MakeGameSettings("A"); });

    // Forgets whatever was heard up to here, so the count of one further down covers LoadGameScene
    // alone.
    heardByB.keys.clear();
    phoneA.run([&] { ofA->LoadGameScene({}); });
    // No frame has been stepped yet, so the overlay must go up within the call itself.
    EXPECT_TRUE(OverlayShowing(phoneA));
    // These frames are ample for a's own load. It still stays in "Matching", since b has not
    // reported its load as finished.
    LockStep(30);
    EXPECT_EQ(ActiveScene(phoneA), "Matching") << "a waits for b's game scene";
    EXPECT_TRUE(Own(PlayerPropertyWrapper::IsFinishedLoadSceneKey(), a));
    EXPECT_EQ(Own(PlayerPropertyWrapper::PlayerColorKey(), a), GridState::White);
    EXPECT_EQ(Own(PlayerPropertyWrapper::AvatarIdKey(), a), 3) << "the other keys stay";
    // Colour and load flag travel together in one change, so b never hears of a finished load
    // without the colour.
    ASSERT_EQ(heardByB.keys.size(), 1u);
    EXPECT_EQ(heardByB.keys.back(), (std::set<std::string>{"Color", "LoadEnd"})) << "only the changed keys are sent";

    phoneB.run([&] { ofB->LoadGameScene({}); });
    ofA.reset();  // the matchmaking scene's objects go with it; the change holds what it needs
    ofB.reset();
    // stepUntil advances phoneA and the condition advances phoneB, which keeps both moving
    // together for up to 300 frames.
    ASSERT_TRUE(phoneA.stepUntil(
        [&] {
            phoneB.step();
            return ActiveScene(phoneA) == "GameMain" && ActiveScene(phoneB) == "GameMain";
        },
        300));
    LockStep(2);
    for (auto* phone : {&phoneA, &phoneB}) {
        // The old scene must be unloaded, not merely left inactive behind the game.
        EXPECT_FALSE(phone->scenes().getSceneByName(SceneNames::Matching).isValid()) << phone->context().name();
        EXPECT_FALSE(OverlayShowing(*phone)) << phone->context().name();
    }
    EXPECT_EQ(Own(PlayerPropertyWrapper::PlayerColorKey(), b), GridState::Black);
}

TEST_F(OtherMatchProcessTest, ACancelledLoadStartsNothingOrGivesTheScreenBack)
{
    Meet(GridState::Black);
    EnterMatching();
    auto ofA = ProcessOf(a);
    phoneA.run([&] { ofA->MakeGameSettings("B"); });

    platform::CancellationSource cancelled;
    // The token is cancelled before the load begins, so neither the overlay nor the game scene may
    // appear.
    cancelled.cancel();
    phoneA.run([&] { ofA->LoadGameScene(cancelled.token()); });
    LockStep(5);
    EXPECT_FALSE(OverlayShowing(phoneA));
    EXPECT_FALSE(phoneA.scenes().getSceneByName(SceneNames::GameMain).isValid()) << "no load was started";
    // The other phone waits on this flag, so a load that never began must not set it.
    EXPECT_FALSE(Own(PlayerPropertyWrapper::IsFinishedLoadSceneKey(), a));

    // Cancelled while waiting for the other phone: the overlay goes, the scene stays.
    platform::CancellationSource handOff;
    // The same process is used again, so the refused load above must not prevent a later one.
    phoneA.run([&] { ofA->LoadGameScene(handOff.token()); });
    // b never loads the game here, so a is certain to be still waiting, overlay up, when the
    // cancel comes.
    LockStep(10);
    ASSERT_TRUE(OverlayShowing(phoneA));
    handOff.cancel();
    LockStep(3);
    EXPECT_FALSE(OverlayShowing(phoneA));
    EXPECT_EQ(ActiveScene(phoneA), "Matching");
}

}  // namespace
