// The room service over real TCP on 127.0.0.1 with an ephemeral port: the
// main scenarios again, identity, and malformed input from hostile clients.
#include "RawRoomSocket.hpp"
#include "RoomTestSupport.hpp"

#include "platform/room/RoomLimits.hpp"
#include "platform/room/RoomWire.hpp"
#include "platform/room/TcpRoomServer.hpp"
#include "platform/room/TcpRoomTransport.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <random>
#include <thread>

namespace platform::room::testing {
namespace {

using namespace std::chrono_literals;
// Checks the client and the server together over real sockets. The fixture starts a server, and
// match() brings phones a and b into one room, a as actor 1 and master, b as actor 2, then empties
// both logs so that a test sees just what follows. Phones take in events when service() is called,
// so tests wait through until() or a loop of their own instead of sleeping and hoping. RawSocket
// sends the bytes a proper client would not, and the tests without the fixture build their own
// server or listener to control its timing or silence.
const std::string kVersion = "v1.11";

// How long each side waits on a silent link, and the client's keep-alive interval.
struct LinkTimes {
    std::chrono::milliseconds serverIdle{5000};
    std::chrono::milliseconds clientIdle{3000};
    // Must be well below both idle times. With the defaults about 30 keep-alives fit into the
    // client's 3000 ms, so a few late ones do not end a quiet link.
    std::chrono::milliseconds keepAlive{100};
};

class TcpRoomTest : public ::testing::Test {
protected:
    // serverOptions is static and takes the times as an argument, so it can run while the fixture
    // is still being constructed.
    explicit TcpRoomTest(LinkTimes times = {}) : times_(times), server_(serverOptions(times)) {}

    static TcpRoomServerOptions serverOptions(const LinkTimes& times)
    {
        TcpRoomServerOptions options;
        options.idleTimeout = times.serverIdle;
        options.tick = 5ms;
        return options;
    }

    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(server_.start(error)) << error;
        // The phones are made here and not in the constructor because the port is known only after
        // the server has started.
        a = makePhone();
        b = makePhone();
    }

    std::unique_ptr<TestPhone> makePhone()
    {
        TcpRoomTransportOptions options;
        options.port = server_.port();
        options.keepAliveInterval = times_.keepAlive;
        options.idleTimeout = times_.clientIdle;
        return std::make_unique<TestPhone>(std::make_shared<TcpRoomTransport>(options, io_));
    }

