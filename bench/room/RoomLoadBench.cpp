// room_load_bench: rooms of two TCP clients exchanging moves at game pace
// against an ostrel-room-server child process, at several room counts, each
// run several times (interleaved, a fresh server per run). Every client
// checks the sequence of its peer's moves (no loss, duplicate or reordering),
// relay latency is measured from the send to the peer's dispatch, and the
// server's resident memory is sampled during each run to show it stays flat.
// The clients' threads sleep until a move is due or their link has something
// to receive, so the latency holds no polling interval of the bench's own.
// Exit status 0 only when all of it holds in every run.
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
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Control runs in three layers: main repeats runOnce for each room count, runOnce spawns a server
// and splits the rooms into slices, and one drive thread per slice owns that slice's pairs. A
// transport reports incoming data through Arrivals, which wakes the owning driver to service that
// player, and the player's callbacks then count what came. The phases of a run pass through the
// atomics in Shared: drivers add to ready, then runOnce sets exchange, stopSending and finish in
// that order. The players' counters are plain fields, so they are totalled only after the driver
// threads have been joined.
extern char** environ;

namespace {

using namespace platform::room;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Both ends of a relay live in this process and read this same clock, so a send time carried as a
// property can be subtracted on the receiving side without any clock synchronisation.
const Clock::time_point kStart = Clock::now();

// Fits an int32 property for the 30 minutes a run may last.
std::int32_t nowMicros()
{
    return static_cast<std::int32_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - kStart).count());
}

// Owns the child's pid from start() to stop(). The /proc readings need the process to exist still,
// so they must be taken before stop() reaps it.
struct ServerProcess {
    pid_t pid = -1;
    std::string address;

    // Spawns the server with its stdout on a pipe and takes the first line it prints as its
    // address. This blocks until that line ends or the pipe closes, so a true result means the
    // server has already announced where it listens.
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
        // argv holds bare pointers into path and the three strings above, so those must stay alive
        // and unchanged until posix_spawn returns. The null pointer ends the list.
        std::vector<char*> argv{const_cast<char*>(path.c_str()), portOption.data(), perSource.data(), rooms.data(),
                                nullptr};
        // posix_spawn returns the error number itself rather than -1 with errno, hence the test
        // against 0 below.
        int failed = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent's copy of the write end has to go before reading: while it is open, a child
        // that exits without printing a newline would never produce end of file, and the read loop
        // would hang.
        close(pipeFds[1]);
        if (failed != 0) {
            close(pipeFds[0]);
            return false;
        }
        // Reading a byte at a time stops exactly at the newline.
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
            // A line such as "VmRSS:   5120 kB" gives 5120, because stol skips the leading blanks
            // and stops at the unit.
            if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
        }
        // No such line could be read. As the level after set-up, -1 makes the memory check in
        // runOnce fail, since that asks for a value above 0.
        return -1;
    }
    // User plus system CPU seconds, from /proc.
    double cpuSeconds() const
    {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The second field is the command name in parentheses, which may itself hold spaces or
        // parentheses. Starting two characters past the last ')' makes the first extracted field
        // number 3, whatever the name is.
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        long ticks = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i) {
            // Fields 14 and 15 are user and system time in clock ticks. With 250 and 50 ticks at
            // 100 ticks a second the result is 3.0 s.
            if (i >= 14) ticks += std::stol(field);
        }
        return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    void stop()
    {
        // Without this guard a pid of -1 would make kill() signal every process the user may
        // signal.
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        int status = 0;
        // Waits for the exit and reaps the child, so no zombie stays behind and the next run
        // starts after this server is gone.
        waitpid(pid, &status, 0);
        pid = -1;
    }
};

// One client of a pair; it sends under `ownKey` and checks the peer's key.
class Player;

// The players of one driver thread whose links have something to receive.
class Arrivals {
public:
    // Defined below Player, because it needs the complete type to reach the marked flag.
    void mark(Player* player);
    // Waits until a player has something or the deadline passes; those that have, each once.
    std::vector<Player*> wait(Clock::time_point deadline);

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Player*> marked_;
};

