#pragma once
// The room service over TCP: a RoomServer behind an acceptor, one
// connection per client, all of it on one I/O thread of its own (the logic
// is single-threaded). A connection that sends a wrong version word or a
// malformed frame is closed; nothing else is affected. A client that sends
// nothing (not even its keep-alive) for the idle time-out, that stays outside
// any room for the outside-room time-out, or that lets too much output pile
// up unread, is dropped; when the output of all clients together passes its
// cap, the biggest backlogs go first. At the connection limit, the client
// longest outside a room (for at least a few seconds) makes room for a
// newcomer; failing that, the newcomer is told MaxConcurrentUsers and closed.
// One source (IP address) holds at most maxConnectionsPerSource connections;
// beyond, a newcomer from it is told MaxConcurrentUsers, so no one address can
// fill the server. The connection limit is kept below the process's open-file
// limit, so a newcomer is answered rather than left waiting. Accept errors
// (out of descriptors) back off instead of spinning. A frame's payload buffer
// grows with the bytes that arrive, not with the length its header announces.

#include "platform/room/RoomServer.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform::room {

struct TcpRoomServerOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 0;  // 0 = an ephemeral port
    std::chrono::milliseconds idleTimeout{10000};
    std::chrono::milliseconds outsideRoomTimeout{60000};  // connected but in no room
    // At the connection limit, a client outside any room this long may go for a newcomer.
    std::chrono::milliseconds evictAfter{5000};
    std::chrono::milliseconds tick{20};  // resolution of TTLs and idle checks
    std::size_t maxConnections = 4096;  // also kept below the process's file limit
    std::size_t maxConnectionsPerSource = 64;  // 0 = no limit
    // Unread output per client; one frame bigger than this may still go to an empty queue.
    std::size_t maxQueuedBytes = 1024 * 1024;
    std::size_t maxTotalQueuedBytes = 64 * 1024 * 1024;  // unread output of all clients
    std::size_t maxConcurrentUsers = 0;  // 0 = unlimited (RoomServer's refusal)
    std::size_t maxRoomsPerSource = RoomServer::kDefaultMaxRoomsPerSource;
    std::size_t maxRooms = RoomServer::kDefaultMaxRooms;
    std::size_t stateBudget = RoomServer::kDefaultStateBudget;  // bytes of room state in all
    std::uint64_t roomNameSeed = 0x6f7374726c;
};

class TcpRoomServer {
public:
    explicit TcpRoomServer(TcpRoomServerOptions options);
    ~TcpRoomServer();
    TcpRoomServer(const TcpRoomServer&) = delete;
    TcpRoomServer& operator=(const TcpRoomServer&) = delete;

    // Binds and starts serving; false with a readable reason when it cannot.
    bool start(std::string& error);
    void stop();

    // The bound address, "host:port".
    std::string address() const;
    std::uint16_t port() const;

    // Runs `task` on the server's thread with the logic and waits for it:
    // settings and inspection from another thread.
    void withServer(const std::function<void(RoomServer&)>& task);
    // Connections currently open.
    std::size_t connections();
    // Unread output held for all clients, in bytes.
    std::size_t queuedBytes();

private:
    class Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace platform::room