    // Free-running frames of every phone until the condition holds.
    bool until(const std::function<bool()>& condition, std::chrono::milliseconds within = 3000ms)
    {
        auto deadline = std::chrono::steady_clock::now() + within;
        while (std::chrono::steady_clock::now() < deadline) {
            // Services a and b alone; a test with other clients has to drive those itself. A
            // paused phone is skipped, so waiting for something to happen to it would run into the
            // time limit.
            for (auto* phone : {a.get(), b.get()}) {
                if (!phone->client.isPaused()) phone->client.service();
            }
            if (condition()) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }

    void match(const RoomOptions& options = matchingOptions())
    {
        // With this set, connecting carries on into the lobby, which is the state awaited below.
        a->client.setAutoJoinLobby(true);
        b->client.setAutoJoinLobby(true);
        ASSERT_TRUE(a->client.connect(kVersion));
        ASSERT_TRUE(b->client.connect(kVersion));
        ASSERT_TRUE(until(
            [&] { return a->client.state() == ClientState::InLobby && b->client.state() == ClientState::InLobby; }));
        ASSERT_TRUE(a->client.createRoom(std::nullopt, options));
        // a must be in its room before b looks for one; otherwise b's search could reach the
        // server first and find nothing to join.
        ASSERT_TRUE(until([&] { return a->client.inRoom(); }));
        // The filter has to agree with the room's options, so options passed to match() need "RS"
        // set to 0 where the lobby can see it.
        ASSERT_TRUE(b->client.joinRandomRoom({{"RS", std::int32_t{0}}}));
        // Waits for both sides. If a had not yet logged b's arrival, that event could land after
        // the logs are cleared and upset tests that compare the whole log.
        ASSERT_TRUE(until([&] { return b->client.inRoom() && a->log.saw("playerEntered:2"); }));
        a->log.clear();
        b->log.clear();
    }

    std::optional<ServerRoomInfo> serverRoom()
    {
        std::optional<ServerRoomInfo> room;
        // Needs a to have been in a room, since the name is dereferenced below. It is still there
        // after a drop, so this also works while a is disconnected.
        auto name = a->client.lastRoomName();
        // The room is copied out inside withServer, so the caller compares a snapshot and must
        // call again to see later changes. The result is empty if the server no longer has the
        // room.
        server_.withServer([&](RoomServer& logic) { room = logic.room(kVersion, *name); });
        return room;
    }

    // Pauses a phone past a short background time-out, so its link drops.
    void dropByBackgroundTimeout(TestPhone& phone)
    {
        phone.client.setBackgroundTimeout(30ms);
        phone.client.setPaused(true);
        // 150 ms is five times the background time-out, and short enough not to disturb the other
        // phone, which is not serviced meanwhile.
        std::this_thread::sleep_for(150ms);
        // Has to come before the wait, because until() does not service a paused phone and the
        // drop would go unnoticed.
        phone.client.setPaused(false);
        ASSERT_TRUE(until([&] { return phone.client.state() == ClientState::Disconnected; }));
    }

    LinkTimes times_;
    // Declared before the server and the phones, so it is destroyed after them.
    std::shared_ptr<RoomIoThread> io_ = std::make_shared<RoomIoThread>();
    TcpRoomServer server_;
    std::unique_ptr<TestPhone> a;
    std::unique_ptr<TestPhone> b;
};

TEST_F(TcpRoomTest, TwoClientsMeetByTheLobbyFilterAndSeeEachOthersIdentity)
{
    // Name and properties are set before connecting, so the other side must find them in place on
    // joining, without a later update.
    a->client.setPlayerName("uuid-a");
    ASSERT_TRUE(a->client.setLocalPlayerProperties({{"AvaId", std::int32_t{7}}}));
    b->client.setPlayerName("uuid-b");
    match();
    auto others = b->client.room()->others();
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0]->name, "uuid-a");
    EXPECT_EQ(std::get<std::int32_t>(others[0]->properties.at("AvaId")), 7);
    EXPECT_EQ(a->client.room()->others()[0]->name, "uuid-b");
    EXPECT_EQ(std::get<float>(b->client.room()->customProperties().at("BT")), 300.0f);
    EXPECT_TRUE(a->client.isMasterClient());
    EXPECT_FALSE(b->client.isMasterClient());
}

TEST_F(TcpRoomTest, PropertiesAreLocalAtOnceAndRelayedWithoutEcho)
{
    match();
    ASSERT_TRUE(a->client.setRoomProperties({{"PC", std::int32_t{2}}, {"PP", std::int32_t{19}}, {"BT", 12.5f}}));
    // Compared right after the call with no service() in between, which shows that the change is
    // applied and logged locally at once. The log lists the keys in sorted order, not in the order
    // written.
    EXPECT_EQ(a->log.events, std::vector<std::string>{"roomProps:BT,PC,PP"});
    ASSERT_TRUE(until([&] { return b->log.saw("roomProps:BT,PC,PP"); }));
    const auto& seen = b->client.room()->customProperties();
    EXPECT_EQ(std::get<std::int32_t>(seen.at("PP")), 19);
    EXPECT_EQ(std::get<float>(seen.at("BT")), 12.5f);
    ASSERT_TRUE(b->client.setLocalPlayerProperties({{"LoadEnd", true}}));
    ASSERT_TRUE(until([&] { return a->log.saw("playerProps:2:LoadEnd"); }));
    // b's property serves as a marker. It was sent after b had received the room change, so an
    // echo of that change to a should have shown up by the time the marker did.
    EXPECT_EQ(a->log.count("roomProps:BT,PC,PP"), 1) << "no echo";
}

