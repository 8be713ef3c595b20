// What one hostile local client can no longer do to the room service over
// TCP: pile up unread output, hold connection slots outside any room, or get
// refused without a word.
#include "RawRoomSocket.hpp"
#include "RoomTestSupport.hpp"

#include "platform/room/TcpRoomServer.hpp"
#include "platform/room/TcpRoomTransport.hpp"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <functional>
#include <map>
#include <thread>

namespace platform::room::testing {
namespace {

// Runs a real TcpRoomServer inside the test process and presses on its caps from two sides. Phones
// from TestPhone use the full client and make progress when until() services them, while a
// RawSocket sends hand-built frames and may leave its input unread. A test fills in the options
// and calls start() before it makes any client, because clients need the port the server got.
// Outcomes are read from client logs and raw events, and from the server through members(),
// queuedBytes() and connections(), mostly by polling, since the server works on its own time.
const std::string kVersion = "v1.11";

class TcpRoomLimitsTest : public ::testing::Test {
protected:
    void start(TcpRoomServerOptions options)
    {
        // Replaces whatever tick the caller chose; the other options pass through as given.
        options.tick = 5ms;
        server_ = std::make_unique<TcpRoomServer>(options);
        std::string error;
        ASSERT_TRUE(server_->start(error)) << error;
    }

    std::unique_ptr<TestPhone> makePhone()
    {
        TcpRoomTransportOptions options;
        options.port = server_->port();
        options.keepAliveInterval = 100ms;
        options.idleTimeout = 3000ms;
        // All phones share the one io_ thread object, so adding a phone does not add another.
        return std::make_unique<TestPhone>(std::make_shared<TcpRoomTransport>(options, io_));
    }

