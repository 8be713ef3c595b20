// The behaviours online play relies on, one test each, in-process.
#include "InProcessRoomFixture.hpp"

namespace platform::room::testing {
namespace {

// The table is taken by value, so the caller's table, such as the client's own room copy, stays
// untouched. The result is the full table with the move in it, and writing it sends all its keys.
PropertyTable withMove(PropertyTable table, std::int32_t color, std::int32_t point)
{
    table["PC"] = color;
    table["PP"] = point;
    return table;
}

// Reads the local copy inside the notification.
class CopyReader final : public RoomListener {
public:
    explicit CopyReader(RoomClient& client) : client_(client) {}
    void roomPropertiesChanged(const PropertyTable&) override
    {
        auto room = client_.room();
        seenPoint = std::get<std::int32_t>(room->customProperties().at("PP"));
    }
    std::int32_t seenPoint = -1;

private:
    RoomClient& client_;
};

// The write merges into a's copy and then notifies, both before setRoomProperties() returns: the
// reader finds PP already at 19 with no frame run.
TEST_F(InProcessRoomTest, LocalRoomNotificationRunsInsideTheCallOnTheMergedCopy)
{
    match();
    CopyReader reader(a.client);
    auto subscription = a.client.subscribe(reader);
    auto table = withMove(a.client.room()->customProperties(), 2, 19);

    ASSERT_TRUE(a.client.setRoomProperties(table));

    // The entry names each key of the written table, not just PC and PP, in byte order, so WT
    // precedes Win.
    EXPECT_EQ(a.log.events, std::vector<std::string>{"roomProps:BT,MC,PC,PP,RS,WT,Win"});
    EXPECT_EQ(reader.seenPoint, 19);
    EXPECT_TRUE(b.log.events.empty()) << "the other phone hears of it only at its dispatch";
    frames(1);
    EXPECT_EQ(b.log.events, std::vector<std::string>{"roomProps:BT,MC,PC,PP,RS,WT,Win"});
}

// Notes, with each room-property notification, whether it comes from the dispatch;
// the first dispatched one writes a clock from inside it.
class DispatchWatcher final : public RoomListener {
public:
    explicit DispatchWatcher(RoomClient& client) : client_(client) {}
    void roomPropertiesChanged(const PropertyTable&) override
    {
        seen.push_back(client_.dispatching());
        // The write below notifies this listener again, inside this call. That nested run finds
        // dispatching() false and ends here; wrote, set before the write, keeps a later dispatched
        // notification from writing again.
        if (!client_.dispatching() || wrote) return;
        wrote = true;
        auto table = client_.room()->customProperties();
        table["BT"] = 1.0f;
        client_.setRoomProperties(table);
    }
    std::vector<bool> seen;
    bool wrote = false;

private:
    RoomClient& client_;
};

TEST_F(InProcessRoomTest, WhatTheDispatchDeliversIsDispatchedAndAWriteMadeInsideItIsLocal)
{
    match();
    DispatchWatcher watcher(b.client);
    auto subscription = b.client.subscribe(watcher);
    ASSERT_TRUE(a.client.setRoomProperties(withMove(a.client.room()->customProperties(), 2, 19)));
    EXPECT_FALSE(a.client.dispatching());
    frames(1);
    // true is a's move, delivered by the dispatch; false is b's own clock write, made inside that
    // same dispatch. A listener can thus tell its own phone's writes from the other's even when
    // they nest.
    EXPECT_EQ(watcher.seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(b.client.dispatching());
}

// The sender does not get its own write back, so two writes give a two entries and b two. Because
// the clock write carries the whole table, the old move travels again with it: a receiver sees PC
// 2 and PP 19 a second time and must not take them for a new move.
TEST_F(InProcessRoomTest, RelayReachesTheOtherWithoutEchoAndCarriesTheWholeTable)
{
    match();
    ASSERT_TRUE(a.client.setRoomProperties(withMove(a.client.room()->customProperties(), 2, 19)));
    frames(2);
    // The master's next clock write re-sends the last move with it.
    auto table = a.client.room()->customProperties();
    table["BT"] = 299.5f;
    ASSERT_TRUE(a.client.setRoomProperties(table));
    frames(2);

    EXPECT_EQ(a.log.count("roomProps:BT,MC,PC,PP,RS,WT,Win"), 2) << "only the two local notifications";
    EXPECT_EQ(b.log.count("roomProps:BT,MC,PC,PP,RS,WT,Win"), 2);
    const auto& seen = b.client.room()->customProperties();
    EXPECT_EQ(std::get<float>(seen.at("BT")), 299.5f);
    EXPECT_EQ(std::get<std::int32_t>(seen.at("PP")), 19);
    EXPECT_EQ(std::get<std::int32_t>(seen.at("PC")), 2) << "an int32 stays an int32, as enums travel";
}

// Arrival decides, not sending. b's write leaves at 0 ms and needs 50 ms; a's leaves at 10 ms
// without delay and is first at the server. Y becomes 1 and then 2, while X and Z, each written by
// one side, both stay.
TEST_F(InProcessRoomTest, ServerMergesPerKeyAndTheLastArrivalWins)
{
    match();
    network.setLatency(b.id, 50ms, 0ms);
    ASSERT_TRUE(b.client.setRoomProperties({{"Y", std::int32_t{2}}, {"Z", std::int32_t{2}}}));
    network.advance(10ms);
    ASSERT_TRUE(a.client.setRoomProperties({{"X", std::int32_t{1}}, {"Y", std::int32_t{1}}}));
    frames(5);

    auto stored = serverRoom()->properties;
    EXPECT_EQ(std::get<std::int32_t>(stored.at("X")), 1);
    EXPECT_EQ(std::get<std::int32_t>(stored.at("Y")), 2) << "b's write arrived last";
    EXPECT_EQ(std::get<std::int32_t>(stored.at("Z")), 2);
    EXPECT_EQ(std::get<float>(stored.at("BT")), 300.0f) << "keys nobody wrote stay";
    EXPECT_EQ(a.client.room()->customProperties(), stored) << "a heard b's write after its own";

    ASSERT_TRUE(a.client.setRoomProperties({{"X", std::monostate{}}}));
    frames(4);
    EXPECT_EQ(serverRoom()->properties.count("X"), 0u) << "null deletes";
    EXPECT_EQ(b.client.room()->customProperties().count("X"), 0u);
}

// The filter is matched against the lobby copy, which takes the keys listed in lobbyVisibleKeys.
// c's room lists none and a's has RS 1, so a search for RS 0 finds nothing until a writes RS 0 and
// the server carries it into that copy.
TEST_F(InProcessRoomTest, RandomJoinFiltersOnTheLobbyCopyOfRoomState)
{
    connect(a);
    connect(b);
    connect(c);
    RoomOptions unlisted = matchingOptions();
    unlisted.lobbyVisibleKeys.clear();
    ASSERT_TRUE(c.client.createRoom("unlisted", unlisted));
    ASSERT_TRUE(a.client.createRoom(std::nullopt, matchingOptions(1)));  // "RS" Matched
    frames(2);
    ASSERT_TRUE(b.client.joinRandomRoom({{"RS", std::int32_t{0}}}));
    frames(2);
    EXPECT_TRUE(b.log.saw("randomJoinFailed")) << "neither an unlisted key nor another value matches";
    EXPECT_EQ(b.client.state(), ClientState::InLobby);

    auto table = a.client.room()->customProperties();
    table["RS"] = std::int32_t{0};
    ASSERT_TRUE(a.client.setRoomProperties(table));
    frames(1);
    EXPECT_EQ(std::get<std::int32_t>(serverRoom()->lobbyProperties.at("RS")), 0);
    ASSERT_TRUE(b.client.joinRandomRoom({{"RS", std::int32_t{0}}}));
    frames(2);
    ASSERT_TRUE(b.client.inRoom());
    EXPECT_EQ(b.client.room()->name(), a.client.room()->name());

    // Matched, closed and hidden: nobody else gets in, even asking for Matched.
    ASSERT_TRUE(a.client.setRoomProperties({{"RS", std::int32_t{1}}}));
    ASSERT_TRUE(a.client.setRoomAttributes({false, false, std::nullopt, std::nullopt}));
    // b gives up its place first, so a full room cannot be the reason d is kept out.
    ASSERT_TRUE(b.client.leaveRoom());
    frames(3);
    Phone d(network);
    d.client.setAutoJoinLobby(true);
    ASSERT_TRUE(d.client.connect(kVersion));
    // frames() services a, b and c but not d, so d is stepped by hand.
    for (int i = 0; i < 3; ++i) {
        network.advance(kFrame);
        d.client.service();
    }
    ASSERT_TRUE(d.client.joinRandomRoom({{"RS", std::int32_t{1}}}));
    network.advance(kFrame);
    d.client.service();
    EXPECT_TRUE(d.log.saw("randomJoinFailed"));
}

// The sender waits for the server's copy just as the receiver does. Nothing is left in the room's
// cache, unlike with AllBuffered, so there is no call to replay to a player who comes in later.
TEST_F(InProcessRoomTest, AllViaServerCallComesBackToTheSenderThroughTheServer)
{
    match();
    a.listen(7, {"CheckResponse"});
    b.listen(7, {"CheckResponse"});

    ASSERT_TRUE(a.client.rpc(7, "CheckResponse", {std::string("uuid-a")}, RpcTarget::AllViaServer));
    EXPECT_TRUE(a.log.events.empty()) << "not run inside the call";
    frames(1);

    EXPECT_EQ(a.log.events, std::vector<std::string>{"rpc:CheckResponse:1:uuid-a"});
    EXPECT_EQ(b.log.events, std::vector<std::string>{"rpc:CheckResponse:1:uuid-a"});
    EXPECT_TRUE(serverRoom()->cache.empty());
}

// The joiner answers from inside its own joined notification.
class AnswerOnJoin final : public RoomListener {
public:
    explicit AnswerOnJoin(RoomClient& client) : client_(client) {}
    // Calling from inside the joined notification leaves no frame between the join and the call,
    // the tightest case for their order.
    void roomJoined() override { client_.rpc(7, "CheckResponse", {std::string("uuid-b")}, RpcTarget::AllViaServer); }

private:
    RoomClient& client_;
};

// A phone must know the caller before it runs the call. a hears of actor 2 entering first and gets
// its call after that, even with 30 ms added on the way to a.
TEST_F(InProcessRoomTest, JoinIsOrderedBeforeTheJoinersFirstCall)
{
    connect(a);
    connect(b);
    a.listen(7, {"CheckResponse"});
    b.listen(7, {"CheckResponse"});
    AnswerOnJoin answer(b.client);
    auto subscription = b.client.subscribe(answer);
    network.setLatency(a.id, 0ms, 30ms);  // a slow receiver changes nothing of the order
    ASSERT_TRUE(a.client.createRoom(std::nullopt, matchingOptions()));
    frames(3);
    ASSERT_TRUE(b.client.joinRandomRoom({{"RS", std::int32_t{0}}}));
    frames(6);

    long entered = a.log.indexOf("playerEntered:2");
    long call = a.log.indexOf("rpc:CheckResponse:2:uuid-b");
    // A missing entry gives a negative index, and for entered that would satisfy the comparison
    // below, so presence is checked first.
    ASSERT_GE(entered, 0);
    ASSERT_GE(call, 0);
    EXPECT_LT(entered, call);
    EXPECT_TRUE(b.log.saw("rpc:CheckResponse:2:uuid-b"));
}

struct MasterSwitchCase {
    const char* name;
    // In milliseconds; 0 leaves the TTLs the room was created with.
    std::int32_t playerTtl;
    bool leave;  // otherwise the link is cut
    const char* seenFirst;
};

class MasterSwitchTest : public InProcessRoomTest, public ::testing::WithParamInterface<MasterSwitchCase> {};

// a is actor 1 and b actor 2. After a leave, or a drop without a TTL, a is gone from the room.
// With a TTL it stays listed as inactive, still the lowest number, and is passed over because the
// master has to be active.
TEST_P(MasterSwitchTest, MasterIsTheCreatorAndMovesToTheLowestActiveActor)
{
    const auto& param = GetParam();
    match();
    if (param.playerTtl != 0) setTtls(param.playerTtl);
    EXPECT_TRUE(a.client.isMasterClient());
    EXPECT_FALSE(b.client.isMasterClient());
    EXPECT_FALSE(c.client.isMasterClient()) << "not in a room";

    if (param.leave) {
        ASSERT_TRUE(a.client.leaveRoom());
        EXPECT_FALSE(a.client.isMasterClient()) << "false as soon as the room is left";
    } else {
        network.cut(a.id, DisconnectCause::ClientTimeout);
    }
    frames(2);

    EXPECT_FALSE(a.client.isMasterClient());
    EXPECT_TRUE(b.client.isMasterClient());
    long first = b.log.indexOf(param.seenFirst);
    long master = b.log.indexOf("master:2");
    ASSERT_GE(first, 0);
    EXPECT_GT(master, first) << "the switch comes after the leave or activity event";
    EXPECT_EQ(serverRoom()->masterActor, 2);
}

// The case names become part of the test names, where GoogleTest takes letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MasterSwitchTest,
                         ::testing::Values(MasterSwitchCase{"Leave", 0, true, "playerLeft:1"},
                                           MasterSwitchCase{"DropWithoutTtl", 0, false, "playerLeft:1"},
                                           MasterSwitchCase{"DropWithTtl", 120000, false, "activity:1:inactive"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A drop under a TTL marks the player but keeps the entry, so playerCount() and others() include
// players who are not connected. Code that needs a present opponent must look at isInactive.
TEST_F(InProcessRoomTest, InactivePlayersStayInThePlayerList)
{
    match();
    setTtls(120000);
    network.cut(a.id, DisconnectCause::ClientTimeout);
    frames(2);

    auto room = b.client.room();
    ASSERT_EQ(room->playerCount(), 2);
    auto others = room->others();
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0]->actor, 1);
    EXPECT_TRUE(others[0]->isInactive);
    EXPECT_TRUE(b.log.saw("activity:1:inactive"));
    EXPECT_FALSE(b.log.saw("playerLeft:1"));
    auto stored = serverRoom();
    ASSERT_EQ(stored->players.size(), 2u);
    EXPECT_TRUE(stored->players[0].inactive);
    ASSERT_TRUE(stored->players[0].removeAt);
    // The place expires 120 s after the cut, not after b hears of it. Two frames have passed
    // since: 120000000 - 33334 = 119966666 us are left.
    EXPECT_EQ(*stored->players[0].removeAt - network.now(), RoomTime(120000ms) - 2 * kFrame);
}

// The TTL that counts is the one in force when a player drops. a first drops under 120000 ms and
// turns inactive; after the rejoin the TTL is 0, and the same cut removes it.
TEST_F(InProcessRoomTest, TtlsChangedAfterCreationApplyToLaterDrops)
{
    match();
    RoomAttributes ttl;
    ttl.playerTtl = 120000;
    ttl.emptyRoomTtl = 120000;
    ASSERT_TRUE(b.client.setRoomAttributes(ttl));  // any member may
    frames(1);
    EXPECT_EQ(a.client.room()->playerTtl(), 120000) << "relayed to the other member's copy";
    network.cut(a.id, DisconnectCause::ClientTimeout);
    frames(2);
    EXPECT_TRUE(b.log.saw("activity:1:inactive"));

    // Back to 0: the next drop removes the player at once.
    ASSERT_TRUE(a.client.reconnectAndRejoin());
    frames(3);
    ASSERT_TRUE(a.client.inRoom());
    ttl.playerTtl = 0;
    ASSERT_TRUE(a.client.setRoomAttributes(ttl));
    frames(1);
    b.log.clear();
    network.cut(a.id, DisconnectCause::ClientTimeout);
    frames(2);
    EXPECT_TRUE(b.log.saw("playerLeft:1"));
    EXPECT_EQ(b.client.room()->playerCount(), 1);
}

// Two paths bring b up to date. Room state comes with the join as a silent snapshot, while the
// buffered call is replayed from the server's cache after roomJoined. Code that reacts to property
// changes therefore has to read the room's table itself after a rejoin.
TEST_F(InProcessRoomTest, RejoinWithinTheTtlKeepsPropertiesAndReplaysBufferedCalls)
{
    match();
    setTtls(120000);
    a.listen(3, {"ForceFinish"});
    b.listen(3, {"ForceFinish"});
    network.cut(b.id, DisconnectCause::ClientTimeout);
    frames(2);
    ASSERT_EQ(b.client.state(), ClientState::Disconnected);
    a.log.clear();

    // While b is away the master writes the result and force-finishes.
    ASSERT_TRUE(a.client.setRoomProperties({{"Win", std::int32_t{2}}}));
    ASSERT_TRUE(a.client.rpc(3, "ForceFinish", {std::int32_t{2}}, RpcTarget::AllBuffered));
    EXPECT_TRUE(a.log.saw("rpc:ForceFinish:1:2")) << "a buffered call runs locally inside the call";
    frames(1);
    ASSERT_EQ(serverRoom()->cache.size(), 1u);
    // With the few frames around it this stays under the 120 s TTL, so b's place is still held.
    network.advance(100s);
    b.log.clear();

    ASSERT_TRUE(b.client.reconnectAndRejoin());
    EXPECT_FALSE(b.client.reconnectAndRejoin()) << "already under way";
    frames(3);
    ASSERT_TRUE(b.client.inRoom());
    EXPECT_EQ(std::get<std::int32_t>(b.client.room()->customProperties().at("Win")), 2);
    long joined = b.log.indexOf("roomJoined");
    long replayed = b.log.indexOf("rpc:ForceFinish:1:2");
    ASSERT_GE(joined, 0);
    EXPECT_GT(replayed, joined);
    EXPECT_FALSE(b.log.saw("roomProps:Win")) << "the snapshot raises no property notification";
    EXPECT_EQ(b.actor(), 2) << "the same actor";
    // The others see a rejoin as an entry, not as a change to active, so playerEntered can name an
    // actor they already list.
    EXPECT_TRUE(a.log.saw("playerEntered:2"));
    EXPECT_FALSE(a.log.saw("activity:2:active"));
    EXPECT_FALSE(a.client.room()->player(2)->isInactive);
    EXPECT_TRUE(a.client.isMasterClient());
}

// The client does not know that its place has expired, so the first call is accepted and the
// server's refusal arrives later. That refusal clears the last room, which is why the second call
// is turned down locally.
TEST_F(InProcessRoomTest, RejoinAfterTheTtlFailsAndClearsTheLastRoom)
{
    match();
    setTtls(1000);
    network.cut(b.id, DisconnectCause::ClientTimeout);
    frames(2);
    network.advance(1500ms);
    frames(1);
    EXPECT_TRUE(a.log.saw("playerLeft:2")) << "the place expired";
    b.client.setAutoJoinLobby(true);

    ASSERT_TRUE(b.client.reconnectAndRejoin());
    frames(3);
    EXPECT_TRUE(b.log.saw("rejoinFailed"));
    EXPECT_FALSE(b.client.lastRoomName());
    EXPECT_TRUE(b.log.saw("lobbyJoined")) << "back to the service, and auto lobby join";
    EXPECT_FALSE(b.client.reconnectAndRejoin());
}

struct BackgroundCase {
    std::chrono::milliseconds timeout;
    std::chrono::milliseconds pause;
    bool drops;
};

class BackgroundTimeoutTest : public InProcessRoomTest, public ::testing::WithParamInterface<BackgroundCase> {};

// The pause is measured in network time while a goes on playing. b's first frame after the resume
// dispatches what had arrived and then, if the timeout had passed, the loss.
TEST_P(BackgroundTimeoutTest, APausedPhoneDropsOnlyWhenThePauseOutlastsTheTimeout)
{
    const auto& param = GetParam();
    match();
    b.client.setBackgroundTimeout(param.timeout);
    b.client.setPaused(true);
    // Whole frames are run until the pause is covered: 150 ms takes 9 frames, 150003 us, and 300
    // ms takes 18, 300006 us. The 200 ms timeout lies well between, so the rounding cannot change
    // the outcome.
    for (RoomTime paused{0}; paused < RoomTime(param.pause); paused += kFrame) {
        a.client.setRoomProperties({{"BT", 1.0f}});
        frames(1);  // b runs no frames
    }
    EXPECT_TRUE(b.log.events.empty()) << "callbacks wait for the resume";
    b.client.setPaused(false);
    frames(1);

    if (param.drops) {
        // What arrived before the time-out is dispatched first.
        ASSERT_GE(b.log.events.size(), 2u);
        // Checked from the end, since entries for a's clock writes may come before these two.
        EXPECT_EQ(b.log.events[b.log.events.size() - 2], "connectionLost:ClientTimeout");
        EXPECT_EQ(b.log.events.back(), "disconnected");
        EXPECT_TRUE(a.log.saw("playerLeft:2"));
    } else {
        EXPECT_TRUE(b.client.inRoom());
        EXPECT_TRUE(b.log.saw("roomProps:BT"));
        EXPECT_FALSE(a.log.saw("playerLeft:2"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BackgroundTimeoutTest,
                         ::testing::Values(BackgroundCase{200ms, 150ms, false}, BackgroundCase{200ms, 300ms, true},
                                           BackgroundCase{2000ms, 1900ms, false}, BackgroundCase{2000ms, 2100ms, true}),
                         [](const auto& testCase) {
                             return "Timeout" + std::to_string(testCase.param.timeout.count()) + "msPause" +
                                 std::to_string(testCase.param.pause.count()) + "ms";
                         });

// The two failures take different routes. A server that is reached but full ends the link with
// connectionLost and then disconnected; one that cannot be reached gives connectFailed alone. In
// both cases connect() has returned true, so the outcome has to be taken from the notifications.
TEST_F(InProcessRoomTest, RefusalAndFailedEstablishmentArriveThroughTheirOwnNotifications)
{
    network.server().setMaxConcurrentUsers(1);
    connect(a);
    ASSERT_TRUE(b.client.connect(kVersion));
    frames(2);
    EXPECT_EQ(b.log.events, (std::vector<std::string>{"connectionLost:MaxConcurrentUsers", "disconnected"}));
    EXPECT_EQ(b.client.state(), ClientState::Disconnected);
    EXPECT_EQ(network.server().connectedUsers(), 1u);

    network.setServerReachable(false);
    ASSERT_TRUE(c.client.connect(kVersion));
    EXPECT_EQ(c.client.state(), ClientState::Connecting);
    EXPECT_FALSE(c.client.isConnected());
    frames(1);
    EXPECT_EQ(c.log.events, std::vector<std::string>{"connectFailed:ConnectError"});
    EXPECT_EQ(c.client.state(), ClientState::Disconnected);
}

// What is set before there is a room is held by the client and handed over on entering it, for the
// creator as well as for the joiner.
TEST_F(InProcessRoomTest, NameAndAvatarSetBeforeJoiningAreSeenByTheOther)
{
    a.client.setPlayerName("uuid-a");
    ASSERT_TRUE(a.client.setLocalPlayerProperties({{"LoadEnd", false}, {"AvaId", std::int32_t{7}}}));
    // A player outside a room is reported as actor 0; once b has joined, its entries carry 2.
    EXPECT_TRUE(a.log.saw("playerProps:0:AvaId,LoadEnd")) << "kept and notified locally before any connection";
    connect(a);
    connect(b);
    b.client.setPlayerName("uuid-b");
    ASSERT_TRUE(b.client.setLocalPlayerProperties({{"AvaId", std::int32_t{12}}}));
    ASSERT_TRUE(a.client.createRoom(std::nullopt, matchingOptions()));
    frames(2);
    ASSERT_TRUE(b.client.joinRandomRoom({{"RS", std::int32_t{0}}}));
    frames(2);

    auto seenByB = b.client.room()->others();
    ASSERT_EQ(seenByB.size(), 1u);
    EXPECT_EQ(seenByB[0]->name, "uuid-a");
    EXPECT_EQ(std::get<std::int32_t>(seenByB[0]->properties.at("AvaId")), 7);
    auto seenByA = a.client.room()->others();
    ASSERT_EQ(seenByA.size(), 1u);
    EXPECT_EQ(seenByA[0]->name, "uuid-b");
    EXPECT_EQ(std::get<std::int32_t>(seenByA[0]->properties.at("AvaId")), 12);

    // Inside the room a player write is relayed the same way.
    ASSERT_TRUE(b.client.setLocalPlayerProperties({{"LoadEnd", true}}));
    // The writer is notified inside the call, the other phone in its next frame.
    EXPECT_TRUE(b.log.saw("playerProps:2:LoadEnd"));
    frames(1);
    EXPECT_TRUE(a.log.saw("playerProps:2:LoadEnd"));
    EXPECT_TRUE(std::get<bool>(a.client.room()->player(2)->properties.at("LoadEnd")));
}

}  // namespace
}  // namespace platform::room::testing