TEST_F(TcpRoomTest, RemoteCallsViaServerAndBuffered)
{
    match();
    // Both phones register before any call is made, so neither can miss one.
    a->listen(7, {"CheckResponse", "ForceFinish"});
    b->listen(7, {"CheckResponse", "ForceFinish"});
    ASSERT_TRUE(b->client.rpc(7, "CheckResponse", {std::string("uuid-b")}, RpcTarget::AllViaServer));
    // Through the server even the caller gets its own call back as an event, so both logs are
    // awaited. The 2 is the calling actor, b.
    ASSERT_TRUE(
        until([&] { return a->log.saw("rpc:CheckResponse:2:uuid-b") && b->log.saw("rpc:CheckResponse:2:uuid-b"); }));
    ASSERT_TRUE(a->client.rpc(7, "ForceFinish", {std::int32_t{1}}, RpcTarget::AllBuffered));
    // Unlike the call through the server, this one runs on the caller at once, before any
    // service(). The count below shows that the server does not send it back a second time.
    EXPECT_TRUE(a->log.saw("rpc:ForceFinish:1:1"));
    ASSERT_TRUE(until([&] { return b->log.saw("rpc:ForceFinish:1:1"); }));
    EXPECT_EQ(a->log.count("rpc:ForceFinish:1:1"), 1);
    // The buffered call is stored and the one before it is not, which leaves one entry.
    EXPECT_EQ(serverRoom()->cache.size(), 1u);
}

TEST_F(TcpRoomTest, DropAndRejoinKeepTheActorPropertiesAndCache)
{
    match();
    RoomAttributes ttl;
    // The player's time to live is what turns a drop into an inactive member who can return;
    // without it the server lets the player leave, as the voluntary disconnect test shows.
    ttl.playerTtl = 120000;
    ttl.emptyRoomTtl = 120000;
    ASSERT_TRUE(a->client.setRoomAttributes(ttl));
    a->listen(3, {"ForceFinish"});
    b->listen(3, {"ForceFinish"});
    // The server must have the new attributes before b drops, or the drop would be handled under
    // the old ones.
    ASSERT_TRUE(until([&] { return serverRoom()->playerTtl == 120000; }));

    dropByBackgroundTimeout(*b);
    EXPECT_TRUE(b->log.saw("connectionLost:ClientTimeout"));
    ASSERT_TRUE(until([&] { return a->log.saw("activity:2:inactive"); }));
    ASSERT_TRUE(a->client.setRoomProperties({{"Win", std::int32_t{1}}}));
    ASSERT_TRUE(a->client.rpc(3, "ForceFinish", {std::int32_t{1}}, RpcTarget::AllBuffered));
    // The call has to be in the server's cache before b returns; otherwise b could get it live and
    // the test would not show the replay.
    ASSERT_TRUE(until([&] { return serverRoom()->cache.size() == 1; }));
    // Cleared so that the positions compared below belong to the rejoin alone.
    b->log.clear();

    ASSERT_TRUE(b->client.reconnectAndRejoin());
    ASSERT_TRUE(until([&] { return b->client.inRoom() && b->log.saw("rpc:ForceFinish:1:1"); }));
    EXPECT_EQ(b->actor(), 2);
    EXPECT_EQ(std::get<std::int32_t>(b->client.room()->customProperties().at("Win")), 1);
    // The replayed call must follow the join, as its receiver needs the room to be set up first.
    EXPECT_LT(b->log.indexOf("roomJoined"), b->log.indexOf("rpc:ForceFinish:1:1"));
    ASSERT_TRUE(until([&] { return a->log.saw("playerEntered:2"); }));
    // A rejoin is announced with the same event as a first join, so the flag is what shows that
    // the old entry of actor 2 is active again.
    EXPECT_FALSE(a->client.room()->player(2)->isInactive);
}