// A client together with its tally of the peer's moves. Transport callbacks and Arrivals keep its
// raw address, so it must not move; Pair therefore holds it by unique_ptr.
class Player final : public RoomListener {
public:
    Player(TcpRoomTransportOptions options, const std::shared_ptr<RoomIoThread>& io, Arrivals& arrivals,
           std::string ownKey, std::string peerKey)
        : client(transport(std::move(options), io, arrivals)), ownKey_(std::move(ownKey)), peerKey_(std::move(peerKey))
    {
        subscription_ = client.subscribe(*this);
        client.setLogSink([](const std::string&) {});
    }

    void roomPropertiesChanged(const PropertyTable& changed) override
    {
        // The master's own writes are notified to it too; only the other client counts relays.
        if (changed.count("BT") != 0 && !client.isMasterClient()) ++clockUpdates;
        auto found = changed.find(peerKey_);
        if (found == changed.end()) return;
        // Sequence numbers start at 1 and lastSeen at 0, so the first move counts as in order. A
        // jump counts the gap as lost and the move itself as in order: with 5 seen last, 8 adds 2
        // to lost and 1 to inOrder. If 6 then arrives it counts as reordered, and lastSeen stays
        // at 8.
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
        // The maximum keeps a late move from pulling the mark back, which would make the next
        // regular move look like a gap.
        lastSeen = std::max(lastSeen, seq);
        auto sentAt = changed.find(peerKey_ + "t");
        if (sentAt != changed.end()) latencies.push_back(nowMicros() - std::get<std::int32_t>(sentAt->second));
    }
    void playerEntered(const RoomPlayerPtr&) override { peerEntered = true; }
    void connectionLost(DisconnectCause) override { ++connectionsLost; }

    void sendMove()
    {
        // Incremented before the write, so the first move carries 1. Number and send time go in
        // one call, as the receiver looks for both in the same change.
        ++sent;
        client.setRoomProperties({{ownKey_, sent}, {ownKey_ + "t", nowMicros()}});
    }

    // The master's two clocks, written every frame as the game does: at the send rate, or each
    // write at once (no send rate).
    void writeClocks(bool atSendRate)
    {
        // One frame at 60 a second, matching kFrameTime, so the value differs at each write.
        clock -= 1.0f / 60.0f;
        ++clockWrites;
        const PropertyTable clocks{{"BT", clock}, {"WT", 300.0f}};
        if (atSendRate) {
            client.setRoomPropertiesAtSendRate(clocks);
        } else {
            client.setRoomProperties(clocks);
        }
    }

    RoomClient client;
    std::int32_t sent = 0;
    std::int32_t lastSeen = 0;
    long inOrder = 0, duplicated = 0, reordered = 0, lost = 0, connectionsLost = 0;
    long clockWrites = 0, clockUpdates = 0;  // made by the master; relayed to the other client
    bool peerEntered = false;
    std::vector<std::int32_t> latencies;
    // When this player's next move is due; set by drive() once the exchange starts and advanced by
    // a whole interval per move.
    Clock::time_point nextMove;
    Clock::time_point nextFrame;
    float clock = 300.0f;
    bool marked = false;  // guarded by its Arrivals

private:
    std::shared_ptr<RoomTransport> transport(TcpRoomTransportOptions options, const std::shared_ptr<RoomIoThread>& io,
                                             Arrivals& arrivals)
    {
        // Each player works on its own copy of the options, so this callback names only this
        // player. The Arrivals object is held by reference and has to outlive the transport.
        options.arrived = [this, &arrivals] { arrivals.mark(this); };
        return std::make_shared<TcpRoomTransport>(std::move(options), io);
    }

    std::string ownKey_;
    std::string peerKey_;
    // Declared after client, so it is destroyed first and the subscription ends while the client
    // still exists.
    RoomClient::Registration subscription_;
};

void Arrivals::mark(Player* player)
{
    {
        std::lock_guard lock(mutex_);
        // A player already listed is not added again, so a burst of arrivals costs one entry and
        // one service() call.
        if (player->marked) return;
        player->marked = true;
        marked_.push_back(player);
    }
    changed_.notify_one();
}

