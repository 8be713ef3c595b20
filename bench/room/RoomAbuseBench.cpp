// room_abuse_bench: what one hostile local client does to an ostrel-room-server
// child process, in four runs that each print their figures:
//   rooms   one client creates and leaves rooms as fast as it can (empty rooms
//           live 5 minutes); another client's ping round trips are timed
//   output  63 members of one room never read while a host writes room
//           properties; the server's peak resident memory is sampled
//   slots   connections that only ping fill every slot; what a newcomer gets
//   emfile  the server at its open-file limit with clients still knocking;
//           the server's CPU use over three seconds
//   state   rooms filled to their caps (tables, 256 cached calls of 16 kB), then
//           every client drops; the server's memory once no connection is open
//   frames  connections that announce a full-size frame and send one byte of it;
//           the server's memory per connection
//   churn   one client leaves and joins a room again and again; cycles a second,
//           the server's CPU per cycle and its memory growth
// The last three connect from one address, so they lift the per-source limits.
//
//   room_abuse_bench [--server PATH] [--run rooms|output|slots|emfile|state|frames|churn|all]
//                    [--rooms 40000] [--output-mib 38] [--slots 4096] [--raise-limits]
//                    [--state-rooms 150] [--state-mib 512] [--frames 1000]
// --raise-limits lifts the server's room limits, so the rooms run measures its timers alone.
#include "platform/room/RoomLimits.hpp"
#include "platform/room/RoomWire.hpp"

#include <CLI/CLI.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace platform::room;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
const std::string kVersion = "bench";
const std::vector<std::string> kOneSource = {"--max-connections-per-source=0", "--max-rooms-per-source=1000000"};

struct ServerProcess {
    pid_t pid = -1;
    std::uint16_t port = 0;

    bool start(const std::string& path, const std::vector<std::string>& extra, rlim_t fileLimit = 0)
    {
        int fds[2];
        if (pipe(fds) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<std::string> args = {path, "--port=0"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        const int failed = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (failed != 0) return false;
        if (fileLimit != 0) {
            rlimit limit{fileLimit, fileLimit};
            prlimit(pid, RLIMIT_NOFILE, &limit, nullptr);
        }
        std::string line;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') line.push_back(c);
        close(fds[0]);
        const auto colon = line.rfind(':');
        if (colon == std::string::npos) return false;
        port = static_cast<std::uint16_t>(std::stoi(line.substr(colon + 1)));
        return true;
    }
    ~ServerProcess()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    long residentKiB() const
    {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
        }
        return 0;
    }
    // User plus system time in clock ticks.
    long cpuTicks() const
    {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i) {
            if (i == 14) utime = std::stol(field);
            if (i == 15) stime = std::stol(field);
        }
        return utime + stime;
    }
};

// One raw connection: frames out, events in.
class Link {
public:
    Link(std::uint16_t port, int receiveBuffer = 0)
    {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (receiveBuffer > 0) setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ok_ = fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Link()
    {
        if (fd_ >= 0) close(fd_);
    }
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    bool ok() const { return ok_; }
    bool send(const std::vector<std::uint8_t>& bytes)
    {
        std::size_t at = 0;
        while (at < bytes.size()) {
            const ssize_t n = ::send(fd_, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
            if (n <= 0) return false;
            at += static_cast<std::size_t>(n);
        }
        return true;
    }
    void greet()
    {
        send({RoomWire::kVersionWord.begin(), RoomWire::kVersionWord.end()});
        send(RoomWire::frame(RoomRequest{HelloRequest{kVersion}}));
    }
    // Reads for up to `wait`; every whole event goes to `seen`. False once the peer closed.
    template <class Seen>
    bool read(std::chrono::milliseconds wait, Seen&& seen)
    {
        pollfd one{fd_, POLLIN, 0};
        if (poll(&one, 1, static_cast<int>(wait.count())) <= 0) return !closed_;
        std::uint8_t buffer[65536];
        const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) {
            closed_ = true;
            return false;
        }
        in_.insert(in_.end(), buffer, buffer + n);
        std::size_t at = 0;
        if (!versionSeen_ && in_.size() >= 4) {
            versionSeen_ = true;
            at = 4;
        }
        while (versionSeen_ && at + 4 <= in_.size()) {
            const std::uint32_t length = RoomWire::payloadLength(std::span<const std::uint8_t, 4>(in_.data() + at, 4));
            if (at + 4 + length > in_.size()) break;
            if (auto event = RoomWire::decodeEvent({in_.data() + at + 4, length})) seen(*event);
            at += 4 + length;
        }
        in_.erase(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(at));
        return true;
    }
    bool closed() const { return closed_; }

private:
    int fd_ = -1;
    bool ok_ = false;
    bool closed_ = false;
    bool versionSeen_ = false;
    std::vector<std::uint8_t> in_;
};

double percentile(std::vector<double> values, double q)
{
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))];
}

