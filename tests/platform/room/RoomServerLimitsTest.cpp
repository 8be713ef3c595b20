// The server logic on its own, with a recording output: its limits on rooms,
// and timers that come from a deadline queue.
#include "platform/room/RoomServer.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace platform::room::testing {
namespace {

using namespace std::chrono_literals;
const std::string kVersion = "v1.11";

class Recorder final : public RoomServerOutput {
public:
    void send(ClientId client, RoomEvent event) override { events.emplace_back(client, std::move(event)); }
    void close(ClientId client, DisconnectCause) override { closed.push_back(client); }
    std::string sourceOf(ClientId client) const override
    {
        const auto found = sources.find(client);
        return found != sources.end() ? found->second : std::string();
    }

    // The codes of the creations that failed for this client.
    std::vector<RoomErrorCode> failures(ClientId client) const
    {
        std::vector<RoomErrorCode> codes;
        for (const auto& [to, event] : events) {
            if (const auto* failed = std::get_if<OperationFailedEvent>(&event); failed && to == client) {
                codes.push_back(failed->code);
            }
        }
        return codes;
    }

    std::vector<std::pair<ClientId, RoomEvent>> events;
    std::vector<ClientId> closed;
    std::map<ClientId, std::string> sources;
};

class RoomServerLimitsTest : public ::testing::Test {
protected:
    void hello(ClientId client) { server.handle(client, HelloRequest{kVersion}, now); }
    // Creates a room that outlives its creator's leave by emptyTtlMs, and leaves it.
    void createAndLeave(ClientId client, std::int32_t emptyTtlMs)
    {
        RoomOptions options;
        options.emptyRoomTtl = emptyTtlMs;
        server.handle(client, CreateRoomRequest{std::nullopt, options, "p", {}}, now);
        server.handle(client, LeaveRequest{}, now);
    }

