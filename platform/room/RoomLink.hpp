#pragma once
// A client's link to the server: one per connection, made by a transport.
// Requests go out in order; what came in is collected by the link (on any
// thread) and handed over only when the client's owning thread asks for it,
// so the client's callbacks all run on that thread.

#include "platform/room/RoomProtocol.hpp"

#include <chrono>
#include <memory>
#include <variant>
#include <vector>

namespace platform::room {

// The connection could not be established.
struct LinkFailedEvent {
    DisconnectCause cause = DisconnectCause::ConnectError;
};
// An established connection is gone (cut, kicked, timed out).
struct LinkLostEvent {
    DisconnectCause cause = DisconnectCause::GeneralError;
};
using LinkEvent = std::variant<RoomEvent, LinkFailedEvent, LinkLostEvent>;

class RoomLink {
public:
    virtual ~RoomLink() = default;
    virtual void send(RoomRequest request) = 0;
    // Everything that has arrived since the last call, in order.
    virtual std::vector<LinkEvent> receive() = 0;
    // An orderly close: what was sent still reaches the server, which then
    // treats the client as dropped. Nothing more is received.
    virtual void close() = 0;
    // While paused the link stays up for `backgroundTimeout`, then drops with
    // ClientTimeout (the loss is received after the pause).
    virtual void setPaused(bool paused, std::chrono::milliseconds backgroundTimeout) = 0;
};

class RoomTransport {
public:
    virtual ~RoomTransport() = default;
    // Starts connecting and greets the server; the outcome is received.
    virtual std::unique_ptr<RoomLink> open(const HelloRequest& hello) = 0;
};

}  // namespace platform::room
