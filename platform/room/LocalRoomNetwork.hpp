#pragma once
// The room service in-process, for tests: one RoomServer, a shared simulated
// clock and one simulated link per phone. Nothing moves until the clock is
// advanced: then requests reach the server, and events reach the phones'
// links, at their send time plus the link's latency (0 by default, which
// means "at the receiver's next dispatch"). Faults are injected per phone:
// latency per direction, the delay before the server notices a drop, a cut
// with a cause, an unreachable server; the maximum of concurrent users is a
// server setting. A paused phone's link drops with ClientTimeout once the
// pause outlasts the phone's background time-out.
//
// Links hold the network weakly, so clients may outlive it. The clock, the
// links and the server are guarded by one mutex; server() is meant for
// settings and inspection from the thread that advances the clock.

#include "platform/room/RoomClient.hpp"
#include "platform/room/RoomServer.hpp"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>

namespace platform::room {

class LocalRoomNetwork {
public:
    using PhoneId = std::size_t;

    LocalRoomNetwork();
    ~LocalRoomNetwork();
    LocalRoomNetwork(const LocalRoomNetwork&) = delete;
    LocalRoomNetwork& operator=(const LocalRoomNetwork&) = delete;

    PhoneId addPhone();
    // The transport a phone's RoomClient connects through.
    std::shared_ptr<RoomTransport> transport(PhoneId phone);

    RoomTime now() const;
    // Moves the clock on and delivers everything due on the way, in time
    // order (ties: client id, then send order), with the server's timers.
    void advance(RoomTime by);
    // Moves the clock on to `time` (nothing when it is already there or past).
    void advanceTo(RoomTime time);
    // advanceTo for a phone's frame loop; safe to call after the network is gone.
    std::function<void(RoomTime)> clockFollower() const;
    // One lock-step frame: advance, then service() every client not paused.
    void frame(RoomTime by, std::initializer_list<RoomClient*> clients);

    RoomServer& server();

    void setLatency(PhoneId phone, RoomTime up, RoomTime down);
    void setDetectionDelay(PhoneId phone, RoomTime delay);
    // The phone learns at once; the server after the detection delay. What
    // is still in flight either way is lost.
    void cut(PhoneId phone, DisconnectCause cause);
    // The server ends the phone's link with `cause`, as a kick.
    void kick(PhoneId phone, DisconnectCause cause);
    // While unreachable, every connection attempt fails before it is made.
    void setServerReachable(bool reachable);
    // Whether the phone has a link the server still serves.
    bool linkUp(PhoneId phone) const;

private:
    struct Core;
    class Link;
    class Transport;
    std::shared_ptr<Core> core_;
};

}  // namespace platform::room
