// The fault proxy between a plain client and a plain server socket: bytes pass in
// order both ways, a delay or a hold keeps them back without losing or reordering
// any, a cut ends both sides, and a refusing proxy lets nobody through.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tools/online/FaultProxy.hpp"

namespace {

using namespace std::chrono_literals;
using online::Direction;
using online::FaultProxy;

// Sends real TCP traffic over loopback through a FaultProxy and checks what comes out at the far
// end. The fixture's listener plays the server, the proxy is pointed at its port, and connectPair
// gives a test both ends of one proxied connection. Tests then switch delays, holds, cuts or
// refusal on the proxy between sends. Reads carry a time limit: a short one shows that nothing
// came through, while a long one returns as soon as the wanted bytes are there.
class Socket {
public:
    explicit Socket(int fd = -1) : _fd(fd) {}
    // The source is left with -1, so the descriptor has one owner and is closed once.
    Socket(Socket&& other) noexcept : _fd(other._fd) { other._fd = -1; }
    Socket& operator=(Socket&& other) noexcept
    {
        // The old descriptor moves into the other socket and is closed when that one is destroyed.
        std::swap(_fd, other._fd);
        return *this;
    }
    ~Socket()
    {
        if (_fd >= 0) ::close(_fd);
    }
    int fd() const { return _fd; }

    void send(const std::string& bytes) const
    {
        ASSERT_EQ(::send(_fd, bytes.data(), bytes.size(), 0), (ssize_t)bytes.size());
    }
    // What arrives within the time, up to `want` bytes; stops early at the end of the stream.
    std::string receive(std::size_t want, std::chrono::milliseconds limit, bool* ended = nullptr) const
    {
        std::string got;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (got.size() < want) {
            // The time left is worked out anew each round, so data that trickles in cannot stretch
            // the limit.
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd p{_fd, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            char buffer[4096];
            const ssize_t n = ::recv(_fd, buffer, sizeof buffer, 0);
            // Zero is an orderly end and a negative value an error such as a reset; both count as
            // ended. A timeout leaves the flag untouched, so the caller must set it to false
            // first.
            if (n <= 0) {
                if (ended) *ended = true;
                break;
            }
            got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    }

private:
    int _fd;
};

sockaddr_in loopback(std::uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

class FaultProxyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _listener = Socket(::socket(AF_INET, SOCK_STREAM, 0));
        // Port 0 lets the system pick a free one; getsockname then writes it into the same
        // address, from which the proxy gets its target port.
        auto address = loopback(0);
        ASSERT_EQ(::bind(_listener.fd(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::listen(_listener.fd(), 8), 0);
        socklen_t size = sizeof address;
        ::getsockname(_listener.fd(), reinterpret_cast<sockaddr*>(&address), &size);
        online::FaultProxyOptions options;
        options.targetPort = ntohs(address.sin_port);
        _proxy = std::make_unique<FaultProxy>(options);
        std::string error;
        ASSERT_TRUE(_proxy->start(error)) << error;
    }

    // A client through the proxy and the server's end of it.
    std::pair<Socket, Socket> connectPair()
    {
        Socket client(::socket(AF_INET, SOCK_STREAM, 0));
        auto address = loopback(_proxy->port());
        EXPECT_EQ(::connect(client.fd(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // The connect above reaches only the proxy. Waiting for the proxy's own connection to the
        // listener keeps accept from blocking forever if none comes.
        pollfd p{_listener.fd(), POLLIN, 0};
        EXPECT_EQ(::poll(&p, 1, 10000), 1);
        return {std::move(client), Socket(::accept(_listener.fd(), nullptr, nullptr))};
    }

    Socket _listener;
    // Declared after the listener, so the proxy is destroyed first, while its target still
    // listens.
    std::unique_ptr<FaultProxy> _proxy;
};

TEST_F(FaultProxyTest, ForwardsBothWaysAndKeepsBytesInOrderThroughDelaysAndHolds)
{
    auto [client, server] = connectPair();
    client.send("hello");
    EXPECT_EQ(server.receive(5, 10s), "hello");
    server.send("world");
    EXPECT_EQ(client.receive(5, 10s), "world");

    _proxy->setDelay(Direction::ToServer, 300ms);
    client.send("late");
    // The read gives up after 100 ms of a 300 ms delay, and the next read gets the same bytes
    // whole.
    EXPECT_EQ(server.receive(4, 100ms), "") << "a delayed byte never comes early";
    EXPECT_EQ(server.receive(4, 10s), "late");
    _proxy->setDelay(Direction::Both, 0ms);

    _proxy->hold(Direction::ToClient, true);
    server.send("one,");
    server.send("two");
    client.send("up");
    EXPECT_EQ(server.receive(2, 10s), "up") << "only the held direction waits";
    EXPECT_EQ(client.receive(1, 200ms), "");
    _proxy->hold(Direction::ToClient, false);
    // Two sends arrive as one run of 4 + 3 bytes, since TCP keeps order but not message borders.
    EXPECT_EQ(client.receive(7, 10s), "one,two");

    std::string big(200000, 'x');
    // The repeating alphabet makes a lost or swapped piece show up, which a run of equal letters
    // would hide.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
    _proxy->setDelay(Direction::ToServer, 20ms);
    client.send(big);
    EXPECT_EQ(server.receive(big.size(), 20s), big);
    // The four sends towards the server add up to 5 + 4 + 2 + 200000 = 200011 bytes.
    EXPECT_EQ(_proxy->counts().bytesToServer, 5 + 4 + 2 + big.size());
}

TEST_F(FaultProxyTest, ACutEndsBothSidesOfThatConnectionOnlyAndARefusingProxyLetsNobodyThrough)
{
    auto [client1, server1] = connectPair();
    auto [client2, server2] = connectPair();
    const auto ids = _proxy->connections();
    ASSERT_EQ(ids.size(), 2u);
    // Bytes still held when the cut comes are gone with the connection.
    _proxy->hold(Direction::ToServer, true);
    client1.send("lost");
    ASSERT_TRUE(_proxy->cut(ids[0]));
    bool clientEnded = false, serverEnded = false;
    client1.receive(1, 10s, &clientEnded);
    EXPECT_EQ(server1.receive(1, 10s, &serverEnded), "");
    EXPECT_TRUE(clientEnded);
    EXPECT_TRUE(serverEnded);
    // The connection is already gone, so a second cut of the same id reports false.
    EXPECT_FALSE(_proxy->cut(ids[0]));
    _proxy->hold(Direction::ToServer, false);
    client2.send("alive");
    EXPECT_EQ(server2.receive(5, 10s), "alive");

    // Only the second connection is left to cut.
    EXPECT_EQ(_proxy->cutAll(), 1u);
    bool ended = false;
    client2.receive(1, 10s, &ended);
    EXPECT_TRUE(ended);

    _proxy->setRefusing(true);
    Socket refused(::socket(AF_INET, SOCK_STREAM, 0));
    auto address = loopback(_proxy->port());
    // The connect itself succeeds even while refusing; the refusal shows as the stream ending
    // afterwards.
    ASSERT_EQ(::connect(refused.fd(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ended = false;
    refused.receive(1, 10s, &ended);
    EXPECT_TRUE(ended);
    pollfd p{_listener.fd(), POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 100), 0) << "the server never saw the refused client";
    EXPECT_EQ(_proxy->counts().refused, 1u);
    // One cut by id and one by cutAll; the refused client is counted apart.
    EXPECT_EQ(_proxy->counts().cut, 2u);
}

}  // namespace