    // Services the phones first and then tests the condition, so the condition sees what has just
    // arrived. Paused phones are skipped and stay as they are. Raw sockets are not driven here.
    bool until(const std::function<bool()>& condition, std::chrono::milliseconds within = 5000ms)
    {
        auto deadline = std::chrono::steady_clock::now() + within;
        while (std::chrono::steady_clock::now() < deadline) {
            for (auto& phone : phones_) {
                if (!phone->client.isPaused()) phone->client.service();
            }
            if (condition()) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }

    TestPhone& phone()
    {
        phones_.push_back(makePhone());
        // The reference stays valid when later phones make the vector grow, because the vector
        // moves the owning pointers and not the phones.
        return *phones_.back();
    }

    // A phone in a room of up to 64 that anyone may join.
    TestPhone& host()
    {
        TestPhone& creator = phone();
        creator.client.setAutoJoinLobby(true);
        // EXPECT rather than ASSERT, because a fatal gtest assertion needs a function that returns
        // void and this one returns the creator.
        EXPECT_TRUE(creator.client.connect(kVersion));
        EXPECT_TRUE(until([&] { return creator.client.state() == ClientState::InLobby; }));
        RoomOptions options = matchingOptions();
        // Overrides the player limit from matchingOptions(), since the tests put up to seven
        // members in this room.
        options.maxPlayers = 0;
        EXPECT_TRUE(creator.client.createRoom(std::nullopt, options));
        EXPECT_TRUE(until([&] { return creator.client.inRoom(); }));
        return creator;
    }

    // Members that join and then never read a byte.
    std::vector<std::unique_ptr<RawSocket>> deafMembers(int count)
    {
        std::vector<std::unique_ptr<RawSocket>> members;
        for (int i = 0; i < count; ++i) {
            members.push_back(std::make_unique<RawSocket>(server_->port(), 4096));
            // Greeting and join go out back to back without waiting for an answer. Nothing here
            // tells whether the join worked, so callers wait until members() reaches count plus
            // the phones already inside.
            members.back()->greet(kVersion);
            members.back()->write(RoomWire::frame(RoomRequest{JoinRandomRequest{{}, 0, "deaf", {}}}));
        }
        return members;
    }

    // Room property writes of about 60 KiB each until the condition holds.
    bool flood(TestPhone& sender, const std::function<bool()>& condition)
    {
        // The same 60 keys are written in each round, so the room's table keeps its size while
        // unread output piles up. The letter moves on by one per round: k0 is all 'a' in round 0
        // and all 'b' in round 1, so a write differs from the one before it.
        for (int round = 0; round < 2000; ++round) {
            PropertyTable table;
            for (int key = 0; key < 60; ++key) {
                table["k" + std::to_string(key)] = std::string(1000, static_cast<char>('a' + (round + key) % 26));
            }
            EXPECT_TRUE(sender.client.setRoomProperties(table));
            // The short wait also services the sender and any reading phone between two writes, so
            // that they keep up while the deaf members fall behind.
            if (until(condition, 1ms)) return true;
        }
        return until(condition);
    }

    std::size_t members()
    {
        // Counts the players that the rooms still list, the host included. The sum is taken inside
        // withServer and only the number leaves it.
        std::size_t count = 0;
        server_->withServer([&](RoomServer& logic) {
            for (const auto& room : logic.rooms()) count += room.players.size();
        });
        return count;
    }

    // Members are destroyed in reverse order: the phones go first, then the server, and this
    // fixture's hold on the I/O thread last.
    std::shared_ptr<RoomIoThread> io_ = std::make_shared<RoomIoThread>();
    std::unique_ptr<TcpRoomServer> server_;
    std::vector<std::unique_ptr<TestPhone>> phones_;
};

TEST_F(TcpRoomLimitsTest, AMemberThatDoesNotReadIsDroppedLongBeforeItsBacklogGrows)
{
    TcpRoomServerOptions options;
    // About four writes of 60,000 bytes fit into 262,144, so a member that reads nothing passes
    // the cap within a few rounds, once the system's socket buffers are full.
    options.maxQueuedBytes = 256 * 1024;
    start(options);
    TestPhone& sender = host();
    TestPhone& reader = phone();
    ASSERT_TRUE(reader.client.connect(kVersion));
    ASSERT_TRUE(until([&] { return reader.client.isConnected(); }));
    ASSERT_TRUE(reader.client.joinRandomRoom({}));
    ASSERT_TRUE(until([&] { return reader.client.inRoom(); }));
    auto deaf = deafMembers(3);
    // Five are the host, the reader and three deaf members; two are left once the deaf ones are
    // gone.
    ASSERT_TRUE(until([&] { return members() == 5; }));

    EXPECT_TRUE(flood(sender, [&] { return members() == 2; })) << "the deaf members are dropped";
    EXPECT_TRUE(reader.client.inRoom()) << "a member that reads stays";
    // Polled, because output for the members that stay may still be on its way out when the last
    // deaf one is dropped.
    EXPECT_TRUE(until([&] { return server_->queuedBytes() < options.maxQueuedBytes; }));
}

TEST_F(TcpRoomLimitsTest, AllBacklogsTogetherStayUnderTheirCap)
{
    TcpRoomServerOptions options;
    options.maxQueuedBytes = 64 * 1024 * 1024;  // no single member reaches its own cap
    // Shared by six deaf members this is about 170 KiB each, or roughly three writes, far from the
    // 64 MiB a single member may hold.
    options.maxTotalQueuedBytes = 1024 * 1024;
    start(options);
    TestPhone& sender = host();
    auto deaf = deafMembers(6);
    ASSERT_TRUE(until([&] { return members() == 7; }));

    // The peak is sampled whenever the condition is tested. Its bound is 1,048,576 plus 7 *
    // 71,680, so 1,550,336 bytes; 70 KiB leaves room for keys and framing around 60,000 bytes of
    // values.
    std::size_t most = 0;
    EXPECT_TRUE(flood(sender, [&] {
        most = std::max(most, server_->queuedBytes());
        return members() == 1;
    }));
    // Over by at most the frames of one write to every member, which is what tips it.
    EXPECT_LT(most, options.maxTotalQueuedBytes + 7 * 70 * 1024);
    EXPECT_TRUE(sender.client.inRoom());
}

TEST_F(TcpRoomLimitsTest, AFullServerSaysSoBeforeClosing)
{
    TcpRoomServerOptions options;
    options.maxConnections = 1;
    start(options);
    TestPhone& first = phone();
    ASSERT_TRUE(first.client.connect(kVersion));
    ASSERT_TRUE(until([&] { return first.client.isConnected(); }));

    TestPhone& late = phone();
    // A true result means that the attempt has begun. The refusal arrives later, through
    // service().
    ASSERT_TRUE(late.client.connect(kVersion));
    ASSERT_TRUE(until([&] { return late.log.saw("disconnected"); }));
    // The cause has to be the very first event: the late phone must not be told that it is
    // connected and then be thrown out.
    EXPECT_EQ(late.log.events.front(), "connectionLost:MaxConcurrentUsers");

    // The same refusal seen on the wire: one closing event and nothing before it, then the end of
    // the stream.
    RawSocket raw(server_->port());
    raw.greet(kVersion);
    EXPECT_TRUE(raw.closedByPeer());
    const auto events = raw.events();
    ASSERT_EQ(events.size(), 1u);
    ASSERT_TRUE(std::holds_alternative<ClosingEvent>(events[0]));
    EXPECT_EQ(std::get<ClosingEvent>(events[0]).cause, DisconnectCause::MaxConcurrentUsers);
    EXPECT_TRUE(first.client.isConnected());
}

TEST_F(TcpRoomLimitsTest, ConnectionsOutsideAnyRoomTimeOutAndMakeRoomForNewcomers)
{
    TcpRoomServerOptions options;
    // The host holds one of the two slots. The other is used first by pinger and, once that is
    // closed, by idle.
    options.maxConnections = 2;
    options.outsideRoomTimeout = 1500ms;
    options.evictAfter = 200ms;
    start(options);
    TestPhone& playing = host();

    // Pings keep a link alive, but not outside a room past its time-out.
    RawSocket pinger(server_->port());
    pinger.greet(kVersion);
    const auto started = std::chrono::steady_clock::now();
    bool closed = false;
    // closedByPeer waits up to 100 ms and so paces the pings. The 4 s bound ends the loop if the
    // server does not close the link.
    while (!closed && std::chrono::steady_clock::now() - started < 4s) {
        pinger.write(RoomWire::frame(RoomRequest{PingRequest{}}));
        closed = pinger.closedByPeer(100ms);
    }
    EXPECT_TRUE(closed);
    // The clock starts after the greeting was sent, perhaps a little later than the server's own,
    // so 100 ms of slack is allowed below the 1500 ms time-out.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 1400ms);
    const auto events = pinger.events();
    ASSERT_FALSE(events.empty());
    ASSERT_TRUE(std::holds_alternative<ClosingEvent>(events.back()));
    EXPECT_EQ(std::get<ClosingEvent>(events.back()).cause, DisconnectCause::ServerTimeout);

    // At the limit, a newcomer takes the place of one that has waited outside a room.
    RawSocket idle(server_->port());
    idle.greet(kVersion);
    // 400 ms is past evictAfter (200 ms) but well short of outsideRoomTimeout (1500 ms), so it is
    // the newcomer that costs idle its slot.
    std::this_thread::sleep_for(400ms);
    TestPhone& newcomer = phone();
    ASSERT_TRUE(newcomer.client.connect(kVersion));
    EXPECT_TRUE(until([&] { return newcomer.client.isConnected(); }));
    EXPECT_TRUE(idle.closedByPeer());
    EXPECT_TRUE(playing.client.inRoom()) << "a member of a room is never the one to go";
}

// Whether a raw client was let in, refused as full, or neither yet.
std::string outcome(RawSocket& socket)
{
    // The first deciding event wins: a client that was let in and closed later still counts as
    // "connected". Other events are passed over.
    for (const RoomEvent& event : socket.events()) {
        if (std::holds_alternative<ConnectedEvent>(event)) return "connected";
        if (const auto* closing = std::get_if<ClosingEvent>(&event)) {
            return closing->cause == DisconnectCause::MaxConcurrentUsers ? "full" : "closed";
        }
    }
    return "nothing";
}

TEST_F(TcpRoomLimitsTest, OneSourceHoldsFewConnectionsAndRoomsWhileOthersGetIn)
{
    TcpRoomServerOptions options;
    options.maxConnectionsPerSource = 2;
    options.maxRoomsPerSource = 1;
    start(options);
    const struct {
        const char* source;
        const char* expected;
    } clients[] = {
        {"127.0.0.2", "connected"}, {"127.0.0.2", "connected"}, {"127.0.0.2", "full"}, {"127.0.0.3", "connected"}};
    std::vector<std::unique_ptr<RawSocket>> sockets;
    for (const auto& client : clients) {
        sockets.push_back(std::make_unique<RawSocket>(server_->port(), 0, client.source));
        sockets.back()->greet(kVersion);
        sockets.back()->readFor(300ms);
        EXPECT_EQ(outcome(*sockets.back()), client.expected) << client.source;
    }
    // Rooms count per source too: the second from 127.0.0.2 is refused, 127.0.0.3's is not.
    const auto create = [](RawSocket& socket) {
        socket.write(RoomWire::frame(RoomRequest{CreateRoomRequest{std::nullopt, RoomOptions{}, "p", {}}}));
        socket.readFor(300ms);
        const auto events = socket.events();
        // Judged by the last event, because the log still holds the one from connecting.
        return !events.empty() && std::holds_alternative<RoomJoinedEvent>(events.back());
    };
    // Index 2 is left out, as that socket was refused above.
    EXPECT_TRUE(create(*sockets[0]));
    EXPECT_FALSE(create(*sockets[1]));
    EXPECT_TRUE(create(*sockets[3]));
}

TEST_F(TcpRoomLimitsTest, TheConnectionCapStaysBelowTheOpenFileLimit)
{
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    constexpr rlim_t kFiles = 256;
    ASSERT_GE(saved.rlim_max, 2 * kFiles);
    rlimit low = saved;
    low.rlim_cur = kFiles;
    // The limit belongs to the whole process, so it is lowered just while the server starts and
    // works out its cap.
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    TcpRoomServerOptions options;  // asks for 4096 connections
    // All clients here share one source, so the per-source cap must not be what refuses them.
    options.maxConnectionsPerSource = 0;
    start(options);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);  // the test's own clients need descriptors

