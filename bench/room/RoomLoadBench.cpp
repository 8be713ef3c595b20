// room_load_bench: rooms of two TCP clients exchanging moves at game pace
// against an ostrel-room-server child process. Every client checks the
// sequence of its peer's moves (no loss, duplicate or reordering), relay
// latency is measured, and the server's resident memory is sampled during
// the run to show it stays flat. Exit status 0 only when all of it holds.
#include "platform/room/RoomClient.hpp"
#include "platform/room/TcpRoomTransport.hpp"

#include <CLI/CLI.hpp>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace platform::room;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const Clock::time_point kStart = Clock::now();

// Fits an int32 property for the 30 minutes a run may last.
std::int32_t nowMicros()
{
    return static_cast<std::int32_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - kStart).count());
}

struct ServerProcess {
    pid_t pid = -1;
    std::string address;

    bool start(const std::string& path)
    {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        // Every client connects from this one address.
        std::string portOption = "--port=0", perSource = "--max-connections-per-source=0",
                    rooms = "--max-rooms-per-source=100000";
        std::vector<char*> argv{const_cast<char*>(path.c_str()), portOption.data(), perSource.data(), rooms.data(),
                                nullptr};
        int failed = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        if (failed != 0) {
            close(pipeFds[0]);
            return false;
        }
        char c = 0;
        while (read(pipeFds[0], &c, 1) == 1 && c != '\n') address += c;
        close(pipeFds[0]);
        return !address.empty();
    }
    std::uint16_t port() const { return static_cast<std::uint16_t>(std::stoi(address.substr(address.rfind(':') + 1))); }
    // Resident memory in KiB, from /proc.
    long residentKiB() const
    {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
        }
        return -1;
    }
    // User plus system CPU seconds, from /proc.
    double cpuSeconds() const
    {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        long ticks = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i) {
            if (i >= 14) ticks += std::stol(field);
        }
        return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    void stop()
    {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
    }
};

// One client of a pair; it sends under `ownKey` and checks the peer's key.
class Player final : public RoomListener {
public:
    Player(std::shared_ptr<RoomTransport> transport, std::string ownKey, std::string peerKey)
        : client(std::move(transport)), ownKey_(std::move(ownKey)), peerKey_(std::move(peerKey))
    {
        subscription_ = client.subscribe(*this);
        client.setLogSink([](const std::string&) {});
    }

    void roomPropertiesChanged(const PropertyTable& changed) override
    {
        auto found = changed.find(peerKey_);
        if (found == changed.end()) return;
        std::int32_t seq = std::get<std::int32_t>(found->second);
        if (seq == lastSeen + 1) {
            ++inOrder;
        } else if (seq == lastSeen) {
            ++duplicated;
        } else if (seq < lastSeen) {
            ++reordered;
        } else {
            lost += seq - lastSeen - 1;
            ++inOrder;
        }
        lastSeen = std::max(lastSeen, seq);
        auto sentAt = changed.find(peerKey_ + "t");
        if (sentAt != changed.end()) latencies.push_back(nowMicros() - std::get<std::int32_t>(sentAt->second));
    }
    void playerEntered(const RoomPlayerPtr&) override { peerEntered = true; }
    void connectionLost(DisconnectCause) override { ++connectionsLost; }

    void sendMove()
    {
        ++sent;
        client.setRoomProperties({{ownKey_, sent}, {ownKey_ + "t", nowMicros()}});
    }

    RoomClient client;
    std::int32_t sent = 0;
    std::int32_t lastSeen = 0;
    long inOrder = 0, duplicated = 0, reordered = 0, lost = 0, connectionsLost = 0;
    bool peerEntered = false;
    std::vector<std::int32_t> latencies;
    Clock::time_point nextMove;

private:
    std::string ownKey_;
    std::string peerKey_;
    RoomClient::Registration subscription_;
};

struct Pair {
    std::unique_ptr<Player> creator;
    std::unique_ptr<Player> joiner;
    std::int32_t index = 0;
    bool creating = false, joining = false, ready = false;
};

struct Shared {
    std::atomic<int> ready{0};
    std::atomic<bool> exchange{false};
    std::atomic<bool> stopSending{false};
    std::atomic<bool> finish{false};
    Clock::time_point exchangeStart;
    std::mutex startMutex;
};

