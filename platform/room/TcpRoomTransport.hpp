#pragma once
// The client side of the room service over TCP. Each link is one TCP
// connection driven on a RoomIoThread; what arrives waits in the link, under
// a mutex, until the client's owning thread receives it. The link sends a
// keep-alive when it has sent nothing or heard nothing for a while (the
// server answers each one) and drops with ServerTimeout when it has heard
// nothing for the idle time-out; the keep-alive goes on while the phone is
// paused, until the background time-out.

#include "platform/room/RoomIoThread.hpp"
#include "platform/room/RoomLink.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform::room {

struct TcpRoomTransportOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 0;
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds keepAliveInterval{1000};
    std::chrono::milliseconds idleTimeout{10000};
    // Called on the I/O thread whenever something arrives to be received: a loop that has
    // nothing else to do waits for it instead of polling.
    std::function<void()> arrived;
};

class TcpRoomTransport final : public RoomTransport {
public:
    // Without an I/O thread the transport makes its own.
    explicit TcpRoomTransport(TcpRoomTransportOptions options, std::shared_ptr<RoomIoThread> io = nullptr);

    std::unique_ptr<RoomLink> open(const HelloRequest& hello) override;

private:
    TcpRoomTransportOptions options_;
    std::shared_ptr<RoomIoThread> io_;
};

}  // namespace platform::room