    // Well below the limit: every newcomer is answered, those beyond the cap as full.
    std::vector<std::unique_ptr<RawSocket>> sockets;
    // 256 * 5 / 8 gives 160 clients. Both ends of a connection live in this process, so they could
    // need up to 320 descriptors, more than the lowered limit would allow.
    for (rlim_t i = 0; i < kFiles * 5 / 8; ++i) {
        sockets.push_back(std::make_unique<RawSocket>(server_->port()));
        sockets.back()->greet(kVersion);
    }
    std::map<std::string, int> outcomes;
    for (auto& socket : sockets) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (outcome(*socket) == "nothing" && std::chrono::steady_clock::now() < deadline) socket->readFor(20ms);
        ++outcomes[outcome(*socket)];
    }
    EXPECT_EQ(outcomes["nothing"], 0);
    EXPECT_GT(outcomes["connected"], 0);
    EXPECT_GT(outcomes["full"], 0);
    EXPECT_LT(server_->connections(), static_cast<std::size_t>(kFiles));
}

TEST_F(TcpRoomLimitsTest, AFrameArrivingInPiecesIsReadWhole)
{
    start(TcpRoomServerOptions{});
    RawSocket socket(server_->port());
    socket.greet(kVersion);
    socket.write(RoomWire::frame(RoomRequest{CreateRoomRequest{std::string("big"), RoomOptions{}, "p", {}}}));
    PropertyTable table;
    for (int key = 0; key < 60; ++key)
        table["k" + std::to_string(key)] = std::string(1000, static_cast<char>('a' + key % 26));
    const auto frame = RoomWire::frame(RoomRequest{SetRoomPropertiesRequest{table, std::nullopt}});
    // Cuts inside the header, just after it, and at uneven points of the payload.
    const std::size_t cuts[] = {2, 4, 5, 4097, 9000, 33333, frame.size()};
    std::size_t at = 0;
    for (std::size_t cut : cuts) {
        socket.write(
            {frame.begin() + static_cast<std::ptrdiff_t>(at), frame.begin() + static_cast<std::ptrdiff_t>(cut)});
        at = cut;
        // The pause gives the server time to meet an incomplete frame before the next piece comes.
        socket.readFor(20ms);
    }
    // A pong as the last event shows that the server got through the large frame and found the
    // start of the next one at the right byte.
    socket.write(RoomWire::frame(RoomRequest{PingRequest{}}));
    socket.readFor(300ms);
    ASSERT_FALSE(socket.events().empty());
    EXPECT_TRUE(std::holds_alternative<PongEvent>(socket.events().back()));
    std::optional<ServerRoomInfo> room;
    server_->withServer([&](RoomServer& logic) { room = logic.room(kVersion, "big"); });
    ASSERT_TRUE(room);
    EXPECT_EQ(room->properties, table);
}

}  // namespace
}  // namespace platform::room::testing