TEST_F(TcpRoomTest, MasterSwitchesWhenTheMasterDropsAndStaysWhenItReturns)
{
    match();
    RoomAttributes ttl;
    ttl.playerTtl = 120000;
    // Set by b, who is not the master. With it a stays in the room as an inactive player instead
    // of leaving.
    ASSERT_TRUE(b->client.setRoomAttributes(ttl));
    ASSERT_TRUE(until([&] { return serverRoom()->playerTtl == 120000; }));

    dropByBackgroundTimeout(*a);
    ASSERT_TRUE(until([&] { return b->client.isMasterClient(); }));
    // b must learn that actor 1 is gone before it hears who takes over.
    EXPECT_LT(b->log.indexOf("activity:1:inactive"), b->log.indexOf("master:2"));

    ASSERT_TRUE(a->client.reconnectAndRejoin());
    ASSERT_TRUE(until([&] { return a->client.inRoom(); }));
    // Checked once a is in the room again, so its answer reflects the state it was given on
    // rejoining.
    EXPECT_FALSE(a->client.isMasterClient()) << "a former master does not get the role back";
    EXPECT_TRUE(b->client.isMasterClient());
}

TEST_F(TcpRoomTest, VoluntaryDisconnectIsADropForTheServer)
{
    match();
    a->client.disconnect();
    // disconnect() just starts the process; the final state and the event come through service().
    EXPECT_EQ(a->client.state(), ClientState::Disconnecting);
    ASSERT_TRUE(until([&] { return a->log.saw("disconnected") && b->log.saw("master:2"); }));
    EXPECT_EQ(a->log.events, std::vector<std::string>{"disconnected"}) << "no connectionLost";
    // No time to live was set here, so the drop removes actor 1 altogether: "playerLeft", not
    // "activity:1:inactive".
    EXPECT_LT(b->log.indexOf("playerLeft:1"), b->log.indexOf("master:2"));
    EXPECT_EQ(a->client.lastRoomName(), b->client.room()->name()) << "kept for a rejoin";
}

TEST_F(TcpRoomTest, ServerRefusesBeyondTheMaximumOfConcurrentUsers)
{
    // This limit belongs to the room logic, unlike maxConnections, which is an option of the TCP
    // server.
    server_.withServer([](RoomServer& logic) { logic.setMaxConcurrentUsers(1); });
    ASSERT_TRUE(a->client.connect(kVersion));
    ASSERT_TRUE(until([&] { return a->client.isConnected(); }));
    ASSERT_TRUE(b->client.connect(kVersion));
    ASSERT_TRUE(until([&] { return b->log.saw("disconnected"); }));
    EXPECT_EQ(b->log.events.front(), "connectionLost:MaxConcurrentUsers");
}

TEST(TcpRoomTransportTest, NoServerListeningIsAFailedConnectionAttempt)
{
    std::uint16_t freePort = 0;
    {
        // The probe lives in its own scope, so its port is closed again when the phone tries it.
        // Taking a port the system has just handed out makes it likely that nobody else is
        // listening there.
        TcpRoomServer probe{TcpRoomServerOptions{}};
        std::string error;
        ASSERT_TRUE(probe.start(error));
        freePort = probe.port();
    }
    TcpRoomTransportOptions options;
    options.port = freePort;
    TestPhone phone(std::make_shared<TcpRoomTransport>(options));
    ASSERT_TRUE(phone.client.connect(kVersion));
    auto deadline = std::chrono::steady_clock::now() + 3s;
    while (phone.log.events.empty() && std::chrono::steady_clock::now() < deadline) {
        phone.client.service();
        std::this_thread::sleep_for(1ms);
    }
    // One event and no "disconnected" after it, because there was no connection to lose.
    EXPECT_EQ(phone.log.events, std::vector<std::string>{"connectFailed:ConnectError"});
    EXPECT_EQ(phone.client.state(), ClientState::Disconnected);
}