std::vector<Player*> Arrivals::wait(Clock::time_point deadline)
{
    std::unique_lock lock(mutex_);
    // The predicate covers marks made before the wait began, which return at once, as well as
    // spurious wake-ups. At the deadline the result is simply empty.
    changed_.wait_until(lock, deadline, [&] { return !marked_.empty(); });
    std::vector<Player*> players;
    players.swap(marked_);
    // The flags are cleared under the same lock that takes the list, before any player is
    // serviced. Data arriving during service() therefore marks the player again and the next wait
    // returns it; clearing afterwards could lose that wake-up.
    for (Player* player : players) player->marked = false;
    return players;
}

// One room's two clients. The flags latch, so each set-up step is taken once and a ready pair is
// counted once.
struct Pair {
    std::unique_ptr<Player> creator;
    std::unique_ptr<Player> joiner;
    std::int32_t index = 0;
    bool creating = false, joining = false, ready = false;
};

// Signals between runOnce and its driver threads. exchangeStart is written before exchange is set,
// and drivers read it only after seeing exchange, so they get the final value.
struct Shared {
    std::atomic<int> ready{0};
    std::atomic<bool> exchange{false};
    std::atomic<bool> stopSending{false};
    std::atomic<bool> finish{false};
    Clock::time_point exchangeStart;
    std::mutex startMutex;
};

// Steps every pair's set-up that can go on; the number of pairs that became ready.
int setUp(std::vector<Pair>& pairs)
{
    int ready = 0;
    for (auto& pair : pairs) {
        Player& creator = *pair.creator;
        Player& joiner = *pair.joiner;
        if (!pair.creating && creator.client.state() == ClientState::Connected) {
            RoomOptions options;
            options.maxPlayers = 2;
            // The pair number is both the room's property and the joiner's filter, so the joiner
            // looks for its own partner's room rather than any open one. It is listed as visible
            // to the lobby for that match.
            options.initialProperties = {{"pair", pair.index}};
            options.lobbyVisibleKeys = {"pair"};
            // Keeping the call's result means that a request not accepted now is tried again on
            // the next pass.
            pair.creating = creator.client.createRoom(std::nullopt, options);
        }
        // The joiner waits until the creator is inside the room, as before that there may be
        // nothing to match.
        if (!pair.joining && creator.client.inRoom() && joiner.client.state() == ClientState::Connected) {
            pair.joining = joiner.client.joinRandomRoom({{"pair", pair.index}}, 2);
        }
        // Both sides must know of each other: the joiner is in the room and the creator has been
        // told of a second player. Otherwise the first moves could be sent before the pair is
        // complete.
        if (!pair.ready && joiner.client.inRoom() && creator.peerEntered) {
            pair.ready = true;
            ++ready;
        }
    }
    return ready;
}

// What the master of each room writes besides the moves.
struct ClockWrites {
    bool on = false;
    int sendRate = 0;  // sends a second; 0: each write goes at once
};

constexpr auto kFrameTime = std::chrono::microseconds(16667);

