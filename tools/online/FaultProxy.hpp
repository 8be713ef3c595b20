#pragma once
// A loopback TCP proxy in front of the room service that can misbehave on
// command: it forwards every accepted connection to the target, and can delay
// each direction, hold a direction (bytes wait, in order, until released), cut
// one connection or all of them, or refuse newcomers. A cut closes both sides,
// so the phone sees its link lost and the server sees a drop. Everything runs
// on one I/O thread of its own; the controls may be called from any thread.
// Give each phone its own proxy to aim a fault at one phone.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace online {

enum class Direction { ToServer, ToClient, Both };

struct FaultProxyOptions {
    std::string listenHost = "127.0.0.1";
    std::uint16_t listenPort = 0;  // 0 = an ephemeral port
    std::string targetHost = "127.0.0.1";
    std::uint16_t targetPort = 0;
};

struct FaultProxyCounts {
    std::uint64_t accepted = 0;
    std::uint64_t cut = 0;  // connections ended by cut() or cutAll()
    std::uint64_t refused = 0;
    std::uint64_t bytesToServer = 0;
    std::uint64_t bytesToClient = 0;
};

class FaultProxy {
public:
    explicit FaultProxy(FaultProxyOptions options);
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    // Binds and starts forwarding; false with a readable reason when it cannot.
    bool start(std::string& error);
    void stop();
    std::uint16_t port() const;

    // Bytes read from now on wait this long before they go on (order kept).
    void setDelay(Direction direction, std::chrono::milliseconds delay);
    // While held, bytes in that direction are read and kept; released, they go on in order.
    void hold(Direction direction, bool held);
    // Ends the connection with that id; false when it is not open.
    bool cut(std::uint64_t id);
    // Ends every open connection; how many there were.
    std::size_t cutAll();
    // While refusing, a newcomer is closed at once (the service looks unreachable).
    void setRefusing(bool refusing);

    // The ids of the open connections, oldest first.
    std::vector<std::uint64_t> connections();
    FaultProxyCounts counts();

private:
    class Impl;
    std::shared_ptr<Impl> _impl;
};

}  // namespace online
