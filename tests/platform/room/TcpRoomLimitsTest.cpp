// What one hostile local client can no longer do to the room service over
// TCP: pile up unread output, hold connection slots outside any room, or get
// refused without a word.
#include "RawRoomSocket.hpp"
#include "RoomTestSupport.hpp"

#include "platform/room/TcpRoomServer.hpp"
#include "platform/room/TcpRoomTransport.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace platform::room::testing {
namespace {

const std::string kVersion = "v1.11";

class TcpRoomLimitsTest : public ::testing::Test {
protected:
    void start(TcpRoomServerOptions options)
    {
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
        return std::make_unique<TestPhone>(std::make_shared<TcpRoomTransport>(options, io_));
    }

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
        return *phones_.back();
    }

    // A phone in a room of up to 64 that anyone may join.
    TestPhone& host()
    {
        TestPhone& creator = phone();
        creator.client.setAutoJoinLobby(true);
        EXPECT_TRUE(creator.client.connect(kVersion));
        EXPECT_TRUE(until([&] { return creator.client.state() == ClientState::InLobby; }));
        RoomOptions options = matchingOptions();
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
            members.back()->greet(kVersion);
            members.back()->write(RoomWire::frame(RoomRequest{JoinRandomRequest{{}, 0, "deaf", {}}}));
        }
        return members;
    }

    // Room property writes of about 60 KiB each until the condition holds.
    bool flood(TestPhone& sender, const std::function<bool()>& condition)
    {
        for (int round = 0; round < 2000; ++round) {
            PropertyTable table;
            for (int key = 0; key < 60; ++key) {
                table["k" + std::to_string(key)] = std::string(1000, static_cast<char>('a' + (round + key) % 26));
            }
            EXPECT_TRUE(sender.client.setRoomProperties(table));
            if (until(condition, 1ms)) return true;
        }
        return until(condition);
    }

    std::size_t members()
    {
        std::size_t count = 0;
        server_->withServer([&](RoomServer& logic) {
            for (const auto& room : logic.rooms()) count += room.players.size();
        });
        return count;
    }

    std::shared_ptr<RoomIoThread> io_ = std::make_shared<RoomIoThread>();
    std::unique_ptr<TcpRoomServer> server_;
    std::vector<std::unique_ptr<TestPhone>> phones_;
};

TEST_F(TcpRoomLimitsTest, AMemberThatDoesNotReadIsDroppedLongBeforeItsBacklogGrows)
{
    TcpRoomServerOptions options;
    options.maxQueuedBytes = 256 * 1024;
    start(options);
    TestPhone& sender = host();
    TestPhone& reader = phone();
    ASSERT_TRUE(reader.client.connect(kVersion));
    ASSERT_TRUE(until([&] { return reader.client.isConnected(); }));
    ASSERT_TRUE(reader.client.joinRandomRoom({}));
    ASSERT_TRUE(until([&] { return reader.client.inRoom(); }));
    auto deaf = deafMembers(3);
    ASSERT_TRUE(until([&] { return members() == 5; }));

    EXPECT_TRUE(flood(sender, [&] { return members() == 2; })) << "the deaf members are dropped";
    EXPECT_TRUE(reader.client.inRoom()) << "a member that reads stays";
    EXPECT_TRUE(until([&] { return server_->queuedBytes() < options.maxQueuedBytes; }));
}

TEST_F(TcpRoomLimitsTest, AllBacklogsTogetherStayUnderTheirCap)
{
    TcpRoomServerOptions options;
    options.maxQueuedBytes = 64 * 1024 * 1024;  // no single member reaches its own cap
    options.maxTotalQueuedBytes = 1024 * 1024;
    start(options);
    TestPhone& sender = host();
    auto deaf = deafMembers(6);
    ASSERT_TRUE(until([&] { return members() == 7; }));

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
    ASSERT_TRUE(late.client.connect(kVersion));
    ASSERT_TRUE(until([&] { return late.log.saw("disconnected"); }));
    EXPECT_EQ(late.log.events.front(), "connectionLost:MaxConcurrentUsers");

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
    while (!closed && std::chrono::steady_clock::now() - started < 4s) {
        pinger.write(RoomWire::frame(RoomRequest{PingRequest{}}));
        closed = pinger.closedByPeer(100ms);
    }
    EXPECT_TRUE(closed);
    EXPECT_GE(std::chrono::steady_clock::now() - started, 1400ms);
    const auto events = pinger.events();
    ASSERT_FALSE(events.empty());
    ASSERT_TRUE(std::holds_alternative<ClosingEvent>(events.back()));
    EXPECT_EQ(std::get<ClosingEvent>(events.back()).cause, DisconnectCause::ServerTimeout);

    // At the limit, a newcomer takes the place of one that has waited outside a room.
    RawSocket idle(server_->port());
    idle.greet(kVersion);
    std::this_thread::sleep_for(400ms);
    TestPhone& newcomer = phone();
    ASSERT_TRUE(newcomer.client.connect(kVersion));
    EXPECT_TRUE(until([&] { return newcomer.client.isConnected(); }));
    EXPECT_TRUE(idle.closedByPeer());
    EXPECT_TRUE(playing.client.inRoom()) << "a member of a room is never the one to go";
}

}  // namespace
}  // namespace platform::room::testing
