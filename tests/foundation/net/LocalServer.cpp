/*
 * Starts the server as a child process, learns its address from the first line it prints, and
 * stops it again. The constructor returns once that line has arrived, so a constructed object has
 * a host and port to talk to. Test hooks are form posts to that address, and the helpers for
 * faults, calls and accounts all go through the same one. Failures to start or to reach a hook are
 * thrown as runtime errors.
 */
#include "LocalServer.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <chrono>
#include <csignal>
#include <stdexcept>

// POSIX leaves this declaration to the program. It is passed on so that the child inherits the
// environment.
extern char** environ;

namespace nettest {

namespace {

// The first line the child writes, within the deadline.
std::string ReadFirstLine(int fd)
{
    std::string line;
    // One deadline covers the whole line, so output that trickles in cannot extend the wait. The
    // steady clock is not moved by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (line.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) throw std::runtime_error("ostrel-server did not report its address");
        pollfd wait{fd, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the top, where the remaining time decides
        // whether to go on.
        if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[256];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // Zero bytes mean that every write end of the pipe is closed, which is how an early exit
        // of the child shows here.
        if (n <= 0) throw std::runtime_error("ostrel-server ended before it reported its address");
        line.append(buffer, static_cast<std::size_t>(n));
    }
    return line.substr(0, line.find('\n'));
}

}  // namespace

LocalServer::LocalServer()
{
    int out[2];
    // Close-on-exec keeps the original pipe ends out of the child. The copy made on its standard
    // output does not carry that flag and stays open.
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const std::string dataDir = _dataDir.path().string();
    // Port 0 lets the system choose a free port, so several servers can run side by side; the real
    // number is known only from the child's output.
    std::vector<std::string> args{OSTREL_SERVER_EXECUTABLE, "--host", "127.0.0.1", "--port", "0", "--data-dir", dataDir,
                                  "--api-key", ApiKey, "--test-hooks",
                                  // Suites make many accounts and games from this one address.
                                  "--registrations-per-source-per-minute", "0", "--registrations-per-minute", "0",
                                  "--results-against-player-per-minute", "0"};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not grow or go away before the
    // spawn. The list has to end with a null pointer.
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&_pid, OSTREL_SERVER_EXECUTABLE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or reading would not see the end of the output when
    // the child dies.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        throw std::runtime_error("cannot start " + std::string(OSTREL_SERVER_EXECUTABLE));
    }
    try {
        _address = ReadFirstLine(out[0]);
    } catch (...) {
        close(out[0]);
        // A destructor does not run for an object whose constructor throws, so the child has to be
        // stopped here.
        Stop();
        throw;
    }
    close(out[0]);
    const std::string prefix = "http://";
    const std::size_t colon = _address.rfind(':');
    _host = _address.substr(prefix.size(), colon - prefix.size());
    _port = std::stoi(_address.substr(colon + 1));
}

LocalServer::~LocalServer()
{
    Stop();
}

void LocalServer::Stop()
{
    // After a stop the id is -1, so a second call, such as the destructor's, does nothing. This
    // also keeps kill from getting 0 or -1, which address whole groups of processes.
    if (_pid <= 0) return;
    kill(_pid, SIGTERM);
    int status = 0;
    // Waiting collects the child's exit status, so no zombie process remains. It blocks until the
    // child has ended.
    waitpid(_pid, &status, 0);
    _pid = -1;
}

nlohmann::json LocalServer::Hook(const std::string& name, std::vector<std::pair<std::string, std::string>> fields)
{
    // The key is added here, so callers pass just the hook's own fields.
    fields.emplace_back("api_key", ApiKey);
    httplib::Params params;
    for (auto& [key, value] : fields) params.emplace(key, value);
    httplib::Client client(_host, _port);
    client.set_read_timeout(10, 0);
    const auto reply = client.Post("/test/" + name, params);
    if (!reply || reply->status != 200) throw std::runtime_error("test hook " + name + " failed");
    return nlohmann::json::parse(reply->body);
}

void LocalServer::Inject(const std::string& action, const std::string& fault, int times, int delayMs)
{
    std::vector<std::pair<std::string, std::string>> fields{
        {"action", action}, {"fault", fault}, {"times", std::to_string(times)}};
    // A negative delay means none was given, and the field is then left out of the request.
    if (delayMs >= 0) fields.emplace_back("delay_ms", std::to_string(delayMs));
    const nlohmann::json reply = Hook("inject", fields);
    if (reply.value("status", "") != "success") throw std::runtime_error("inject refused: " + reply.dump());
}

nlohmann::json LocalServer::Calls()
{
    return Hook("state")["calls"];
}

nlohmann::json LocalServer::Accounts()
{
    return Hook("state")["accounts"];
}

}  // namespace nettest
