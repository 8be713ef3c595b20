// The client's states and local rules, in-process.
#include "InProcessRoomFixture.hpp"

#include <functional>

namespace platform::room::testing {
namespace {

// Each call answers at once from the client's own state: a refusal returns false and needs no
// frame. The test walks the client from Disconnected through the lobby into a room and tries, at
// each stage, operations that do not fit it.
TEST_F(InProcessRoomTest, OperationsAreRefusedOutsideTheirStates)
{
    RoomClient& client = a.client;
    EXPECT_FALSE(client.joinLobby());
    EXPECT_FALSE(client.createRoom(std::nullopt, matchingOptions()));
    EXPECT_FALSE(client.joinRandomRoom({}));
    EXPECT_FALSE(client.leaveRoom());
    EXPECT_FALSE(client.reconnectAndRejoin()) << "no last room";
    EXPECT_FALSE(client.setRoomProperties({{"X", true}}));
    EXPECT_FALSE(client.rpc(1, "m", {}, RpcTarget::AllViaServer));
    EXPECT_FALSE(client.isConnected());

    ASSERT_TRUE(client.connect(kVersion));
    EXPECT_FALSE(client.connect(kVersion)) << "only from Disconnected";
    EXPECT_FALSE(client.joinLobby()) << "not yet connected";
    frames(1);
    EXPECT_EQ(client.state(), ClientState::Connected);
    EXPECT_TRUE(client.joinLobby());
    frames(1);
    EXPECT_EQ(client.state(), ClientState::InLobby);
    EXPECT_TRUE(client.joinLobby()) << "joining the lobby again raises it again";
    frames(1);
    EXPECT_EQ(a.log.count("lobbyJoined"), 2);

    ASSERT_TRUE(client.createRoom("r", matchingOptions()));
    // The state changes inside the call, which blocks a second join while the first is under way.
    EXPECT_EQ(client.state(), ClientState::Joining);
    EXPECT_TRUE(client.isConnected()) << "connected while joining";
    EXPECT_FALSE(client.inRoom());
    EXPECT_FALSE(client.joinRandomRoom({}));
    frames(1);
    EXPECT_EQ(a.log.events.back(), "roomJoined");
    EXPECT_EQ(a.log.events[a.log.events.size() - 2], "roomCreated");
    EXPECT_FALSE(client.joinLobby());
    EXPECT_FALSE(client.connect(kVersion));
}

// Writes at the send rate are applied and notified locally at once but gathered for the server, a
// later value of a key replacing the earlier one. The requests tried below push the gathered
// writes out ahead of themselves, so the server sees things in the order of the calls.
TEST_F(InProcessRoomTest, WritesAtTheSendRateGoOutTogetherAndEveryOtherRequestTakesThemAlong)
{
    match();
    // The interval is measured on this clock, so it has to follow network time. Six frames of
    // 16667 us make 100002 us, just over the 100 ms interval.
    a.client.setClock([this] { return network.now(); });
    a.client.setPropertySendInterval(100ms);
    // A second of clock writes, one a frame: each is the writer's at once, the server gets ten.
    float clock = 300.0f;
    // One send in six frames gives b 10 notifications for 60 writes, while a gets 60 local ones.
    // BT runs from 300 down to 240.
    for (int i = 0; i < 60; ++i) {
        clock -= 1.0f;
        ASSERT_TRUE(a.client.setRoomPropertiesAtSendRate({{"BT", clock}, {"WT", 300.0f}}));
        EXPECT_EQ(std::get<float>(a.client.room()->customProperties().at("BT")), clock);
        frames(1);
    }
    EXPECT_EQ(a.log.count("roomProps:BT,WT"), 60);
    EXPECT_EQ(b.log.count("roomProps:BT,WT"), 10);
    frames(6);
    EXPECT_EQ(std::get<float>(b.client.room()->customProperties().at("BT")), clock) << "the latest value arrives";

    // A move, a claim and a call between two sends go at once, each after the writes gathered before it.
    b.listen(7, {"ForceFinish"});
    b.log.clear();
    // One request that must not wait for the interval, with the entry it leaves in b's log. A
    // call's entry reads method, sending actor, arguments.
    struct Case {
        const char* name;
        std::function<void()> send;
        std::string arrives;
    };
    const Case cases[] = {
        {"move",
         [&] {
             a.client.setRoomProperties({{"PP", std::int32_t{19}}});
         },
         "roomProps:PP"},
        {"claim",
         [&] {
             a.client.setRoomProperties({{"Win", std::int32_t{1}}}, PropertyTable{{"Win", std::int32_t{0}}});
         },
         "roomProps:Win"},
        {"call", [&] { a.client.rpc(7, "ForceFinish", {std::int32_t{1}}, RpcTarget::AllBuffered); },
         "rpc:ForceFinish:1:1"},
    };
    // After one frame b must hold exactly these two entries. If the gathered BT write stayed
    // behind, the first would be missing; if it went out after the request, the two would be
    // swapped.
    for (const Case& each : cases) {
        b.log.clear();
        clock -= 1.0f;
        ASSERT_TRUE(a.client.setRoomPropertiesAtSendRate({{"BT", clock}}));
        each.send();
        frames(1);
        EXPECT_EQ(b.log.events, (std::vector<std::string>{"roomProps:BT", each.arrives})) << each.name;
    }

    // What was gathered reaches the server before a disconnect.
    ASSERT_TRUE(a.client.setRoomPropertiesAtSendRate({{"WT", 2.0f}}));
    a.client.disconnect();
    frames(2);
    // b is still a member, so the room outlives a's departure and can be asked for its values.
    EXPECT_EQ(std::get<float>(serverRoom()->properties.at("WT")), 2.0f);
}

// The two-minute TTL would hold the place of a dropped player. A leave gives the place up, so the
// server lists one player afterwards where a drop would leave two.
TEST_F(InProcessRoomTest, LeaveIsImmediateLocallyAndClearsTheLastRoom)
{
    match();
    setTtls(120000);
    ASSERT_TRUE(b.client.leaveRoom());
    EXPECT_EQ(b.client.state(), ClientState::Leaving);
    EXPECT_FALSE(b.client.inRoom());
    EXPECT_EQ(b.client.room(), nullptr);
    EXPECT_TRUE(b.client.isConnected());
    EXPECT_FALSE(b.client.lastRoomName());
    frames(2);
    EXPECT_EQ(b.log.events, (std::vector<std::string>{"leftRoom", "lobbyJoined"})) << "auto lobby join after a leave";
    EXPECT_TRUE(a.log.saw("playerLeft:2")) << "a leave is for good, whatever the TTL";
    EXPECT_EQ(serverRoom()->players.size(), 1u);
}

// After a disconnect the client still has its last room, and with the TTL set the server keeps
// actor 2 as inactive. reconnectAndRejoin() needs both.
TEST_F(InProcessRoomTest, DisconnectIsNotALeaveAndKeepsTheLastRoom)
{
    match();
    setTtls(120000);
    b.client.disconnect();
    EXPECT_EQ(b.client.state(), ClientState::Disconnecting);
    EXPECT_FALSE(b.client.isConnected());
    EXPECT_FALSE(b.client.reconnectAndRejoin()) << "not before Disconnected";
    frames(1);
    EXPECT_EQ(b.log.events, std::vector<std::string>{"disconnected"}) << "no connectionLost for a disconnect";
    EXPECT_EQ(b.client.state(), ClientState::Disconnected);
    EXPECT_TRUE(a.log.saw("activity:2:inactive")) << "the server treats it as a drop";

    ASSERT_TRUE(b.client.reconnectAndRejoin());
    EXPECT_FALSE(b.client.reconnectAndRejoin()) << "connecting";
    frames(1);
    EXPECT_EQ(b.client.state(), ClientState::Joining);
    EXPECT_FALSE(b.client.reconnectAndRejoin()) << "joining";
    frames(1);
    EXPECT_TRUE(b.client.inRoom());
    // Auto lobby join has been on since match(), so the missing entry shows that a rejoin passes
    // over it.
    EXPECT_FALSE(b.log.saw("lobbyJoined")) << "a rejoin goes straight back into the room";
}

TEST_F(InProcessRoomTest, AKickIsAConnectionLostWithTheServersCause)
{
    match();
    network.kick(b.id, DisconnectCause::ServerLogic);
    frames(1);
    EXPECT_EQ(b.log.events, (std::vector<std::string>{"connectionLost:ServerLogic", "disconnected"}));
    EXPECT_TRUE(a.log.saw("playerLeft:2"));
    EXPECT_TRUE(b.client.lastRoomName()) << "a lost link keeps the room for a rejoin";
    EXPECT_FALSE(network.linkUp(b.id));
}

// Both checked writes leave before either is answered. The server takes a's first: Win is 0 as
// expected and becomes 1. When b's arrives, Win is no longer 0, so it is turned down. b hears of
// a's value first and of its own failure second.
TEST_F(InProcessRoomTest, CompareAndSetAppliesOnlyOneOfTwoRacingWrites)
{
    match();
    PropertyTable expected{{"Win", std::int32_t{0}}};
    ASSERT_TRUE(a.client.setRoomProperties({{"Win", std::int32_t{1}}}, expected));
    ASSERT_TRUE(b.client.setRoomProperties({{"Win", std::int32_t{2}}}, expected));
    EXPECT_TRUE(a.log.events.empty()) << "a checked write waits for the server";
    EXPECT_EQ(std::get<std::int32_t>(a.client.room()->customProperties().at("Win")), 0);
    frames(2);

    EXPECT_EQ(a.log.events, std::vector<std::string>{"roomProps:Win"});
    EXPECT_EQ(b.log.events, (std::vector<std::string>{"roomProps:Win", "setFailed:room:Win"}));
    EXPECT_EQ(std::get<std::int32_t>(serverRoom()->properties.at("Win")), 1);
    EXPECT_EQ(std::get<std::int32_t>(a.client.room()->customProperties().at("Win")), 1);
    EXPECT_EQ(std::get<std::int32_t>(b.client.room()->customProperties().at("Win")), 1);

    ASSERT_TRUE(
        b.client.setLocalPlayerProperties({{"BattleEnd", true}}, PropertyTable{{"BattleEnd", std::monostate{}}}));
    frames(2);
    EXPECT_TRUE(b.log.saw("playerProps:2:BattleEnd")) << "an absent key matches an expected null";
    // Passing a table of expected values, even an empty one, makes this a checked write, which the
    // server has to judge. An unchecked player write is accepted outside a room.
    EXPECT_FALSE(c.client.setLocalPlayerProperties({{"X", true}}, PropertyTable{})) << "a checked write needs a room";
}

// View 8 has no endpoint and view 7 does not listen for "Unknown", so a logs two lines and still
// runs the third call. b has left before the calls arrive and logs all three.
TEST_F(InProcessRoomTest, RemoteCallsWithoutAReceiverAreDroppedWithALogLine)
{
    match();
    a.listen(7, {"CheckResponse"});
    ASSERT_TRUE(a.client.rpc(8, "CheckResponse", {}, RpcTarget::AllViaServer));
    ASSERT_TRUE(a.client.rpc(7, "Unknown", {}, RpcTarget::AllViaServer));
    ASSERT_TRUE(a.client.rpc(7, "CheckResponse", {std::string("x")}, RpcTarget::AllViaServer));
    ASSERT_TRUE(b.client.leaveRoom());  // the calls reach b after it left
    frames(2);
    EXPECT_EQ(a.log.count("rpc:CheckResponse:1:x"), 1);
    ASSERT_EQ(a.logLines.size(), 2u);
    EXPECT_NE(a.logLines[0].find("no endpoint for view 8"), std::string::npos);
    EXPECT_NE(a.logLines[1].find("unknown on view 7"), std::string::npos);
    ASSERT_EQ(b.logLines.size(), 3u);
    for (const auto& line : b.logLines) EXPECT_NE(line.find("not in a room"), std::string::npos) << line;
}

// Unregisters itself, and another listener, from inside a notification.
class Quitter final : public RoomListener {
public:
    // Not owned. Both pointers must be set before the first notification, which uses them straight
    // away.
    RoomClient::Registration* own = nullptr;
    RoomClient::Registration* other = nullptr;
    int calls = 0;
    void roomPropertiesChanged(const PropertyTable&) override
    {
        ++calls;
        own->reset();
        other->reset();
    }
};

TEST_F(InProcessRoomTest, RegistrationsMayEndInsideCallbacksAndOutliveTheClient)
{
    match();
    Quitter quitter;
    EventLog later;
    auto first = a.client.subscribe(quitter);
    auto second = a.client.subscribe(later);
    quitter.own = &first;
    quitter.other = &second;
    // Local notifications run inside the call, so no frame is needed. The first write reaches
    // quitter, which removes itself and later before later's turn; the second reaches neither.
    ASSERT_TRUE(a.client.setRoomProperties({{"X", true}}));
    ASSERT_TRUE(a.client.setRoomProperties({{"X", false}}));
    EXPECT_EQ(quitter.calls, 1);
    EXPECT_TRUE(later.events.empty()) << "removed before its turn";

    // A newer endpoint on the same view replaces the older; ending the older keeps the newer.
    a.listen(5, {"Old"});
    a.listen(5, {"New"});
    // The front endpoint is the one for "Old". Its reset must not take the view away from the
    // endpoint that replaced it.
    a.endpoints.front().reset();
    ASSERT_TRUE(a.client.rpc(5, "New", {}, RpcTarget::AllBuffered));
    EXPECT_TRUE(a.log.saw("rpc:New:1:"));

    // The registration lives in the outer scope and the client in the inner one, so the reset
    // below runs after the client is gone and must not reach into it.
    RoomClient::Registration survivor;
    {
        RoomClient shortLived(network.transport(network.addPhone()));
        survivor = shortLived.subscribe(later);
    }
    survivor.reset();
}

TEST_F(InProcessRoomTest, PlayerChangesMadeWhileJoiningReachTheRoom)
{
    connect(a);
    connect(b);
    ASSERT_TRUE(a.client.createRoom(std::nullopt, matchingOptions()));
    frames(1);
    ASSERT_TRUE(b.client.joinRandomRoom({{"RS", std::int32_t{0}}}));
    // The join has already been requested, so this change comes too late for it and has to reach
    // the room separately.
    ASSERT_TRUE(b.client.setLocalPlayerProperties({{"AvaId", std::int32_t{4}}}));
    frames(3);
    ASSERT_TRUE(b.client.inRoom());
    EXPECT_EQ(std::get<std::int32_t>(b.client.localPlayer()->properties.at("AvaId")), 4);
    EXPECT_EQ(std::get<std::int32_t>(a.client.room()->player(2)->properties.at("AvaId")), 4);
}

TEST_F(InProcessRoomTest, WritesOverTheSizeLimitsAreRefusedByTheCaller)
{
    match();
    EXPECT_FALSE(a.client.setRoomProperties({{std::string(RoomLimits::kMaxKeyBytes + 1, 'k'), true}}));
    EXPECT_FALSE(a.client.setRoomProperties({{"k", std::string(RoomLimits::kMaxStringBytes + 1, 'v')}}));
    EXPECT_FALSE(
        a.client.rpc(1, "m", RpcArguments(RoomLimits::kMaxRpcArguments + 1, std::int32_t{0}), RpcTarget::AllViaServer));
    PropertyTable many;
    for (std::size_t i = 0; i < RoomLimits::kMaxTableEntries; ++i) many["k" + std::to_string(i)] = true;
    // A full table is accepted although the room already holds keys of its own, so one write and
    // the stored table have separate bounds. more has as many entries again under new keys and
    // would take the stored table past its bound.
    ASSERT_TRUE(a.client.setRoomProperties(many));
    PropertyTable more;
    for (std::size_t i = 0; i < RoomLimits::kMaxTableEntries; ++i) more["m" + std::to_string(i)] = true;
    EXPECT_FALSE(a.client.setRoomProperties(more)) << "the stored table would pass its bound";
    // One notification for the one accepted write; the refused ones report nothing.
    EXPECT_TRUE(a.log.events.size() == 1u);
}

}  // namespace
}  // namespace platform::room::testing