// Body of a driver thread: connect the slice, set it up, exchange moves, then disconnect when
// finish is set. clientBase is the number of clients in earlier slices and clientCount the total
// over all slices, so start times are staggered across the whole run and not per thread.
void drive(std::vector<Pair>& pairs, Arrivals& arrivals, Shared& shared, std::chrono::milliseconds interval,
           std::size_t clientBase, std::size_t clientCount, ClockWrites clocks)
{
    const std::string version = "load";
    for (auto& pair : pairs) {
        // Whole milliseconds by integer division: 20 sends a second gives 50 ms, 60 gives 16 ms.
        if (clocks.sendRate > 0)
            pair.creator->client.setPropertySendInterval(std::chrono::milliseconds(1000 / clocks.sendRate));
        pair.creator->client.connect(version);
        pair.joiner->client.connect(version);
    }
    std::size_t readyHere = 0;
    bool scheduled = false;
    // Besides arrivals and due moves, the thread wakes this often to see the run's flags.
    const auto flagsEvery = 10ms;
    Clock::time_point wakeAt = Clock::now();
    while (!shared.finish.load()) {
        // Runs in every phase, also after stopSending, so moves still in flight are dispatched and
        // counted before finish ends the loop.
        for (Player* player : arrivals.wait(wakeAt)) player->client.service();
        if (readyHere < pairs.size()) {
            int now = setUp(pairs);
            readyHere += static_cast<std::size_t>(now);
            shared.ready += now;
        }
        auto now = Clock::now();
        // The latest moment to wake; the due moves and frames below can only bring it forward.
        wakeAt = now + flagsEvery;
        if (shared.exchange.load() && !shared.stopSending.load()) {
            if (!scheduled) {
                // Moves spread evenly over the interval, client by client.
                std::lock_guard lock(shared.startMutex);
                std::size_t n = clientBase;
                for (auto& pair : pairs) {
                    for (Player* player : {pair.creator.get(), pair.joiner.get()}) {
                        // The offset comes out in whole milliseconds. With a 100 ms interval and
                        // 400 clients, client 7 starts 700 / 400 = 1 ms after the exchange begins
                        // and client 399 after 99 ms.
                        player->nextMove =
                            shared.exchangeStart + interval * static_cast<long>(n++) / static_cast<long>(clientCount);
                    }
                    pair.creator->nextFrame = pair.creator->nextMove;
                }
                scheduled = true;
            }
            for (auto& pair : pairs) {
                for (Player* player : {pair.creator.get(), pair.joiner.get()}) {
                    if (now >= player->nextMove) {
                        player->sendMove();
                        // Added to the due time and not to now, so lateness does not build up. A
                        // thread that fell behind finds nextMove still in the past, wakes at once
                        // and sends one move per pass until it has caught up.
                        player->nextMove += interval;
                    }
                    wakeAt = std::min(wakeAt, player->nextMove);
                }
                Player& master = *pair.creator;
                if (clocks.on) {
                    // A frame of the master: its dispatch, then the clock write. Frames missed while the
                    // thread was late are not made up.
                    if (now >= master.nextFrame) {
                        master.client.service();
                        master.writeClocks(clocks.sendRate > 0);
                        master.nextFrame += kFrameTime;
                        if (master.nextFrame <= now) master.nextFrame = now + kFrameTime;
                    }
                    wakeAt = std::min(wakeAt, master.nextFrame);
                }
            }
        }
    }
    for (auto& pair : pairs) {
        pair.creator->client.disconnect();
        pair.joiner->client.disconnect();
    }
}

// Takes the element at index p * (n - 1), rounded down, without interpolation: for 200 values and
// p = 0.99 that is index 197. nth_element reorders the caller's vector, which is harmless to
// repeated calls. Microseconds go in, milliseconds come out, and an empty list gives 0.
double percentile(std::vector<std::int32_t>& values, double p)
{
    if (values.empty()) return 0;
    auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
    return values[at] / 1000.0;
}

struct Settings {
    int seconds = 30;
    int intervalMs = 100;
    int drivers = 4;
    int ioThreads = 2;
    std::string serverPath = OSTREL_ROOM_SERVER_PATH;
    ClockWrites clocks;
};

// started tells a server that could not be launched, which ends the bench, from a run that took
// place and failed its checks.
struct Run {
    bool started = false;
    bool passed = false;
    double p50 = 0, p99 = 0;
    double serverCpu = 0;
};

