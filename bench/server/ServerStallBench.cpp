// server_stall_bench: how long a normal request waits while one local client holds many idle
// sockets and many slow senders open against ostrel-server. The attack keeps its numbers up:
// a socket the server closes is opened again at once. Meanwhile a probe opens a fresh
// connection every quarter second and times a GET of the maintenance file to its last byte;
// then two pipelined requests are sent in one write and the answers counted; last, 200 clients
// send the start of a request and keep their sockets open after the server's 408, reading
// nothing more, and the time until the server has closed every one is taken.
//
//   server_stall_bench [--server PATH] [--idle 2000] [--slow 64] [--seconds 15] [--quick]

#include "ServerProcess.hpp"

#include <CLI/CLI.hpp>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto ProbeTimeout = std::chrono::seconds(30);
constexpr auto SlowByteEvery = std::chrono::milliseconds(500);
const std::string Probe = "GET /games/ostrel/MaintenanceState.json HTTP/1.1\r\nHost: bench\r\n\r\n";

std::string RandomKey()
{
    static const char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::string key;
    for (int i = 0; i < 32; ++i) key.push_back(Alphabet[device() % (sizeof Alphabet - 1)]);
    return key;
}

void RaiseFileLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

using benchserver::ServerProcess;

int Connect(int port, bool block)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (block ? 0 : SOCK_NONBLOCK), 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS) {
        close(fd);
        return -1;
    }
    return fd;
}

