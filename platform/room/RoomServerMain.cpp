// ostrel-room-server: the room service over TCP on its own, for two game
// processes to play each other. Prints its bound address on the first line
// of stdout and serves until SIGINT or SIGTERM.
#include "platform/room/TcpRoomServer.hpp"

#include <CLI/CLI.hpp>

#include <signal.h>
#include <sys/resource.h>
#include <iostream>
#include <string>

// Exits with 0 after a signal ended the run or after a help or version request, 2 for a command
// line it cannot accept and 1 when the server fails to start.
int main(int argc, char** argv)
{
    using platform::room::TcpRoomServer;
    using platform::room::TcpRoomServerOptions;

    TcpRoomServerOptions options;
    options.port = 8766;
    // The timeouts are parsed as plain millisecond counts. Each starts from the option's own
    // default, so the help text shows it, and goes back into options after parsing.
    std::int64_t idleMs = options.idleTimeout.count();
    CLI::App app{"The realtime room service over TCP."};
    app.set_version_flag("--version", std::string("ostrel-room-server ") + OSTREL_VERSION);
    app.add_option("--host", options.host, "IP address to listen on")->capture_default_str();
    app.add_option("--port", options.port, "TCP port; 0 picks a free one")->capture_default_str();
    app.add_option("--max-users", options.maxConcurrentUsers,
                   "refuse connections beyond this many users (0 = no limit)")
        ->capture_default_str();
    app.add_option("--idle-timeout-ms", idleMs, "drop a client silent this long")
        ->capture_default_str()
        ->check(CLI::Range(std::int64_t{100}, std::int64_t{600000}));
    std::int64_t outsideMs = options.outsideRoomTimeout.count();
    app.add_option("--outside-room-timeout-ms", outsideMs, "drop a client that stays in no room this long")
        ->capture_default_str()
        ->check(CLI::Range(std::int64_t{100}, std::int64_t{3600000}));
    app.add_option("--max-connections", options.maxConnections,
                   "open connections at most (kept below the open-file limit, which is raised to its hard limit)")
        ->capture_default_str();
    app.add_option("--max-connections-per-source", options.maxConnectionsPerSource,
                   "open connections from one IP address at most (0 = no limit)")
        ->capture_default_str();
    app.add_option("--max-rooms-per-source", options.maxRoomsPerSource,
                   "rooms created from one IP address that still exist, at most")
        ->capture_default_str();
    app.add_option("--max-rooms", options.maxRooms, "rooms in all")->capture_default_str();
    std::size_t stateMib = options.stateBudget / (1024 * 1024);
    // The range ends at 2^20 MiB, so the multiplication by 2^20 after parsing reaches at most 2^40
    // bytes and cannot overflow a 64-bit size.
    app.add_option("--max-state-mib", stateMib,
                   "MiB of room state (tables, players, cached calls) in all; beyond, the state inactive longest "
                   "is dropped first")
        ->capture_default_str()
        ->check(CLI::Range(std::size_t{1}, std::size_t{1} << 20));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 also throws for --help and --version, with an exit code of 0. exit prints the text
        // or the error, and every other code becomes 2.
        return app.exit(error) == 0 ? 0 : 2;
    }
    options.stateBudget = stateMib * 1024 * 1024;
    options.idleTimeout = std::chrono::milliseconds(idleMs);
    options.outsideRoomTimeout = std::chrono::milliseconds(outsideMs);

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Blocked before the I/O thread starts, so only sigwait below sees them.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    // Each connection costs a descriptor; the server keeps its cap below whatever limit it gets.
    rlimit files{};
    // A process may raise its soft limit up to the hard one without privileges. This comes before
    // the server is constructed and started; if either call fails, the run goes on under the old
    // limit.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    TcpRoomServer server(options);
    std::string error;
    if (!server.start(error)) {
        std::cerr << "ostrel-room-server: " << error << '\n';
        return 1;
    }
    // endl flushes the line, so a parent process reading a pipe gets the address now and not when
    // the server ends.
    std::cout << server.address() << std::endl;
    int received = 0;
    // Blocks the main thread for the rest of the run. The signals stay blocked afterwards, so a
    // second one does not cut the stop below short.
    sigwait(&signals, &received);
    server.stop();
    return 0;
}