TEST(TcpRoomTransportTest, AClientThatWaitsForArrivalsWakesForEachOneWithoutPolling)
{
    TcpRoomServer server{TcpRoomServerOptions{}};
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
    // The mutex, the condition variable and the counter are declared before the phone, so they
    // outlive the transport whose callback uses them.
    std::mutex mutex;
    std::condition_variable changed;
    int arrivals = 0;
    TcpRoomTransportOptions options;
    options.port = server.port();
    options.arrived = [&] {
        {
            std::lock_guard lock(mutex);
            ++arrivals;
        }
        changed.notify_one();
    };
    TestPhone phone(std::make_shared<TcpRoomTransport>(options));
    // Waits for an arrival, then lets the client take it in.
    const auto next = [&] {
        std::unique_lock lock(mutex);
        // The predicate looks at the counter, so an arrival from before the wait is not missed.
        // The 10 s limit matters only when a wake-up fails to come.
        const bool woken = changed.wait_for(lock, 10s, [&] { return arrivals > 0; });
        // Reset before service() and not after it: an arrival during service() then counts for the
        // next call instead of being wiped out.
        arrivals = 0;
        // Released before service() so that the callback can take the mutex while the client is
        // working.
        lock.unlock();
        phone.client.service();
        return woken;
    };
    ASSERT_TRUE(phone.client.connect(kVersion));
    // A single wake-up and a single service() have to be enough to reach Connected.
    ASSERT_TRUE(next());
    EXPECT_EQ(phone.client.state(), ClientState::Connected);
    RoomOptions room;
    room.maxPlayers = 2;
    ASSERT_TRUE(phone.client.createRoom(std::nullopt, room));
    while (!phone.client.inRoom()) ASSERT_TRUE(next()) << "every event of the room's creation wakes the client";
}

TEST_F(TcpRoomTest, NoClientCanTakeAnotherActorsPlace)
{
    match();
    std::string room = *a->client.lastRoomName();
    RawSocket intruder(server_.port());
    ASSERT_TRUE(intruder.connected());
    intruder.greet(kVersion);
    // Both requests name actor 1, the place that a is holding at that moment.
    intruder.write(RoomWire::frame(RoomRequest{RejoinRequest{room, 1, "00000000000000000000000000000000"}}));
    intruder.write(RoomWire::frame(RoomRequest{RejoinRequest{room, 1, ""}}));
    intruder.readFor(200ms);
    int refused = 0;
    for (const auto& event : intruder.events()) {
        if (const auto* failed = std::get_if<OperationFailedEvent>(&event)) {
            EXPECT_EQ(failed->code, RoomErrorCode::RejoinRefused);
            ++refused;
        }
        EXPECT_FALSE(std::holds_alternative<RoomJoinedEvent>(event));
    }
    // Two refusals for two requests also show that the first one did not close the connection.
    EXPECT_EQ(refused, 2);
    EXPECT_TRUE(a->client.inRoom());
    auto stored = serverRoom();
    ASSERT_EQ(stored->players.size(), 2u);
    // The attempts must leave a untouched: still active and still the master.
    EXPECT_FALSE(stored->players[0].inactive);
    EXPECT_EQ(stored->masterActor, 1);
}