// One run at that many rooms against a fresh server; prints its figures.
Run runOnce(const Settings& settings, int rooms)
{
    Run run;
    ServerProcess server;
    if (!server.start(settings.serverPath)) {
        std::cerr << "room_load_bench: cannot start " << settings.serverPath << '\n';
        return run;
    }
    run.started = true;
    std::printf("%d rooms x 2 TCP clients on %s, a move per client every %d ms for %d s", rooms, server.address.c_str(),
                settings.intervalMs, settings.seconds);
    if (settings.clocks.on && settings.clocks.sendRate > 0)
        std::printf(", the master's clocks every frame, sent %d times a second", settings.clocks.sendRate);
    if (settings.clocks.on && settings.clocks.sendRate == 0)
        std::printf(", the master's clocks every frame, each write sent at once");
    std::printf("\n");

    auto io = std::make_shared<RoomIoThread>(static_cast<std::size_t>(settings.ioThreads));
    TcpRoomTransportOptions options;
    options.port = server.port();

    // Sized once and never grown, as players keep references to the elements. Being declared
    // before slices, it is also destroyed after the players that use it.
    std::vector<Arrivals> arrivals(static_cast<std::size_t>(settings.drivers));
    std::vector<std::vector<Pair>> slices(static_cast<std::size_t>(settings.drivers));
    for (int i = 0; i < rooms; ++i) {
        // Rooms are dealt out in turn: 50 rooms over 4 drivers give slices of 13, 13, 12 and 12,
        // whose client bases are 0, 26, 52 and 76.
        auto slice = static_cast<std::size_t>(i % settings.drivers);
        Pair pair;
        pair.index = i;
        // The keys are crossed, so each client writes the one its partner checks.
        pair.creator = std::make_unique<Player>(options, io, arrivals[slice], "a", "b");
        pair.joiner = std::make_unique<Player>(options, io, arrivals[slice], "b", "a");
        slices[slice].push_back(std::move(pair));
    }
    Shared shared;
    std::vector<std::thread> threads;
    std::size_t base = 0;
    for (std::size_t i = 0; i < slices.size(); ++i) {
        // std::thread copies its arguments, so the shared objects go in by std::ref. They are
        // locals of this function and must live until the join below.
        threads.emplace_back(drive, std::ref(slices[i]), std::ref(arrivals[i]), std::ref(shared),
                             std::chrono::milliseconds(settings.intervalMs), base, static_cast<std::size_t>(rooms) * 2,
                             settings.clocks);
        base += slices[i].size() * 2;
    }

    // When the rooms are not all full within 60 s the exchange is skipped, but the threads are
    // still ended, the figures printed and the run marked as failed.
    auto setupDeadline = Clock::now() + 60s;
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
        for (int s = 1; s <= settings.seconds; ++s) {
            // Sleeping until a multiple of a second from the start keeps the time taken by the
            // readings from lengthening the run.
            std::this_thread::sleep_until(shared.exchangeStart + std::chrono::seconds(s));
            long now = server.residentKiB();
            memoryPeak = std::max(memoryPeak, now);
            // The peak sees each second, the printed list only every fifth and the last: a 12 s
            // run lists the set-up level and then seconds 5, 10 and 12.
            if (s % 5 == 0 || s == settings.seconds) samples.push_back(now);
        }
        shared.stopSending = true;
        std::this_thread::sleep_for(1s);  // what is in flight arrives
    }
    // Memory and CPU are read before finish is set, while the clients are still connected, so the
    // cost of tearing the rooms down is not included.
    long memoryEnd = server.residentKiB();
    double serverCpu = server.cpuSeconds();
    shared.finish = true;
    for (auto& thread : threads) thread.join();

    long sent = 0, inOrder = 0, duplicated = 0, reordered = 0, lost = 0, dropped = 0, tailMissing = 0;
    long clockWrites = 0, clockUpdates = 0;
    std::vector<std::int32_t> latencies;
    for (auto& slice : slices) {
        for (auto& pair : slice) {
            for (auto [me, peer] :
                 {std::pair{pair.creator.get(), pair.joiner.get()}, std::pair{pair.joiner.get(), pair.creator.get()}}) {
                sent += me->sent;
                clockWrites += me->clockWrites;
                clockUpdates += me->clockUpdates;
                inOrder += me->inOrder;
                duplicated += me->duplicated;
                reordered += me->reordered;
                lost += me->lost;
                dropped += me->connectionsLost;
                // Moves missing at the end leave no gap for a later one to reveal, so they are
                // found by comparison: 300 sent by the peer with 298 seen last gives 2.
                tailMissing += peer->sent - me->lastSeen;
                latencies.insert(latencies.end(), me->latencies.begin(), me->latencies.end());
            }
        }
    }
    server.stop();

    run.p50 = percentile(latencies, 0.5);
    run.p99 = percentile(latencies, 0.99);
    run.serverCpu = serverCpu;
    std::printf("  set-up: %d of %d rooms full\n", shared.ready.load(), rooms);
    std::printf(
        "  moves sent %ld, received in order %ld, lost %ld, duplicated %ld, out of order %ld, never arrived %ld, "
        "connections lost %ld\n",
        sent, inOrder, lost, duplicated, reordered, tailMissing, dropped);
    if (settings.clocks.on)
        std::printf("  clock writes made %ld, relayed to the other client %ld\n", clockWrites, clockUpdates);
    std::printf("  relay latency ms (send to the peer's dispatch): p50 %.3f, p99 %.3f, max %.3f\n", run.p50, run.p99,
                percentile(latencies, 1.0));
    std::printf("  server VmRSS KiB: after set-up %ld, peak %ld, at the end %ld; samples every 5 s:", memoryStart,
                memoryPeak, memoryEnd);
    for (long sample : samples) std::printf(" %ld", sample);
    std::printf("\n  server CPU: %.2f s over the whole run\n", serverCpu);
    // Flat: the end within 10%% (at least 1 MiB) of the level after set-up.
    bool flat = memoryStart > 0 && memoryEnd - memoryStart <= std::max(1024L, memoryStart / 10);
    bool clean =
        setUp && lost == 0 && duplicated == 0 && reordered == 0 && tailMissing == 0 && dropped == 0 && inOrder == sent;
    run.passed = clean && flat;
    std::printf("  result: %s (events %s, memory %s)\n", run.passed ? "PASS" : "FAIL", clean ? "clean" : "NOT clean",
                flat ? "flat" : "NOT flat");
    return run;
}

