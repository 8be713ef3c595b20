// The server logic on its own, with a recording output: its limits on rooms,
// and timers that come from a deadline queue.
#include "platform/room/RoomServer.hpp"

#include <gtest/gtest.h>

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

TEST_F(RoomServerLimitsTest, RoomsAreLimitedPerCreatorAndInAll)
{
    server.setRoomLimits(2, 3);
    hello(1);
    hello(2);
    hello(3);
    createAndLeave(1, 1000);
    createAndLeave(1, 1000);
    createAndLeave(1, 1000);
    EXPECT_EQ(output.failures(1), std::vector<RoomErrorCode>{RoomErrorCode::LimitExceeded});
    createAndLeave(2, 5000);
    createAndLeave(3, 1000);
    EXPECT_EQ(output.failures(3), std::vector<RoomErrorCode>{RoomErrorCode::LimitExceeded});
    EXPECT_EQ(server.rooms().size(), 3u);

    // Rooms that end count no more, for their creator and in all.
    now = 1000ms;
    server.advance(now);
    EXPECT_EQ(server.rooms().size(), 1u);
    createAndLeave(1, 1000);
    createAndLeave(1, 1000);
    EXPECT_EQ(output.failures(1).size(), 1u);
    EXPECT_EQ(server.rooms().size(), 3u);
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