// Round trips of pings on an established link while `busy` holds, then a few after.
std::vector<double> pingTimes(Link& link, const std::atomic<bool>& busy, int after)
{
    std::vector<double> times;
    for (int left = after; busy || left-- > 0;) {
        const auto sent = Clock::now();
        link.send(RoomWire::frame(RoomRequest{PingRequest{}}));
        bool pong = false;
        while (!pong && Clock::now() - sent < 30s && !link.closed()) {
            link.read(100ms, [&](const RoomEvent& event) { pong = pong || std::holds_alternative<PongEvent>(event); });
        }
        if (!pong) break;
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        std::this_thread::sleep_for(50ms);
    }
    return times;
}

void runRooms(const std::string& path, int rooms, bool raise)
{
    ServerProcess server;
    std::vector<std::string> extra;
    if (raise) extra = {"--max-rooms-per-source=1000000", "--max-rooms=1000000"};
    if (!server.start(path, extra)) return void(std::puts("rooms: cannot start the server"));
    Link flooder(server.port), other(server.port);
    flooder.greet();
    other.greet();
    other.read(1000ms, [](const RoomEvent&) {});
    std::atomic<bool> busy{true};
    std::atomic<int> created{0}, refused{0};
    std::thread reader([&] {
        int answered = 0;
        while (answered < 2 * rooms && !flooder.closed()) {
            flooder.read(100ms, [&](const RoomEvent& event) {
                if (std::holds_alternative<RoomJoinedEvent>(event)) ++created, ++answered;
                if (std::holds_alternative<OperationFailedEvent>(event)) ++refused, ++answered;
                if (std::holds_alternative<LeftRoomEvent>(event)) ++answered;
            });
        }
        busy = false;
    });
    const auto start = Clock::now();
    std::thread writer([&] {
        RoomOptions options;
        options.emptyRoomTtl = 300000;
        for (int i = 0; i < rooms && !flooder.closed(); ++i) {
            flooder.send(RoomWire::frame(RoomRequest{CreateRoomRequest{std::nullopt, options, "f", {}}}));
            flooder.send(RoomWire::frame(RoomRequest{LeaveRequest{}}));
        }
    });
    const std::vector<double> times = pingTimes(other, busy, 20);
    writer.join();
    reader.join();
    std::printf(
        "rooms: %d created, %d refused in %.1f s; another client's pings: %zu, median %.1f ms, "
        "p99 %.1f ms, max %.1f ms\n",
        created.load(), refused.load(), std::chrono::duration<double>(Clock::now() - start).count(), times.size(),
        percentile(times, 0.5), percentile(times, 0.99), percentile(times, 1.0));
}