TEST_F(TcpRoomTest, MalformedInputClosesOnlyThatConnection)
{
    match();
    struct Case {
        const char* name;
        std::function<void(RawSocket&)> send;
    };
    // Correctly framed, a length of 1 followed by that one byte, so the type itself is the reason
    // to reject it.
    auto unknownType = std::vector<std::uint8_t>{0, 0, 0, 1, 0xEE};
    auto badBool =
        RoomWire::frame(RoomRequest{SetRoomAttributesRequest{{true, std::nullopt, std::nullopt, std::nullopt}}});
    badBool[6] = 2;  // after the length, the type and isOpen's presence: its value
    // A request without fields is the four length bytes and a type. The added byte is covered by
    // raising the length from 1 to 2; otherwise it would be read as the start of the next frame.
    auto trailing = RoomWire::frame(RoomRequest{JoinLobbyRequest{}});
    trailing.push_back(0);
    trailing[3] = 2;
    // C0 AF is an overlong form of '/', which is 2F on its own. UTF-8 forbids it, though it has
    // the bit pattern of a two-byte character.
    auto badUtf8 = RoomWire::frame(RoomRequest{RpcRequest{1, "m", {std::string("\xC0\xAF")}, RpcTarget::AllViaServer}});
    std::vector<Case> cases = {
        {"wrong version word",
         [](RawSocket& s) {
             s.write({'O', 'R', 'M', 99});
         }},
        {"a request before the hello",
         [](RawSocket& s) {
             // Writes the version word by hand, as greet() would send the hello as well and make
             // the request that follows legal.
             s.write({RoomWire::kVersionWord.begin(), RoomWire::kVersionWord.end()});
             s.write(RoomWire::frame(RoomRequest{JoinLobbyRequest{}}));
         }},
        {"unknown type",
         [&](RawSocket& s) {
             s.greet(kVersion);
             s.write(unknownType);
         }},
        {"bool other than 0 or 1",
         [&](RawSocket& s) {
             s.greet(kVersion);
             s.write(badBool);
         }},
        {"bytes after the fields",
         [&](RawSocket& s) {
             s.greet(kVersion);
             s.write(trailing);
         }},
        {"zero length",
         [](RawSocket& s) {
             s.greet(kVersion);
             // A frame needs at least its type byte, so a length of 0 can be turned down without
             // reading further.
             s.write({0, 0, 0, 0});
         }},
        {"length over the bound",
         [](RawSocket& s) {
             s.greet(kVersion);
             // The length announces 2,147,483,647 bytes and one follows. The server has to refuse
             // on the length alone; waiting for the rest would keep the connection open and fail
             // the check.
             s.write({0x7F, 0xFF, 0xFF, 0xFF, 1});
         }},
        {"invalid UTF-8",
         [&](RawSocket& s) {
             s.greet(kVersion);
             s.write(badUtf8);
         }},
        {"a second hello",
         [](RawSocket& s) {
             s.greet(kVersion);
             s.greet(kVersion);
         }},
    };
    for (const auto& testCase : cases) {
        RawSocket hostile(server_.port());
        ASSERT_TRUE(hostile.connected());
        testCase.send(hostile);
        // EXPECT with the case's name, so that one failure does not hide the results of the cases
        // after it.
        EXPECT_TRUE(hostile.closedByPeer()) << testCase.name;
    }
    ASSERT_TRUE(a->client.setRoomProperties({{"PP", std::int32_t{5}}}));
    EXPECT_TRUE(until([&] { return b->log.saw("roomProps:PP"); })) << "the room goes on";
    EXPECT_TRUE(a->client.inRoom());
    EXPECT_TRUE(b->client.inRoom());
}