// "min/median/max" of the values.
std::string spread(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 != 0 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    char text[96];
    std::snprintf(text, sizeof text, "%.3f/%.3f/%.3f", values.front(), median, values.back());
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<int> roomCounts{50, 200, 1000};
    int runs = 3;
    Settings settings;
    CLI::App app{"Rooms of two TCP clients exchanging moves against ostrel-room-server."};
    app.set_version_flag("--version", "room_load_bench 2");
    app.add_option("--rooms", roomCounts, "room counts (rooms of two clients), each run in turn")
        ->capture_default_str()
        ->delimiter(',')
        ->check(CLI::Range(1, 2000));
    app.add_option("--runs", runs, "runs at each room count, interleaved")
        ->capture_default_str()
        ->check(CLI::Range(1, 100));
    app.add_option("--seconds", settings.seconds, "length of each run's exchange")
        ->capture_default_str()
        ->check(CLI::Range(1, 1800));
    app.add_option("--interval-ms", settings.intervalMs, "time between two moves of one client")
        ->capture_default_str()
        ->check(CLI::Range(10, 10000));
    app.add_option("--drivers", settings.drivers, "threads running the clients' frames")
        ->capture_default_str()
        ->check(CLI::Range(1, 64));
    app.add_option("--io-threads", settings.ioThreads, "threads of the clients' TCP I/O")
        ->capture_default_str()
        ->check(CLI::Range(1, 64));
    app.add_flag("--clock-writes", settings.clocks.on, "the master of each room also writes both clocks every frame");
    app.add_option("--send-rate", settings.clocks.sendRate, "sends a second of the clock writes (0: each at once)")
        ->capture_default_str()
        ->check(CLI::Range(0, 60));
    app.add_option("--server", settings.serverPath, "the ostrel-room-server executable")->capture_default_str();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        int code = app.exit(error);
        // Help and version requests also arrive as a ParseError, with exit code 0. Real usage
        // errors become 2, which keeps them apart from the 1 of a failed run.
        return code == 0 ? 0 : 2;
    }

    std::vector<std::vector<Run>> results(roomCounts.size());
    bool passed = true;
    // Runs are the outer loop, so a slow spell of the machine is spread over the room counts
    // instead of falling on all runs of one.
    for (int r = 0; r < runs; ++r) {
        for (std::size_t i = 0; i < roomCounts.size(); ++i) {
            std::printf("run %d of %d: ", r + 1, runs);
            Run run = runOnce(settings, roomCounts[i]);
            // Ends the bench without a summary. Past this point each room count has one result per
            // run, and at least one, as spread() needs.
            if (!run.started) return 1;
            // A failed run does not stop the others; it only fixes the final result.
            passed = passed && run.passed;
            results[i].push_back(run);
        }
    }
    std::printf("relay latency ms and server CPU s over %d runs (min/median/max):\n", runs);
    for (std::size_t i = 0; i < roomCounts.size(); ++i) {
        std::vector<double> p50, p99, cpu;
        for (const Run& run : results[i]) {
            p50.push_back(run.p50);
            p99.push_back(run.p99);
            cpu.push_back(run.serverCpu);
        }
        std::printf("  %5d rooms: p50 %s, p99 %s, server CPU %s\n", roomCounts[i], spread(p50).c_str(),
                    spread(p99).c_str(), spread(cpu).c_str());
    }
    std::printf("result: %s\n", passed ? "PASS" : "FAIL");
    return passed ? 0 : 1;
}