void runOutput(const std::string& path, int mib)
{
    ServerProcess server;
    if (!server.start(path, {})) return void(std::puts("output: cannot start the server"));
    Link host(server.port);
    host.greet();
    RoomOptions options;
    options.maxPlayers = 0;
    host.send(RoomWire::frame(RoomRequest{CreateRoomRequest{std::nullopt, options, "host", {}}}));
    host.read(1000ms, [](const RoomEvent&) {});
    std::vector<std::unique_ptr<Link>> deaf;
    for (int i = 0; i < 63; ++i) {
        deaf.push_back(std::make_unique<Link>(server.port, 4096));
        deaf.back()->greet();
        deaf.back()->send(RoomWire::frame(RoomRequest{JoinRandomRequest{{}, 0, "deaf", {}}}));
    }
    std::atomic<bool> done{false};
    std::atomic<int> left{0};
    std::thread reader([&] {
        while (!done && !host.closed()) {
            host.read(50ms, [&](const RoomEvent& event) { left += std::holds_alternative<PlayerLeftEvent>(event); });
        }
    });
    long peak = server.residentKiB();
    const long before = peak;
    std::size_t sent = 0;
    for (int round = 0; sent < static_cast<std::size_t>(mib) * 1024 * 1024; ++round) {
        PropertyTable table;
        for (int key = 0; key < 60; ++key) table["k" + std::to_string(key)] = std::string(1000, 'a' + round % 26);
        auto frame = RoomWire::frame(RoomRequest{SetRoomPropertiesRequest{table, std::nullopt}});
        if (!host.send(frame)) break;
        sent += frame.size();
        if (round % 16 == 0) peak = std::max(peak, server.residentKiB());
    }
    for (int i = 0; i < 20; ++i) {
        peak = std::max(peak, server.residentKiB());
        std::this_thread::sleep_for(50ms);
    }
    done = true;
    reader.join();
    std::printf(
        "output: %.1f MiB of room properties sent to a room of 63 members that do not read; "
        "%d of them dropped; server memory %.1f MiB before, peak %.1f MiB\n",
        static_cast<double>(sent) / (1024 * 1024), left.load(), static_cast<double>(before) / 1024,
        static_cast<double>(peak) / 1024);
}

// What a newcomer gets within two seconds: "connected", "refused: <cause>", "closed without a word" or "nothing".
std::string newcomer(std::uint16_t port)
{
    Link link(port);
    if (!link.ok()) return "no connection";
    link.greet();
    std::string outcome = "nothing";
    const auto start = Clock::now();
    while (outcome == "nothing" && Clock::now() - start < 2s) {
        if (!link.read(100ms, [&](const RoomEvent& event) {
                if (std::holds_alternative<ConnectedEvent>(event)) outcome = "connected";
                if (const auto* closing = std::get_if<ClosingEvent>(&event)) {
                    outcome = closing->cause == DisconnectCause::MaxConcurrentUsers
                        ? std::string("refused as MaxConcurrentUsers")
                        : "refused (cause " + std::to_string(static_cast<int>(closing->cause)) + ")";
                }
            })) {
            if (outcome == "nothing") outcome = "closed without a word";
        }
    }
    return outcome;
}

void runSlots(const std::string& path, int slots)
{
    ServerProcess server;
    if (!server.start(path, {})) return void(std::puts("slots: cannot start the server"));
    std::vector<std::unique_ptr<Link>> squatters;
    for (int i = 0; i < slots; ++i) {
        squatters.push_back(std::make_unique<Link>(server.port));
        squatters.back()->greet();
    }
    std::this_thread::sleep_for(500ms);
    const std::string fresh = newcomer(server.port);
    // Keep pinging, as a client that only holds its slot would, past the eviction age.
    for (int round = 0; round < 4; ++round) {
        for (auto& link : squatters) link->send(RoomWire::frame(RoomRequest{PingRequest{}}));
        for (auto& link : squatters) link->read(0ms, [](const RoomEvent&) {});
        std::this_thread::sleep_for(1500ms);
    }
    const std::string later = newcomer(server.port);
    std::this_thread::sleep_for(1500ms);
    std::size_t open = 0;
    for (auto& link : squatters) {
        // The last words, then the end of the stream.
        for (int i = 0; i < 3 && !link->closed(); ++i) link->read(0ms, [](const RoomEvent&) {});
        open += !link->closed();
    }
    std::printf(
        "slots: %d connections that only ping; a newcomer at once: %s; after 6.5 s: %s; "
        "%zu of the pinging connections still open\n",
        slots, fresh.c_str(), later.c_str(), open);
}

void runEmfile(const std::string& path)
{
    ServerProcess server;
    if (!server.start(path, {}, 48)) return void(std::puts("emfile: cannot start the server"));
    std::vector<std::unique_ptr<Link>> links;
    for (int i = 0; i < 80; ++i) {
        links.push_back(std::make_unique<Link>(server.port));
        if (links.back()->ok()) links.back()->greet();
    }
    std::this_thread::sleep_for(500ms);
    const long ticksBefore = server.cpuTicks();
    const auto start = Clock::now();
    std::this_thread::sleep_for(3s);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = static_cast<double>(server.cpuTicks() - ticksBefore) / static_cast<double>(sysconf(_SC_CLK_TCK));
    std::printf(
        "emfile: server limited to 48 open files, 80 clients knocking; server CPU %.0f %% of a core "
        "over %.1f s\n",
        100.0 * cpu / seconds, seconds);
}