TEST_F(TcpRoomTest, RandomAndTruncatedFramesLeaveTheOtherClientsServed)
{
    match();
    // A fixed seed makes mt19937 produce the same sequence in each run, so a failing round can be
    // repeated.
    std::mt19937 random(20261226);
    std::vector<std::vector<std::uint8_t>> valid = {
        RoomWire::frame(
            RoomRequest{JoinRandomRequest{{{"RS", std::int32_t{0}}}, 0, "x", {{"AvaId", std::int32_t{1}}}}}),
        RoomWire::frame(RoomRequest{
            SetRoomPropertiesRequest{{{"PC", std::int32_t{1}}, {"name", std::string("abc")}}, std::nullopt}}),
        RoomWire::frame(
            RoomRequest{RpcRequest{7, "CheckResponse", {std::string("u"), std::int32_t{3}}, RpcTarget::AllBuffered}}),
        RoomWire::frame(RoomRequest{CreateRoomRequest{std::nullopt, matchingOptions(), "y", {}}}),
    };
    std::int32_t move = 0;
    for (int round = 0; round < 40; ++round) {
        std::vector<std::unique_ptr<RawSocket>> hostile;
        for (int i = 0; i < 5; ++i) {
            auto socket = std::make_unique<RawSocket>(server_.port());
            ASSERT_TRUE(socket->connected());
            // About one socket in four skips the greeting, so its frame arrives where the version
            // word belongs.
            if (random() % 4 != 0) socket->greet(kVersion);
            auto frame = valid[random() % valid.size()];
            switch (random() % 4) {
            // The new size runs from 0 to one less than the full frame, so something is missing in
            // any case and the frame may even be empty.
            case 0: frame.resize(random() % frame.size()); break;  // truncated
            // The mask lies between 1 and 255. It is never 0, so the chosen byte does change.
            case 1: frame[random() % frame.size()] ^= static_cast<std::uint8_t>(1 + random() % 255); break;
            case 2:
                frame.resize(1 + random() % 300);
                for (auto& byte : frame) byte = static_cast<std::uint8_t>(random());
                break;
            default: break;  // a valid frame from a client that then vanishes
            }
            socket->write(frame);
            // Keeps the five sockets open until the end of the round, so a and b are served while
            // they are connected; then they close together.
            hostile.push_back(std::move(socket));
        }
        // A new value per round, so b cannot satisfy the check below with what it received in an
        // earlier one.
        ++move;
        ASSERT_TRUE(a->client.setRoomProperties({{"PP", move}}));
        ASSERT_TRUE(until([&] {
            const auto& seen = b->client.room()->customProperties();
            auto found = seen.find("PP");
            return found != seen.end() && found->second == PropertyValue{move};
        })) << "round "
            << round;
    }
    // Polled, because the server notices the last closed sockets a little later. The two that
    // remain are a and b.
    EXPECT_TRUE(until([&] { return server_.connections() == 2; }, 3000ms));
    auto stored = serverRoom();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->masterActor, 1);
    EXPECT_EQ(std::get<std::int32_t>(stored->properties.at("PP")), move);
}

// Links that time out after 300 ms of silence, to see them survive many time-outs.
class TcpShortTimeoutTest : public TcpRoomTest {
protected:
    // Six keep-alives of 50 ms fit into a time-out of 300 ms, which is the same on both sides.
    TcpShortTimeoutTest() : TcpRoomTest(LinkTimes{300ms, 300ms, 50ms}) {}
};

