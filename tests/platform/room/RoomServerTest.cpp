// The server's rooms, timers, cache and matchmaking, seen through its
// inspection and through the clients, in-process.
#include "InProcessRoomFixture.hpp"

namespace platform::room::testing {
namespace {

// Both clients drop in turn, a first, so the room stands empty but keeps their places. The test
// then takes the two ways this can end: a return before the TTL runs out, which calls off the end,
// and a return after it, which fails.
TEST_F(InProcessRoomTest, AnEmptyRoomLivesForItsTtlAndARejoinKeepsIt)
{
    match();
    setTtls(5000);
    // Copied out now, because the lookups below go on using the name after both clients have lost
    // their connection.
    std::string name = *a.client.lastRoomName();
    network.cut(a.id, DisconnectCause::ClientTimeout);
    frames(1);
    network.cut(b.id, DisconnectCause::ClientTimeout);
    frames(1);
    auto room = network.server().room(kVersion, name);
    ASSERT_TRUE(room);
    EXPECT_EQ(room->masterActor, 0) << "no active member, no master";
    ASSERT_TRUE(room->endAt);
    // The TTL counts from b's drop, not from a's earlier one. One frame has run since b was cut,
    // hence the kFrame taken off the current time.
    EXPECT_EQ(*room->endAt, network.now() - kFrame + 5000ms);

    // 3000 of the 5000 ms go by, so the rejoin still falls inside the TTL even with the frames it
    // needs.
    network.advance(3000ms);
    ASSERT_TRUE(b.client.reconnectAndRejoin());
    frames(3);
    ASSERT_TRUE(b.client.inRoom());
    EXPECT_TRUE(b.client.isMasterClient()) << "the first one back becomes master";
    EXPECT_FALSE(network.server().room(kVersion, name)->endAt);
    ASSERT_TRUE(a.client.reconnectAndRejoin());
    frames(3);
    EXPECT_TRUE(a.client.inRoom());
    EXPECT_FALSE(a.client.isMasterClient()) << "the creator does not get the role back";

    // Gone for good once it stays empty past the TTL, inactive players, properties and cache with it.
    network.cut(a.id, DisconnectCause::ClientTimeout);
    network.cut(b.id, DisconnectCause::ClientTimeout);
    frames(1);
    // The frame after the cuts has already used part of the new TTL, so another 5000 ms goes past
    // the deadline rather than just up to it.
    network.advance(5000ms);
    EXPECT_FALSE(network.server().room(kVersion, name));
    ASSERT_TRUE(b.client.reconnectAndRejoin());
    frames(3);
    EXPECT_TRUE(b.log.saw("rejoinFailed"));
}

// No TTL is set here, so the room keeps the defaults from matchingOptions(). The second leave
// empties it, and it must be gone without the clock being moved on by more than the frame that
// handles the leave.
TEST_F(InProcessRoomTest, MatchingRoomsWithTtlZeroEndWhenTheLastPlayerGoes)
{
    match();
    ASSERT_TRUE(a.client.leaveRoom());
    frames(1);
    ASSERT_TRUE(b.client.leaveRoom());
    frames(1);
    EXPECT_TRUE(network.server().rooms().empty());
}

TEST_F(InProcessRoomTest, CachedCallsGoWithTheirSenderAndActorsAreNeverReused)
{
    // Three places instead of two, so that c can still come in after b has left and show which
    // actor number it is given.
    RoomOptions options = matchingOptions();
    options.maxPlayers = 3;
    match(options);
    ASSERT_TRUE(a.client.rpc(3, "ForceFinish", {std::int32_t{1}}, RpcTarget::AllBuffered));
    ASSERT_TRUE(b.client.rpc(3, "ForceFinish", {std::int32_t{2}}, RpcTarget::AllBuffered));
    frames(1);
    ASSERT_EQ(serverRoom()->cache.size(), 2u);
    ASSERT_TRUE(b.client.leaveRoom());
    frames(1);
    auto cache = serverRoom()->cache;
    ASSERT_EQ(cache.size(), 1u);
    // What stays is a's call: sender 1, view 3 and argument 1. The entry with argument 2 went with
    // b, its sender.
    EXPECT_EQ(cache[0], (CachedCall{1, 3, "ForceFinish", {std::int32_t{1}}}));

    connect(c);
    // Registered before the join, so that the handler is in place when the cached call is
    // replayed. The view and method must match those of the buffered call.
    c.listen(3, {"ForceFinish"});
    ASSERT_TRUE(c.client.joinRandomRoom({{"RS", std::int32_t{0}}}, 3));
    frames(2);
    ASSERT_TRUE(c.client.inRoom());
    EXPECT_EQ(c.actor(), 3) << "actor 2 is not handed out again";
    EXPECT_EQ(c.log.events.back(), "rpc:ForceFinish:1:1") << "replayed to a fresh joiner too";
}

TEST_F(InProcessRoomTest, GameVersionsAndSizeFiltersSeparateRooms)
{
    connect(a);
    ASSERT_TRUE(a.client.createRoom("shared-name", matchingOptions()));
    frames(1);
    // c connects by hand instead of through connect(), in order to give another game version than
    // the one a's room belongs to.
    c.client.setAutoJoinLobby(true);
    ASSERT_TRUE(c.client.connect("v1.10"));
    frames(2);
    ASSERT_TRUE(c.client.joinRandomRoom({{"RS", std::int32_t{0}}}));
    frames(1);
    EXPECT_TRUE(c.log.saw("randomJoinFailed"));
    ASSERT_TRUE(c.client.createRoom("shared-name", matchingOptions()));
    frames(1);
    EXPECT_TRUE(c.client.inRoom()) << "a name is unique within a version only";

    connect(b);
    ASSERT_TRUE(b.client.createRoom("shared-name", matchingOptions()));
    frames(1);
    EXPECT_TRUE(b.log.saw("createRoomFailed"));
    EXPECT_EQ(b.client.state(), ClientState::InLobby);
    // The room was made for two, so asking for four finds nothing although the "RS" filter fits.
    // The same request with 2 succeeds below.
    ASSERT_TRUE(b.client.joinRandomRoom({{"RS", std::int32_t{0}}}, 4));
    frames(1);
    EXPECT_TRUE(b.log.saw("randomJoinFailed")) << "the expected size must match";
    ASSERT_TRUE(b.client.joinRandomRoom({{"RS", std::int32_t{0}}}, 2));
    frames(2);
    EXPECT_EQ(b.client.room()->name(), "shared-name");
}

TEST_F(InProcessRoomTest, TheOldestOpenRoomIsChosen)
{
    connect(a);
    connect(b);
    connect(c);
    network.server().setRoomNameSeed(7);
    // b creates before a, the reverse of the order they connected in. A choice that followed
    // connection order would therefore pick a's room and fail the test.
    ASSERT_TRUE(b.client.createRoom(std::nullopt, matchingOptions()));
    frames(1);
    ASSERT_TRUE(a.client.createRoom(std::nullopt, matchingOptions()));
    frames(1);
    ASSERT_TRUE(c.client.joinRandomRoom({{"RS", std::int32_t{0}}}));
    frames(2);
    EXPECT_EQ(c.client.room()->name(), b.client.room()->name());
    EXPECT_NE(a.client.room()->name(), b.client.room()->name());
}

TEST_F(InProcessRoomTest, ARejoinBeforeTheDropIsNoticedTakesThePlaceOver)
{
    match();
    setTtls(120000);
    // b's own side learns of the cut at once, while the server goes on believing in the old link
    // for 10 s. The rejoin has to happen within that gap.
    network.setDetectionDelay(b.id, 10s);
    network.cut(b.id, DisconnectCause::ReceiveError);
    frames(1);
    EXPECT_TRUE(b.log.saw("connectionLost:ReceiveError"));
    EXPECT_FALSE(a.log.saw("activity:2:inactive")) << "the server has not noticed yet";

    ASSERT_TRUE(b.client.reconnectAndRejoin());
    frames(3);
    ASSERT_TRUE(b.client.inRoom());
    EXPECT_EQ(b.actor(), 2);
    EXPECT_TRUE(a.log.saw("playerEntered:2"));
    // Moves past the 10 s delay, so the drop of the old link is reported while b already plays on
    // the new one. The TTL of 120000 ms is far from running out.
    network.advance(11s);
    frames(1);
    EXPECT_FALSE(a.log.saw("activity:2:inactive")) << "the old link's late drop changes nothing";
    // Index 1 is b, since a is the room's first player.
    EXPECT_FALSE(serverRoom()->players[1].inactive);
}

TEST_F(InProcessRoomTest, LatencyDelaysEachDirectionAndKeepsOrder)
{
    match();
    // Only the two legs an update travels are slowed: 100 ms from a to the server and 50 ms from
    // the server to b, which makes the 150 ms expected below.
    network.setLatency(a.id, 100ms, 0ms);
    network.setLatency(b.id, 0ms, 50ms);
    // All five updates write the same key, so b ends with 5 only if the last one sent is also the
    // last one applied.
    for (std::int32_t i = 1; i <= 5; ++i) ASSERT_TRUE(a.client.setRoomProperties({{"PP", i}}));
    // Time is read from the simulated network, which moves by frames. This is why the upper bound
    // below leaves two frames of slack, and why the loop can give up after 1 s.
    RoomTime sent = network.now();
    while (b.log.count("roomProps:PP") < 5 && network.now() - sent < 1s) frames(1);
    EXPECT_GE(network.now() - sent, 150ms);
    EXPECT_LT(network.now() - sent, 150ms + 2 * kFrame);
    EXPECT_EQ(std::get<std::int32_t>(b.client.room()->customProperties().at("PP")), 5);
}

}  // namespace
}  // namespace platform::room::testing
