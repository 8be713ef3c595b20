#pragma once
// The room service over TCP: a RoomServer behind an acceptor, one
// connection per client, all of it on one I/O thread of its own (the logic
// is single-threaded). A connection that sends a wrong version word or a
// malformed frame is closed; nothing else is affected. A client that sends
// nothing (not even its keep-alive) for the idle time-out, or that lets too
// much output pile up unread, is dropped.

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
    std::chrono::milliseconds tick{20};  // resolution of TTLs and idle checks
    std::size_t maxConnections = 4096;
    std::size_t maxQueuedBytes = 32 * 1024 * 1024;  // unread output per client
    std::size_t maxConcurrentUsers = 0;  // 0 = unlimited (RoomServer's refusal)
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

private:
    class Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace platform::room