// The master writes the clocks every frame and hears nothing back (no echo to a sender), while the
// other phone only listens: neither link may mistake its traffic pattern for a dead link.
TEST_F(TcpShortTimeoutTest, AMasterWritingEveryFrameToAQuietOpponentKeepsBothLinks)
{
    match();
    // Four time-outs make 1200 ms, long enough for either link to be dropped if its traffic did
    // not count as life.
    const auto end = std::chrono::steady_clock::now() + 4 * times_.clientIdle;
    float clock = 300.0f;
    while (std::chrono::steady_clock::now() < end) {
        clock -= 0.016f;
        ASSERT_TRUE(a->client.setRoomProperties({{"BT", clock}}));
        a->client.service();
        b->client.service();
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(until([&] {
        const auto& seen = b->client.room()->customProperties();
        // Exact comparison of floats is right here: the value is passed on and not recalculated,
        // and clock no longer changes after the loop.
        return std::get<float>(seen.at("BT")) == clock;
    }));
    for (auto* phone : {a.get(), b.get()}) {
        EXPECT_TRUE(phone->client.inRoom());
        EXPECT_FALSE(phone->log.saw("disconnected"));
    }
    EXPECT_TRUE(a->client.isMasterClient());
    EXPECT_EQ(serverRoom()->masterActor, 1);
}

TEST(TcpKeepAliveTest, KeepAlivesHoldAPausedPhoneAndSilenceDropsALink)
{
    TcpRoomServerOptions serverOptions;
    serverOptions.idleTimeout = 300ms;
    serverOptions.tick = 5ms;
    TcpRoomServer server(serverOptions);
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
    TcpRoomTransportOptions options;
    options.port = server.port();
    options.keepAliveInterval = 50ms;
    options.idleTimeout = 300ms;
    TestPhone phone(std::make_shared<TcpRoomTransport>(options));
    ASSERT_TRUE(phone.client.connect(kVersion));
    auto serviceUntil = [&](const std::function<bool()>& condition) {
        auto deadline = std::chrono::steady_clock::now() + 3s;
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            phone.client.service();
            std::this_thread::sleep_for(1ms);
        }
        return condition();
    };
    ASSERT_TRUE(serviceUntil([&] { return phone.client.state() == ClientState::Connected; }));
    ASSERT_TRUE(phone.client.createRoom(std::nullopt, matchingOptions()));
    ASSERT_TRUE(serviceUntil([&] { return phone.client.inRoom(); }));

    // Paused well past the idle time-out but within the background time-out.
    phone.client.setBackgroundTimeout(2000ms);
    phone.client.setPaused(true);
    // 800 ms is more than twice the idle time-out and below the 2000 ms background time-out.
    // Nobody calls service() meanwhile, so the keep-alives have to come from the transport itself.
    std::this_thread::sleep_for(800ms);
    phone.client.setPaused(false);
    // Takes in whatever arrived during the pause; without it a lost link would not show in the
    // checks that follow.
    phone.client.service();
    EXPECT_TRUE(phone.client.inRoom());
    EXPECT_FALSE(phone.log.saw("disconnected"));

    // A client that greets and then says nothing is dropped after the idle time-out.
    RawSocket silent(server.port());
    silent.greet(kVersion);
    auto since = std::chrono::steady_clock::now();
    EXPECT_TRUE(silent.closedByPeer(3000ms));
    // Timing starts after the greeting, so 50 ms of slack is allowed below the 300 ms time-out.
    EXPECT_GE(std::chrono::steady_clock::now() - since, 250ms);
    EXPECT_TRUE(phone.client.inRoom());
}

// A server that greets and connects the client, then never says another word.
TEST(TcpKeepAliveTest, AMuteServerIsAServerTimeout)
{
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the system picks a free one, and getsockname reads it back for the
    // client.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);

    TcpRoomTransportOptions options;
    options.port = ntohs(address.sin_port);
    options.keepAliveInterval = 50ms;
    options.idleTimeout = 300ms;
    TestPhone phone(std::make_shared<TcpRoomTransport>(options));
    ASSERT_TRUE(phone.client.connect(kVersion));
    // The client's connect() does not wait for the link, so the same thread can go on to accept it
    // here.
    int peer = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(peer, 0);
    std::vector<std::uint8_t> greeting(RoomWire::kVersionWord.begin(), RoomWire::kVersionWord.end());
    auto connected = RoomWire::frame(RoomEvent{ConnectedEvent{}});
    greeting.insert(greeting.end(), connected.begin(), connected.end());
    // Version word and connected event are all the client ever gets. MSG_NOSIGNAL turns a broken
    // link into an error result instead of a signal that would end the test process.
    ASSERT_EQ(::send(peer, greeting.data(), greeting.size(), MSG_NOSIGNAL), static_cast<ssize_t>(greeting.size()));

    auto deadline = std::chrono::steady_clock::now() + 3s;
    // peer stays open throughout the loop. Closing it would end the link by itself and hide
    // whether silence is recognised.
    while (!phone.log.saw("disconnected") && std::chrono::steady_clock::now() < deadline) {
        phone.client.service();
        std::this_thread::sleep_for(1ms);
    }
    // The whole log is compared, so the cause must come between "connected" and "disconnected",
    // and just once.
    EXPECT_EQ(phone.log.events,
              (std::vector<std::string>{"connected", "connectionLost:ServerTimeout", "disconnected"}));
    ::close(peer);
    ::close(listener);
}

}  // namespace
}  // namespace platform::room::testing