// Reads whatever arrives on every link for `time`, so no backlog builds up.
void drainAll(std::vector<std::unique_ptr<Link>>& links, std::chrono::milliseconds time)
{
    const auto until = Clock::now() + time;
    while (Clock::now() < until) {
        for (auto& link : links) link->read(0ms, [](const RoomEvent&) {});
        std::this_thread::sleep_for(10ms);
    }
}

void runState(const std::string& path, int rooms, int stateMib)
{
    ServerProcess server;
    std::vector<std::string> extra = kOneSource;
    extra.push_back("--max-state-mib=" + std::to_string(stateMib));
    if (!server.start(path, extra)) return void(std::puts("state: cannot start the server"));
    const long before = server.residentKiB();
    long peak = before;
    RoomOptions options;
    options.maxPlayers = 2;
    options.playerTtl = 300000;
    options.emptyRoomTtl = 300000;
    const auto table = [](char fill, int from) {
        PropertyTable result;
        for (int key = from; key < from + 64; ++key) result["k" + std::to_string(key)] = std::string(1000, fill);
        return result;
    };
    RpcArguments arguments(16, std::string(1000, 'c'));
    for (int room = 0; room < rooms; ++room) {
        std::vector<std::unique_ptr<Link>> pair;
        pair.push_back(std::make_unique<Link>(server.port));
        Link& host = *pair.back();
        host.greet();
        host.send(RoomWire::frame(RoomRequest{CreateRoomRequest{std::nullopt, options, "host", table('p', 0)}}));
        for (int half = 0; half < 2; ++half) {
            host.send(RoomWire::frame(RoomRequest{SetRoomPropertiesRequest{table('r', 64 * half), std::nullopt}}));
            host.send(RoomWire::frame(RoomRequest{SetPlayerPropertiesRequest{table('q', 64 * half), std::nullopt}}));
        }
        for (int call = 0; call < 256; ++call) {
            host.send(RoomWire::frame(RoomRequest{RpcRequest{1, "Move", arguments, RpcTarget::AllBuffered}}));
        }
        // A guest joins, so the room is not one its creator alone was ever in.
        pair.push_back(std::make_unique<Link>(server.port));
        pair.back()->greet();
        pair.back()->send(RoomWire::frame(RoomRequest{JoinRandomRequest{{}, 2, "guest", table('g', 0)}}));
        drainAll(pair, 100ms);
        peak = std::max(peak, server.residentKiB());
    }
    std::this_thread::sleep_for(2s);
    const long after = server.residentKiB();
    std::printf(
        "state: %d rooms filled to their caps, then every client gone; budget %d MiB; server memory %.1f MiB "
        "before, peak %.1f MiB, %.1f MiB with no connection open\n",
        rooms, stateMib, static_cast<double>(before) / 1024, static_cast<double>(std::max(peak, after)) / 1024,
        static_cast<double>(after) / 1024);
}

void runFrames(const std::string& path, int count)
{
    ServerProcess server;
    if (!server.start(path, kOneSource)) return void(std::puts("frames: cannot start the server"));
    std::vector<std::unique_ptr<Link>> links;
    const long before = server.residentKiB();
    const std::uint32_t length = RoomLimits::kMaxRequestBytes;
    const std::vector<std::uint8_t> header = {
        static_cast<std::uint8_t>(length >> 24), static_cast<std::uint8_t>(length >> 16),
        static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length), 0};
    for (int i = 0; i < count; ++i) {
        links.push_back(std::make_unique<Link>(server.port));
        links.back()->greet();
        links.back()->send(header);
    }
    drainAll(links, 1000ms);
    const long after = server.residentKiB();
    std::size_t open = 0;
    for (auto& link : links) open += !link->closed();
    std::printf(
        "frames: %d connections announce a %u-byte frame and send 1 byte of it (%zu still open); server memory "
        "%.1f MiB before, %.1f MiB after: %.1f KiB a connection\n",
        count, length, open, static_cast<double>(before) / 1024, static_cast<double>(after) / 1024,
        static_cast<double>(after - before) / count);
}

