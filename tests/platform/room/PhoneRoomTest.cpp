// The room client attached to phones of the runtime: callbacks inside the
// owning phone's frame, the shared clock, and the app's pause.
#include "RoomTestSupport.hpp"

#include "platform/room/PhoneRoom.hpp"
#include "platform/runtime/AppHarness.hpp"

#include <gtest/gtest.h>

namespace platform::room::testing {
namespace {

using namespace std::chrono_literals;

// Records, with each event, which phone was running and whether inside a frame.
class WhereLog final : public RoomListener {
public:
    // Entries read event@phone, with :frame added when the phone was inside a frame; with no
    // current phone the name is "none".
    std::vector<std::string> seen;
    void lobbyJoined() override { record("lobbyJoined"); }
    void playerEntered(const RoomPlayerPtr&) override { record("playerEntered"); }
    void roomPropertiesChanged(const PropertyTable&) override { record("roomProps"); }
    void connectionLost(DisconnectCause cause) override { record(std::string("connectionLost:") + toString(cause)); }

private:
    void record(const std::string& what)
    {
        auto* context = ::platform::AppContext::tryCurrent();
        seen.push_back(what + "@" + (context ? context->name() : "none") +
                       (context && context->inFrame() ? ":frame" : ""));
    }
};

class PhoneRoomTest : public ::testing::Test {
protected:
    // Subscribing waits for the constructor body, because whereA and whereB are declared after the
    // clients and are not built until then. subscriptions is the last member and so the first
    // destroyed, which ends the registrations before the listeners and phones go.
    PhoneRoomTest()
        : a(PhoneRoom::install(phoneA.context(), network, network.addPhone())),
          b(PhoneRoom::install(phoneB.context(), network, network.addPhone()))
    {
        subscriptions.push_back(a.subscribe(whereA));
        subscriptions.push_back(b.subscribe(whereB));
    }
    void lockStep(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            phoneA.step();
            phoneB.step();
        }
    }
    void match()
    {
        a.setAutoJoinLobby(true);
        b.setAutoJoinLobby(true);
        ASSERT_TRUE(a.connect("v1.11"));
        ASSERT_TRUE(b.connect("v1.11"));
        lockStep(3);
        ASSERT_TRUE(a.createRoom(std::nullopt, matchingOptions()));
        lockStep(2);
        ASSERT_TRUE(b.joinRandomRoom({{"RS", std::int32_t{0}}}));
        lockStep(2);
        ASSERT_TRUE(a.inRoom() && b.inRoom());
    }

    LocalRoomNetwork network;
    ::platform::AppHarness phoneA{"A"};
    ::platform::AppHarness phoneB{"B"};
    RoomClient& a;
    RoomClient& b;
    WhereLog whereA;
    WhereLog whereB;
    std::vector<RoomClient::Registration> subscriptions;
};

TEST_F(PhoneRoomTest, EachPhoneHearsItsEventsInsideItsOwnFrame)
{
    match();
    // Creating and joining the room leave no entry, because WhereLog does not override those
    // notifications.
    EXPECT_EQ(whereA.seen, (std::vector<std::string>{"lobbyJoined@A:frame", "playerEntered@A:frame"}));
    EXPECT_EQ(whereB.seen, (std::vector<std::string>{"lobbyJoined@B:frame"}));

    // run() makes A the current phone without starting a frame, so the entry for the local
    // notification has no :frame suffix.
    phoneA.run([&] { ASSERT_TRUE(PhoneRoom::current().setRoomProperties({{"PP", std::int32_t{3}}})); });
    EXPECT_EQ(whereA.seen.back(), "roomProps@A") << "the local notification runs inside the call";
    lockStep();
    EXPECT_EQ(whereB.seen.back(), "roomProps@B:frame");
    EXPECT_EQ(network.now(), std::chrono::duration_cast<RoomTime>(phoneA.clock().realTimeSinceStart()))
        << "the network follows the phones' clock";
    // The explicit return type keeps the reference; without it the lambda would return by value
    // and there would be no address to compare.
    EXPECT_EQ(&phoneB.run([]() -> RoomClient& { return PhoneRoom::current(); }), &b);
}

TEST_F(PhoneRoomTest, PhonesMayRunFreeAtTheirOwnFrameRates)
{
    match();
    phoneB.setFrameRate(30);
    // Two steps of A at 60 frames a second and one of B at 30 both last a thirtieth of a second,
    // so the clocks are level after each round. Each round gives B one frame with one new write
    // due, hence ten separate notifications.
    for (std::int32_t move = 1; move <= 10; ++move) {
        phoneA.run([&] { ASSERT_TRUE(a.setRoomProperties({{"PP", move}})); });
        phoneA.step();
        phoneA.step();
        phoneB.step();
    }
    EXPECT_EQ(std::get<std::int32_t>(b.room()->customProperties().at("PP")), 10);
    EXPECT_EQ(std::count(whereB.seen.begin(), whereB.seen.end(), "roomProps@B:frame"), 10);
}

TEST_F(PhoneRoomTest, APausedPhoneDropsAfterItsBackgroundTimeout)
{
    match();
    b.setBackgroundTimeout(200ms);
    phoneB.context().setPaused(true);
    // 20 frames make 333 ms, past the 200 ms limit. B is not stepped, yet the network's time moves
    // on with A's clock.
    for (int i = 0; i < 20; ++i) phoneA.step();  // a third of a second on a's clock
    EXPECT_EQ(whereB.seen.back(), "lobbyJoined@B:frame") << "nothing dispatched while paused";
    phoneB.context().setPaused(false);
    phoneB.step();
    // The loss is reported in B's first frame after the resume, not at the moment the timeout
    // passes.
    EXPECT_EQ(whereB.seen.back(), "connectionLost:ClientTimeout@B:frame");
    EXPECT_EQ(b.state(), ClientState::Disconnected);
}

}  // namespace
}  // namespace platform::room::testing
