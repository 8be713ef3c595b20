// ostrel-server: the local stand-in of the game's REST server and maintenance-state file.

#include "server/ApiKeySource.hpp"
#include "server/OstrelServer.hpp"
#include "server/PasswordThrottle.hpp"
#include "server/ServerSettings.hpp"

#include <CLI/CLI.hpp>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <tuple>

namespace {

// Reads the options, settles the api key and the data folder, then runs the server on its own
// threads while the main thread waits for a stop signal. Options write straight into one
// ServerSettings, which is checked after parsing and then handed to the server. Stop signals are
// blocked before any thread exists, and the file limit is raised before the server is built. The
// exit status is 0 after help, version or an orderly stop, 2 for a usage error and 1 when the
// server cannot start or throws.
std::filesystem::path DefaultDataDir()
{
    // An empty variable counts as unset. A relative path is accepted here, while XDG_DATA_HOME and
    // HOME count only when absolute: XDG_DATA_HOME=data falls through to HOME.
    if (const char* dir = std::getenv("OSTREL_SERVER_DATA_DIR"); dir != nullptr && *dir != '\0') return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return std::filesystem::path(xdg) / "ostrel" / "server";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        return std::filesystem::path(home) / ".local" / "share" / "ostrel" / "server";
    }
    // The empty path means that no variable gave a folder; main turns it into a usage error.
    return {};
}