void drive(std::vector<Pair>& pairs, Shared& shared, std::chrono::milliseconds interval, std::size_t clientBase,
           std::size_t clientCount)
{
    const std::string version = "load";
    for (auto& pair : pairs) {
        pair.creator->client.connect(version);
        pair.joiner->client.connect(version);
    }
    bool scheduled = false;
    while (!shared.finish.load()) {
        for (auto& pair : pairs) {
            Player& creator = *pair.creator;
            Player& joiner = *pair.joiner;
            creator.client.service();
            joiner.client.service();
            if (!pair.creating && creator.client.state() == ClientState::Connected) {
                RoomOptions options;
                options.maxPlayers = 2;
                options.initialProperties = {{"pair", pair.index}};
                options.lobbyVisibleKeys = {"pair"};
                pair.creating = creator.client.createRoom(std::nullopt, options);
            }
            if (!pair.joining && creator.client.inRoom() && joiner.client.state() == ClientState::Connected) {
                pair.joining = joiner.client.joinRandomRoom({{"pair", pair.index}}, 2);
            }
            if (!pair.ready && joiner.client.inRoom() && creator.peerEntered) {
                pair.ready = true;
                ++shared.ready;
            }
        }
        if (shared.exchange.load() && !shared.stopSending.load()) {
            if (!scheduled) {
                // Moves spread evenly over the interval, client by client.
                std::lock_guard lock(shared.startMutex);
                std::size_t n = clientBase;
                for (auto& pair : pairs) {
                    for (Player* player : {pair.creator.get(), pair.joiner.get()}) {
                        player->nextMove =
                            shared.exchangeStart + interval * static_cast<long>(n++) / static_cast<long>(clientCount);
                    }
                }
                scheduled = true;
            }
            auto now = Clock::now();
            for (auto& pair : pairs) {
                for (Player* player : {pair.creator.get(), pair.joiner.get()}) {
                    if (now >= player->nextMove) {
                        player->sendMove();
                        player->nextMove += interval;
                    }
                }
            }
        }
        std::this_thread::sleep_for(2ms);
    }
    for (auto& pair : pairs) {
        pair.creator->client.disconnect();
        pair.joiner->client.disconnect();
    }
}

double percentile(std::vector<std::int32_t>& values, double p)
{
    if (values.empty()) return 0;
    auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
    return values[at] / 1000.0;
}

}  // namespace

