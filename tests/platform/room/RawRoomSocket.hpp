#pragma once
// A hand-driven TCP client of the room service that speaks bytes, for what a
// real client never sends or never reads.
#include "platform/room/RoomWire.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform::room::testing {

using namespace std::chrono_literals;

class RawSocket {
public:
    // receiveBuffer > 0: a small kernel buffer, for a client that stops reading. source: the
    // loopback address to connect from (any 127.x.y.z), so the server sees another client.
    explicit RawSocket(std::uint16_t port, int receiveBuffer = 0, const char* source = nullptr)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (receiveBuffer > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        if (source != nullptr) {
            sockaddr_in local{};
            local.sin_family = AF_INET;
            ::inet_pton(AF_INET, source, &local.sin_addr);
            ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local);
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawSocket()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;

    bool connected() const { return connected_; }
    void write(const std::vector<std::uint8_t>& bytes)
    {
        if (!bytes.empty()) (void)!::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    void greet(const std::string& version)
    {
        write({RoomWire::kVersionWord.begin(), RoomWire::kVersionWord.end()});
        write(RoomWire::frame(RoomRequest{HelloRequest{version}}));
    }
    // Reads until the server closes the connection (true) or the time is up.
    bool closedByPeer(std::chrono::milliseconds within = 2000ms) { return readUntilClosed(within); }
    // The events in what was read so far, after the version word.
    std::vector<RoomEvent> events()
    {
        std::vector<RoomEvent> result;
        std::size_t at = RoomWire::kVersionWord.size();
        while (at + 4 <= received_.size()) {
            std::uint32_t length = RoomWire::payloadLength(std::span<const std::uint8_t, 4>(received_.data() + at, 4));
            if (at + 4 + length > received_.size()) break;
            if (auto event = RoomWire::decodeEvent({received_.data() + at + 4, length})) result.push_back(*event);
            at += 4 + length;
        }
        return result;
    }
    void readFor(std::chrono::milliseconds time) { readUntilClosed(time); }

private:
    bool readUntilClosed(std::chrono::milliseconds time)
    {
        auto deadline = std::chrono::steady_clock::now() + time;
        std::uint8_t buffer[4096];
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd wait{fd_, POLLIN, 0};
            if (::poll(&wait, 1, 10) <= 0) continue;
            ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
            if (got <= 0) return true;
            received_.insert(received_.end(), buffer, buffer + got);
        }
        return false;
    }

    int fd_ = -1;
    bool connected_ = false;
    std::vector<std::uint8_t> received_;
};

}  // namespace platform::room::testing