void runChurn(const std::string& path)
{
    ServerProcess server;
    if (!server.start(path, kOneSource)) return void(std::puts("churn: cannot start the server"));
    Link host(server.port), guest(server.port);
    host.greet();
    guest.greet();
    RoomOptions options;
    options.maxPlayers = 2;
    options.emptyRoomTtl = 300000;
    host.send(RoomWire::frame(RoomRequest{CreateRoomRequest{std::nullopt, options, "host", {}}}));
    host.read(500ms, [](const RoomEvent&) {});
    guest.send(RoomWire::frame(RoomRequest{JoinRandomRequest{{}, 0, "guest", {}}}));
    guest.read(500ms, [](const RoomEvent&) {});
    host.send(RoomWire::frame(RoomRequest{LeaveRequest{}}));
    host.read(500ms, [](const RoomEvent&) {});
    // From here each cycle empties the room (its end is set) and fills it again.
    const long memoryBefore = server.residentKiB();
    const long ticksBefore = server.cpuTicks();
    const auto start = Clock::now();
    long cycles = 0;
    while (Clock::now() - start < 5s && !guest.closed()) {
        guest.send(RoomWire::frame(RoomRequest{LeaveRequest{}}));
        guest.send(RoomWire::frame(RoomRequest{JoinRandomRequest{{}, 0, "guest", {}}}));
        bool joined = false;
        while (!joined && !guest.closed()) {
            guest.read(100ms, [&](const RoomEvent& event) {
                joined = joined || std::holds_alternative<RoomJoinedEvent>(event);
            });
        }
        ++cycles;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = static_cast<double>(server.cpuTicks() - ticksBefore) / static_cast<double>(sysconf(_SC_CLK_TCK));
    const double grown = static_cast<double>(server.residentKiB() - memoryBefore) / 1024;
    std::printf(
        "churn: %ld leave-and-join cycles in %.1f s (%.0f a second); server CPU %.1f us a cycle; server memory "
        "grew %.2f MiB (%.2f MiB a second)\n",
        cycles, seconds, static_cast<double>(cycles) / seconds, 1e6 * cpu / static_cast<double>(cycles), grown,
        grown / seconds);
}

}  // namespace

int main(int argc, char** argv)
{
    std::signal(SIGPIPE, SIG_IGN);
    std::string server = OSTREL_ROOM_SERVER_PATH, run = "all";
    int rooms = 40000, outputMib = 38, slots = 4096;
    bool raise = false;
    int stateRooms = 150, stateMib = 512, frames = 1000;
    CLI::App app{"What one hostile local client does to ostrel-room-server."};
    app.add_option("--server", server, "the ostrel-room-server executable")->capture_default_str();
    app.add_option("--run", run, "rooms, output, slots, emfile, state, frames, churn or all")->capture_default_str();
    app.add_option("--rooms", rooms, "rooms the flooding client creates")->capture_default_str();
    app.add_option("--output-mib", outputMib, "MiB of properties the host writes")->capture_default_str();
    app.add_option("--slots", slots, "connections that only ping")->capture_default_str();
    app.add_flag("--raise-limits", raise, "lift the server's room limits (a server that has them)");
    app.add_option("--state-rooms", stateRooms, "rooms the state run fills")->capture_default_str();
    app.add_option("--state-mib", stateMib, "the server's room-state budget in the state run")->capture_default_str();
    app.add_option("--frames", frames, "connections of the frames run")->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    if (run == "rooms" || run == "all") runRooms(server, rooms, raise);
    if (run == "output" || run == "all") runOutput(server, outputMib);
    if (run == "slots" || run == "all") runSlots(server, slots);
    if (run == "emfile" || run == "all") runEmfile(server);
    if (run == "state" || run == "all") runState(server, stateRooms, stateMib);
    if (run == "frames" || run == "all") runFrames(server, frames);
    if (run == "churn" || run == "all") runChurn(server);
    return 0;
}