    Recorder output;
    RoomServer server{output};
    RoomTime now{0};
};

TEST_F(RoomServerLimitsTest, RoomsAreLimitedPerSourceAndEmptyOnesGiveWayAtTheLimitInAll)
{
    server.setRoomLimits(2, 3);
    const std::map<ClientId, std::string> sources = {{1, "10.0.0.1"}, {2, "10.0.0.1"}, {3, "10.0.0.2"},
                                                     {4, "10.0.0.3"}, {5, "10.0.0.4"}, {6, "10.0.0.5"}};
    output.sources = sources;
    for (const auto& [client, source] : sources) hello(client);
    const auto stay = [&](ClientId client) {
        server.handle(client, CreateRoomRequest{std::nullopt, {}, "p", {}}, now);
    };
    createAndLeave(1, 5000);
    createAndLeave(2, 5000);
    createAndLeave(2, 5000);  // a third from 10.0.0.1, though from another connection
    EXPECT_EQ(output.failures(2), std::vector<RoomErrorCode>{RoomErrorCode::LimitExceeded});
    stay(3);
    ASSERT_EQ(server.rooms().size(), 3u);

    // At the limit in all, the rooms empty longest give way, and no active one does.
    stay(4);
    stay(5);
    EXPECT_TRUE(output.failures(4).empty());
    EXPECT_TRUE(output.failures(5).empty());
    EXPECT_EQ(server.rooms().size(), 3u);
    stay(6);
    EXPECT_EQ(output.failures(6), std::vector<RoomErrorCode>{RoomErrorCode::LimitExceeded});
    for (const ServerRoomInfo& room : server.rooms()) EXPECT_FALSE(room.endAt) << room.name;

    // The rooms that went count no more for their source.
    server.handle(3, LeaveRequest{}, now);
    createAndLeave(1, 5000);
    EXPECT_TRUE(output.failures(1).empty());
}

// A room its creator alone was ever in, left soon after it was made, ends soon whatever its
// time-to-live: a client that comes and goes cannot keep rooms for long.
TEST_F(RoomServerLimitsTest, ARoomItsCreatorLeftQuicklyEndsSoon)
{
    const struct {
        const char* name;
        bool joined;  // someone else joined before the creator left
        RoomTime leaveAfter;
        RoomTime endsAfterLeave;
    } cases[] = {
        {"joined", true, 1s, 300s},  // first: a later room would be the guest's match
        {"quick", false, 1s, std::chrono::milliseconds(RoomServer::kQuickEmptyTtlMs)},
        {"lingered", false, RoomServer::kQuickLeave, 300s},
    };
    ClientId next = 1;
    for (const auto& c : cases) {
        const ClientId creator = next++, guest = next++;
        hello(creator);
        hello(guest);
        RoomOptions options;
        options.emptyRoomTtl = RoomServer::kMaxTtlMs;
        server.handle(creator, CreateRoomRequest{std::string(c.name), options, "p", {}}, now);
        if (c.joined) {
            server.handle(guest, JoinRandomRequest{{}, 0, "g", {}}, now);
            server.handle(guest, LeaveRequest{}, now);
        }
        now += c.leaveAfter;
        server.clientClosed(creator, now);
        const auto room = server.room(kVersion, c.name);
        ASSERT_TRUE(room) << c.name;
        EXPECT_EQ(room->endAt, now + c.endsAfterLeave) << c.name;
    }
}

TEST_F(RoomServerLimitsTest, TimersLeftStaleByReturnsAreSweptOut)
{
    hello(1);
    hello(2);
    RoomOptions options;
    options.emptyRoomTtl = RoomServer::kMaxTtlMs;
    server.handle(1, CreateRoomRequest{std::string("r"), options, "host", {}}, now);
    server.handle(2, JoinRandomRequest{{}, 0, "guest", {}}, now);
    server.handle(1, LeaveRequest{}, now);
    // Each return cancels the room's end and each leave sets a new one.
    for (int cycle = 0; cycle < 20000; ++cycle) {
        now += 1ms;
        server.handle(2, LeaveRequest{}, now);
        server.handle(2, JoinRandomRequest{{}, 0, "guest", {}}, now);
    }
    ASSERT_TRUE(server.room(kVersion, "r"));
    EXPECT_LE(server.queuedTimers(), 2048u);
    server.handle(2, LeaveRequest{}, now);
    EXPECT_EQ(server.nextDeadline(), now + RoomTime(std::chrono::milliseconds(RoomServer::kMaxTtlMs)));
}

TEST_F(RoomServerLimitsTest, RoomStateKeepsToItsBudgetDroppingTheLongestInactiveFirst)
{
    // Players that carry about 70 kB of properties each, kept 300 s after they drop.
    PropertyTable heavy;
    for (int key = 0; key < 64; ++key) heavy["k" + std::to_string(key)] = std::string(1000, 'x');
    constexpr std::size_t kBudget = 1024 * 1024;
    server.setStateBudget(kBudget);
    RoomOptions keep;
    keep.playerTtl = RoomServer::kMaxTtlMs;
    keep.emptyRoomTtl = RoomServer::kMaxTtlMs;
    const auto join = [&](ClientId client, std::int32_t maxPlayers, const PropertyTable& properties) {
        hello(client);
        server.handle(client, JoinRandomRequest{{}, maxPlayers, "g", properties}, now);
    };

    // First a room of two that everyone has left, then one of 64 whose guests drop in turn.
    keep.maxPlayers = 2;
    hello(1);
    server.handle(1, CreateRoomRequest{std::string("empty"), keep, "p", heavy}, now);
    join(2, 2, {});
    server.handle(2, LeaveRequest{}, now);
    server.clientClosed(1, now);
    ASSERT_TRUE(server.room(kVersion, "empty")->endAt);
    keep.maxPlayers = 64;
    hello(3);
    server.handle(3, CreateRoomRequest{std::string("played"), keep, "host", {}}, now);
    for (ClientId client = 10; client < 40; ++client) {
        now += 1s;
        join(client, 64, heavy);
        server.clientClosed(client, now);
        EXPECT_LE(server.stateBytes(), kBudget);
    }
    EXPECT_FALSE(server.room(kVersion, "empty"));
    const auto played = server.room(kVersion, "played");
    ASSERT_TRUE(played);
    ASSERT_GT(played->players.size(), 5u);
    EXPECT_LT(played->players.size(), 20u);
    EXPECT_EQ(played->players.back().actor, 31) << "the latest to drop is still there to come back";
    EXPECT_GT(played->players[1].actor, 2) << "the first to drop went first";

    // Active members push the inactive ones out; once none is left, a join past the budget
    // is refused.
    ClientId client = 100;
    for (; client < 160 && output.failures(client).empty(); ++client) {
        join(client, 64, heavy);
        EXPECT_LE(server.stateBytes(), kBudget);
    }
    EXPECT_EQ(output.failures(client - 1), std::vector<RoomErrorCode>{RoomErrorCode::LimitExceeded});
    const auto full = server.room(kVersion, "played");
    ASSERT_TRUE(full);
    for (const ServerPlayerInfo& player : full->players) EXPECT_FALSE(player.inactive);

    for (ClientId member = 3; member < client; ++member) server.clientClosed(member, now);
    now += 2 * RoomTime(std::chrono::milliseconds(RoomServer::kMaxTtlMs));
    server.advance(now);
    EXPECT_TRUE(server.rooms().empty());
    EXPECT_EQ(server.stateBytes(), 0u);
}

TEST_F(RoomServerLimitsTest, ManyRoomsEndAtTheirOwnTimesInDeadlineOrder)
{
    constexpr int Rooms = 3000;
    server.setRoomLimits(Rooms, Rooms);
    hello(1);
    for (int i = 0; i < Rooms; ++i) createAndLeave(1, 1 + (i * 7919) % Rooms);  // every TTL from 1 to 3000 ms once
    ASSERT_EQ(server.rooms().size(), static_cast<std::size_t>(Rooms));
    ASSERT_EQ(server.nextDeadline(), RoomTime(1ms));
    for (int ms = 1; ms < Rooms; ms += 499) {
        server.advance(std::chrono::milliseconds(ms));
        EXPECT_EQ(server.rooms().size(), static_cast<std::size_t>(Rooms - ms)) << ms;
        EXPECT_EQ(server.nextDeadline(), RoomTime(std::chrono::milliseconds(ms + 1))) << ms;
    }
    server.advance(std::chrono::milliseconds(Rooms));
    EXPECT_TRUE(server.rooms().empty());
    EXPECT_FALSE(server.nextDeadline());
}

TEST_F(RoomServerLimitsTest, AMovedOrCancelledTimerIsNotRun)
{
    hello(1);
    hello(2);
    RoomOptions options;
    options.playerTtl = 1000;
    options.emptyRoomTtl = 1000;
    server.handle(1, CreateRoomRequest{std::string("r"), options, "a", {}}, now);
    const auto joined = std::get<RoomJoinedEvent>(output.events.back().second);
    server.clientClosed(1, now);  // inactive until 1000 ms, and the room empty until then
    ASSERT_EQ(server.nextDeadline(), RoomTime(1000ms));

    now = 500ms;
    server.handle(2, RejoinRequest{"r", joined.localActor, joined.rejoinToken}, now);
    EXPECT_FALSE(server.nextDeadline()) << "both timers went with the rejoin";
    server.clientClosed(2, now);  // the timers again, now due at 1500 ms
    ASSERT_EQ(server.nextDeadline(), RoomTime(1500ms));
    server.advance(1000ms);
    ASSERT_TRUE(server.room(kVersion, "r"));
    EXPECT_EQ(server.room(kVersion, "r")->players.size(), 1u);
    server.advance(1500ms);
    EXPECT_FALSE(server.room(kVersion, "r"));
}

}  // namespace
}  // namespace platform::room::testing