// Reads answers until `count` complete ones (by Content-Length) arrived, the peer closed or
// the deadline passed; the number of complete answers.
int ReadAnswers(int fd, int count, Clock::time_point deadline)
{
    std::string data;
    int answers = 0;
    std::size_t at = 0;
    char buffer[4096];
    while (answers < count) {
        for (;;) {
            const std::size_t head = data.find("\r\n\r\n", at);
            if (head == std::string::npos) break;
            std::size_t length = 0;
            const std::size_t field = data.find("Content-Length:", at);
            if (field != std::string::npos && field < head) length = std::stoul(data.substr(field + 15));
            if (data.size() < head + 4 + length) break;
            at = head + 4 + length;
            ++answers;
        }
        if (answers >= count) break;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        pollfd one{fd, POLLIN, 0};
        if (poll(&one, 1, static_cast<int>(left)) <= 0) break;
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    return answers;
}

// Milliseconds to a whole answer on a fresh connection; negative when none came in time.
double TimeOneRequest(int port)
{
    const Clock::time_point start = Clock::now();
    const int fd = Connect(port, true);
    if (fd < 0) return -1;
    timeval timeout{static_cast<time_t>(ProbeTimeout.count()), 0};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    const bool sent = send(fd, Probe.data(), Probe.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(Probe.size());
    const bool answered = sent && ReadAnswers(fd, 1, start + ProbeTimeout) == 1;
    close(fd);
    if (!answered) return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class Attack {
public:
    Attack(int port, int idle, int slow) : _port(port), _idle(idle), _slow(slow) {}

    void Run(const std::atomic<bool>& stop)
    {
        std::vector<int> idle(static_cast<std::size_t>(_idle), -1), slow(static_cast<std::size_t>(_slow), -1);
        Clock::time_point nextByte = Clock::now();
        char sink[4096];
        while (!stop) {
            for (int& fd : idle) {
                if (fd < 0 && (fd = Connect(_port, false)) >= 0) ++_opened;
            }
            for (int& fd : slow) {
                if (fd < 0 && (fd = Connect(_port, false)) >= 0) {
                    ++_opened;
                    static const std::string Start = "POST /v1/users/status HTTP/1.1\r\nHost: bench\r\nX-Slow: ";
                    send(fd, Start.data(), Start.size(), MSG_NOSIGNAL);
                }
            }
            if (Clock::now() >= nextByte) {
                for (int fd : slow) {
                    if (fd >= 0) send(fd, "a", 1, MSG_NOSIGNAL);
                }
                nextByte = Clock::now() + SlowByteEvery;
            }
            std::vector<pollfd> watched;
            std::vector<int*> owners;
            for (auto* group : {&idle, &slow}) {
                for (int& fd : *group) {
                    if (fd < 0) continue;
                    watched.push_back({fd, POLLIN, 0});
                    owners.push_back(&fd);
                }
            }
            _open = watched.size();
            poll(watched.data(), watched.size(), 50);
            for (std::size_t i = 0; i < watched.size(); ++i) {
                if ((watched[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
                if (recv(watched[i].fd, sink, sizeof sink, 0) > 0) continue;
                close(watched[i].fd);
                *owners[i] = -1;
                ++_closedByServer;
            }
        }
        for (auto* group : {&idle, &slow}) {
            for (int fd : *group) {
                if (fd >= 0) close(fd);
            }
        }
    }

    std::size_t Open() const { return _open.load(); }
    long Opened() const { return _opened.load(); }
    long ClosedByServer() const { return _closedByServer.load(); }

private:
    int _port, _idle, _slow;
    std::atomic<std::size_t> _open{0};
    std::atomic<long> _opened{0}, _closedByServer{0};
};

}  // namespace

int main(int argc, char** argv)
{
    std::signal(SIGPIPE, SIG_IGN);
    std::string server = OSTREL_SERVER_EXECUTABLE;
    int idle = 2000, slow = 64, seconds = 15;
    bool quick = false;
    CLI::App app{"Times a normal request to ostrel-server while idle sockets and slow senders are held open."};
    app.add_option("--server", server, "the ostrel-server executable")->capture_default_str();
    app.add_option("--idle", idle, "idle sockets held open")->capture_default_str();
    app.add_option("--slow", slow, "slow senders (one header byte per 500 ms) held open")->capture_default_str();
    app.add_option("--seconds", seconds, "length of the attack")->capture_default_str();
    app.add_flag("--quick", quick, "a short run: 500 idle sockets, 32 slow senders, 5 seconds");
    CLI11_PARSE(app, argc, argv);
    if (quick) idle = 500, slow = 32, seconds = 5;
    RaiseFileLimit();

    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("ostrel-stall-bench-" + std::to_string(getpid()));
    try {
        ServerProcess process(server, data, RandomKey());
        const std::size_t files = process.OpenFiles();
        const double calm = TimeOneRequest(process.Port());
        Attack attack(process.Port(), idle, slow);
        std::atomic<bool> stop{false};
        std::thread attacker([&] { attack.Run(stop); });
        std::this_thread::sleep_for(std::chrono::seconds(1));  // let the sockets pile up

        std::vector<double> times;
        int unanswered = 0;
        std::size_t leastOpen = SIZE_MAX;
        const Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < end) {
            leastOpen = std::min(leastOpen, attack.Open());
            const double ms = TimeOneRequest(process.Port());
            if (ms < 0) {
                ++unanswered;
            } else {
                times.push_back(ms);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        // Two requests in one write: both must be answered, in order.
        int pipelined = 0;
        if (const int fd = Connect(process.Port(), true); fd >= 0) {
            const std::string two = Probe + Probe;
            send(fd, two.data(), two.size(), MSG_NOSIGNAL);
            pipelined = ReadAnswers(fd, 2, Clock::now() + ProbeTimeout);
            close(fd);
        }
        stop = true;
        attacker.join();

        // Refused clients that hold on: the server's descriptors must come back by themselves,
        // once the attack's last sockets are gone.
        for (const Clock::time_point settle = Clock::now(); process.OpenFiles() > files;) {
            if (Clock::now() - settle > std::chrono::seconds(30)) throw std::runtime_error("the attack's sockets stay");
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::vector<int> refused;
        static const std::string Partial = "POST /v1/x HTTP/1.1\r\nContent-Length: 10\r\n\r\nabc";
        for (int i = 0; i < 200; ++i) {
            if (const int fd = Connect(process.Port(), true); fd >= 0) {
                send(fd, Partial.data(), Partial.size(), MSG_NOSIGNAL);
                refused.push_back(fd);
            }
        }
        const Clock::time_point sent = Clock::now();
        while (process.OpenFiles() < files + refused.size() && Clock::now() - sent < std::chrono::seconds(5)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        while (process.OpenFiles() > files && Clock::now() - sent < std::chrono::seconds(60)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const double heldMs = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
        const bool released = process.OpenFiles() <= files;
        for (int fd : refused) close(fd);

        std::sort(times.begin(), times.end());
        const auto at = [&](double q) {
            return times.empty() ? -1.0 : times[static_cast<std::size_t>(q * (times.size() - 1))];
        };
        const long over = std::count_if(times.begin(), times.end(), [](double ms) { return ms > 1000; });
        std::printf(
            "attack: %d idle sockets and %d slow senders wanted, at least %zu open while probing; "
            "%ld opened, %ld closed by the server\n",
            idle, slow, leastOpen == SIZE_MAX ? 0 : leastOpen, attack.Opened(), attack.ClosedByServer());
        std::printf("before the attack: %.1f ms\n", calm);
        std::printf(
            "probes: %zu answered, %d unanswered within %lld s; median %.1f ms, p90 %.1f ms, max %.1f ms; "
            "%ld over 1 s\n",
            times.size(), unanswered, static_cast<long long>(ProbeTimeout.count()), at(0.5), at(0.9), at(1.0), over);
        std::printf("pipelined: %d of 2 answered\n", pipelined);
        std::printf(
            "refused: %zu clients keep their sockets open after a 408; the server %s them %.0f ms after "
            "their first bytes\n",
            refused.size(), released ? "had closed all of" : "still held some of", heldMs);
        std::filesystem::remove_all(data);
        return unanswered == 0 && over == 0 && pipelined == 2 && released ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "server_stall_bench: " << e.what() << '\n';
        std::filesystem::remove_all(data);
        return 2;
    }
}