// Idle connections cost a descriptor each; the front keeps below whatever limit it gets.
void RaiseFileLimit()
{
    rlimit limit{};
    // A process may raise its soft limit up to the hard one without privileges. On failure the old
    // limit stays and startup goes on.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

// Builds the help text from the throttle's own constants, so the printed numbers follow any change
// to them.
std::string PasswordRule()
{
    using server::PasswordThrottle;
    return "Password tries (users/recovery_token) are throttled per guesser, never per account: one\n"
           "address has " +
        std::to_string(PasswordThrottle::FreeGuesses) + " tries at one account, then waits " +
        std::to_string(PasswordThrottle::FirstWait) +
        " s before the next, twice as long after each\n"
        "further try, up to " +
        std::to_string(PasswordThrottle::LongestWait / 60) +
        " minutes (a right password or as many quiet minutes start it afresh);\n"
        "one address has " +
        std::to_string(PasswordThrottle::PerSourcePerMinute) +
        " tries a minute over all accounts. No cap counts all addresses together, so\n"
        "no one else's guesses keep the owner from the right password. Over any cap a request\n"
        "is answered 429 and changes nothing.\n";
}

// Returns the status so that main can report and leave in one statement. The message goes to
// stderr, which keeps stdout free for the address line.
int UsageError(const std::string& message)
{
    std::cerr << "ostrel-server: " << message << "\nRun with --help for more information.\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    // Signals are taken by sigwait below, never by a handler on a request thread.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A new thread inherits its creator's mask, so this must come before the server starts its
    // threads. Left unblocked in one of them, SIGTERM would kill the process without Stop(). A
    // signal that arrives during startup stays pending and ends sigwait at once.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed would otherwise end the process; ignored, the
    // write fails with EPIPE instead.
    std::signal(SIGPIPE, SIG_IGN);

    CLI::App app{
        "ostrel-server: the local stand-in of Ostrel's REST server (under /v1/) and of its\n"
        "maintenance-state file (GET /games/ostrel/MaintenanceState.json)"};
    app.set_version_flag("--version", std::string("ostrel-server ") + OSTREL_VERSION);
    // The options below bind to these fields by reference, so a field keeps its ServerSettings
    // default unless its option is given.
    server::ServerSettings settings;
    settings.appVersion = OSTREL_VERSION;
    std::string dataDir, apiKey, apiKeyFile;
    app.add_option("--host", settings.host, "address to listen on; plain HTTP, so keep it on loopback")
        ->capture_default_str();
    app.add_option("--port", settings.port, "TCP port to listen on; 0 picks a free one")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    app.add_option("--data-dir", dataDir,
                   "folder of the database and the maintenance file (default: $OSTREL_SERVER_DATA_DIR, "
                   "else $XDG_DATA_HOME/ostrel/server, else ~/.local/share/ostrel/server)");
    auto* keyOption =
        app.add_option("--api-key", apiKey,
                       "the api key that every request must carry (32 letters and digits); visible to every "
                       "user of this machine in the process list, so prefer --api-key-file or $OSTREL_API_KEY");
    auto* fileOption =
        app.add_option("--api-key-file", apiKeyFile, "read the api key from this file, which must have mode 0600");
    // Giving both options is a parse error, so no precedence between them is needed.
    keyOption->excludes(fileOption);
    app.add_option("--avatar-count", settings.avatarCount, "avatars have the server ids 1 to this")
        ->check(CLI::Range(1, 1000))
        ->capture_default_str();
    server::RestThrottles& throttles = settings.throttles;
    // Each row pairs an option name with a pointer to the field it sets. The rows must all have
    // one tuple type for the list to deduce, so a new field needs the same type as these.
    for (const auto& [name, value, what] : {
             std::tuple{"--results-per-pair-per-minute", &throttles.resultsPerPairPerMinute,
                        "results one pair of accounts may post per minute"},
             std::tuple{"--results-against-player-per-minute", &throttles.resultsAgainstPlayerPerMinute,
                        "results against one account its opponents may post per minute (the bot's excepted)"},
             std::tuple{"--registrations-per-source-per-minute", &throttles.registrationsPerSourcePerMinute,
                        "accounts one address may register per minute"},
             std::tuple{"--registrations-per-minute", &throttles.registrationsPerMinute,
                        "accounts all addresses together may register per minute"},
         }) {
        app.add_option(name, *value, std::string(what) + "; 0 lifts the cap (load runs and test harnesses only)")
            ->check(CLI::Range(0, 100000))
            ->capture_default_str();
    }
    app.add_flag("--test-hooks", settings.testHooks,
                 "serve the test hooks under /test/ (reset, maintenance, invalidate_token, inject, "
                 "clear_faults, state); loopback addresses only");
    app.footer(std::string("Without --api-key or --api-key-file the key is read from $OSTREL_API_KEY. A key given\n"
                           "with --api-key shows in the process list (ps) to every user; the file (mode 0600) and\n"
                           "the environment variable keep it private.\n") +
               PasswordRule() +
               "Once it accepts requests the server prints its address (http://HOST:PORT) as the first\n"
               "line of standard output. SIGINT or SIGTERM stops it.");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version also arrive as ParseError, with code 0. The library's various error
        // codes become 2, the same status as UsageError gives.
        return app.exit(e) == 0 ? 0 : 2;
    }

    // The key comes from the file, else from --api-key, else from the environment, which is read
    // only when neither option supplied one.
    if (!apiKeyFile.empty()) {
        std::string error;
        const std::optional<std::string> key = server::ReadApiKeyFile(apiKeyFile, error);
        if (!key) return UsageError(error);
        apiKey = *key;
    } else if (apiKey.empty()) {
        if (const char* key = std::getenv("OSTREL_API_KEY"); key != nullptr) apiKey = key;
    }
    if (apiKey.empty()) return UsageError("no api key: give --api-key, --api-key-file or $OSTREL_API_KEY");
    // The message leaves the rejected key out, so it does not end up in a log.
    if (!server::IsWellFormedApiKey(apiKey)) return UsageError("the api key must be 32 ASCII letters and digits");
    settings.apiKey = apiKey;

    settings.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
    if (settings.dataDir.empty()) return UsageError("no data folder: give --data-dir");
    // Checked after parsing because --host may follow --test-hooks on the command line.
    if (settings.testHooks && !server::IsLoopbackHost(settings.host)) {
        return UsageError("--test-hooks needs a loopback --host");
    }
    if (!server::IsLoopbackHost(settings.host)) {
        std::cerr << "ostrel-server: warning: serving plain HTTP on " << settings.host
                  << "; tokens and the api key travel unencrypted\n";
    }

    RaiseFileLimit();
    try {
        server::OstrelServer ostrelServer(settings);
        std::string error;
        if (!ostrelServer.Start(error)) {
            std::cerr << "ostrel-server: " << error << '\n';
            return 1;
        }
        // std::endl flushes: stdout into a pipe is block-buffered, and a parent waiting for this
        // line would otherwise not see it while the server runs.
        std::cout << ostrelServer.Address() << std::endl;
        std::cerr << "ostrel-server: serving " << ostrelServer.Address() << "/v1/ with data in "
                  << settings.dataDir.string() << (settings.testHooks ? " (test hooks on)" : "") << '\n';
        int received = 0;
        // Takes the signal off the pending set. Both signals stay blocked afterwards, so a second
        // Ctrl-C does not cut Stop() short.
        sigwait(&stopSignals, &received);
        ostrelServer.Stop();
    } catch (const std::exception& e) {
        std::cerr << "ostrel-server: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