int main(int argc, char** argv)
{
    int rooms = 200;
    int seconds = 30;
    int intervalMs = 100;
    int drivers = 4;
    int ioThreads = 2;
    std::string serverPath = OSTREL_ROOM_SERVER_PATH;
    CLI::App app{"Rooms of two TCP clients exchanging moves against ostrel-room-server."};
    app.set_version_flag("--version", "room_load_bench 1");
    app.add_option("--rooms", rooms, "rooms of two clients")->capture_default_str()->check(CLI::Range(1, 2000));
    app.add_option("--seconds", seconds, "length of the exchange")->capture_default_str()->check(CLI::Range(1, 1800));
    app.add_option("--interval-ms", intervalMs, "time between two moves of one client")
        ->capture_default_str()
        ->check(CLI::Range(10, 10000));
    app.add_option("--drivers", drivers, "threads running the clients' frames")
        ->capture_default_str()
        ->check(CLI::Range(1, 64));
    app.add_option("--io-threads", ioThreads, "threads of the clients' TCP I/O")
        ->capture_default_str()
        ->check(CLI::Range(1, 64));
    app.add_option("--server", serverPath, "the ostrel-room-server executable")->capture_default_str();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        int code = app.exit(error);
        return code == 0 ? 0 : 2;
    }

    ServerProcess server;
    if (!server.start(serverPath)) {
        std::cerr << "room_load_bench: cannot start " << serverPath << '\n';
        return 1;
    }
    std::cout << "room load: " << rooms << " rooms x 2 TCP clients on " << server.address
              << ", a move per client every " << intervalMs << " ms for " << seconds << " s\n";

    auto io = std::make_shared<RoomIoThread>(static_cast<std::size_t>(ioThreads));
    TcpRoomTransportOptions options;
    options.port = server.port();
    auto transport = std::make_shared<TcpRoomTransport>(options, io);

    std::vector<std::vector<Pair>> slices(static_cast<std::size_t>(drivers));
    for (int i = 0; i < rooms; ++i) {
        Pair pair;
        pair.index = i;
        pair.creator = std::make_unique<Player>(transport, "a", "b");
        pair.joiner = std::make_unique<Player>(transport, "b", "a");
        slices[static_cast<std::size_t>(i % drivers)].push_back(std::move(pair));
    }
    Shared shared;
    std::vector<std::thread> threads;
    std::size_t base = 0;
    for (auto& slice : slices) {
        threads.emplace_back(drive, std::ref(slice), std::ref(shared), std::chrono::milliseconds(intervalMs), base,
                             static_cast<std::size_t>(rooms) * 2);
        base += slice.size() * 2;
    }

    auto setupDeadline = Clock::now() + 30s;
    while (shared.ready.load() < rooms && Clock::now() < setupDeadline) std::this_thread::sleep_for(10ms);
    bool setUp = shared.ready.load() == rooms;
    long memoryStart = server.residentKiB();
    long memoryPeak = memoryStart;
    std::vector<long> samples{memoryStart};
    if (setUp) {
        {
            std::lock_guard lock(shared.startMutex);
            shared.exchangeStart = Clock::now();
        }
        shared.exchange = true;
        for (int s = 1; s <= seconds; ++s) {
            std::this_thread::sleep_until(shared.exchangeStart + std::chrono::seconds(s));
            long now = server.residentKiB();
            memoryPeak = std::max(memoryPeak, now);
            if (s % 5 == 0 || s == seconds) samples.push_back(now);
        }
        shared.stopSending = true;
        std::this_thread::sleep_for(1s);  // what is in flight arrives
    }
    long memoryEnd = server.residentKiB();
    double serverCpu = server.cpuSeconds();
    shared.finish = true;
    for (auto& thread : threads) thread.join();

    long sent = 0, inOrder = 0, duplicated = 0, reordered = 0, lost = 0, dropped = 0, tailMissing = 0;
    std::vector<std::int32_t> latencies;
    for (auto& slice : slices) {
        for (auto& pair : slice) {
            for (auto [me, peer] :
                 {std::pair{pair.creator.get(), pair.joiner.get()}, std::pair{pair.joiner.get(), pair.creator.get()}}) {
                sent += me->sent;
                inOrder += me->inOrder;
                duplicated += me->duplicated;
                reordered += me->reordered;
                lost += me->lost;
                dropped += me->connectionsLost;
                tailMissing += peer->sent - me->lastSeen;
                latencies.insert(latencies.end(), me->latencies.begin(), me->latencies.end());
            }
        }
    }
    server.stop();

    std::printf("set-up: %d of %d rooms full\n", shared.ready.load(), rooms);
    std::printf(
        "moves sent %ld, received in order %ld, lost %ld, duplicated %ld, out of order %ld, never arrived %ld, "
        "connections lost %ld\n",
        sent, inOrder, lost, duplicated, reordered, tailMissing, dropped);
    std::printf("relay latency ms (send to the peer's dispatch): p50 %.2f, p99 %.2f, max %.2f\n",
                percentile(latencies, 0.5), percentile(latencies, 0.99), percentile(latencies, 1.0));
    std::printf("server VmRSS KiB: after set-up %ld, peak %ld, at the end %ld; samples every 5 s:", memoryStart,
                memoryPeak, memoryEnd);
    for (long sample : samples) std::printf(" %ld", sample);
    std::printf("\n");
    std::printf("server CPU: %.2f s over the whole run\n", serverCpu);
    // Flat: the end within 10%% (at least 1 MiB) of the level after set-up.
    bool flat = memoryStart > 0 && memoryEnd - memoryStart <= std::max(1024L, memoryStart / 10);
    bool clean =
        setUp && lost == 0 && duplicated == 0 && reordered == 0 && tailMissing == 0 && dropped == 0 && inOrder == sent;
    std::printf("result: %s (events %s, memory %s)\n", clean && flat ? "PASS" : "FAIL", clean ? "clean" : "NOT clean",
                flat ? "flat" : "NOT flat");
    return clean && flat ? 0 : 1;
}
