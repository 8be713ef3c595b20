/*
 * Starts a program with pipes on its stdin and stdout, talks to it in lines and collects its exit
 * code. Text read from the child passes through one buffer, which readLine() empties line by line
 * and readAll() takes whole. Ending goes through waitFor(), which reaps the child at most once;
 * the _reaped flag then keeps later calls from signalling a pid that the system may have given to
 * another process.
 */
#include "tools/online/ChildProcess.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace online {

ChildProcess::ChildProcess(const std::string& executable, const std::vector<std::string>& args,
                           const std::vector<std::string>& environment, const std::filesystem::path& stderrFile,
                           Environment inherit)
{
    // A child that is gone must not end us on our next write to it.
    static const bool ignorePipe = [] { return signal(SIGPIPE, SIG_IGN) != SIG_ERR; }();
    (void)ignorePipe;
    int toChild[2], fromChild[2];
    // Close-on-exec keeps the original pipe ends out of the child; the copies made by dup2 below
    // stay open. Otherwise the child would hold a write end of its own stdin and never see it end.
    if (pipe2(toChild, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    if (pipe2(fromChild, O_CLOEXEC) != 0) {
        close(toChild[0]), close(toChild[1]);
        throw std::runtime_error("pipe failed");
    }
    std::vector<std::string> argStore{executable};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into argStore, so it must not change until the spawn is done. The same
    // goes for envp and envStore.
    for (auto& arg : argStore) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore = environment;
    const auto overridden = [&environment](std::string_view entry) {
        // The name is compared with its "=", so a given PATH= does not replace PATHEXT=.
        const std::string_view name = entry.substr(0, entry.find('=') + 1);
        for (const auto& given : environment)
            if (std::string_view(given).substr(0, given.find('=') + 1) == name) return true;
        return false;
    };
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view entry(*e);
        // This drops only inherited entries. Given ones with these prefixes are already in
        // envStore and stay, even in a clean environment.
        const bool ours = entry.rfind("OSTREL_", 0) == 0 || entry.rfind("XDG_", 0) == 0;
        if (!overridden(entry) && !(ours && inherit == Environment::Clean)) envStore.emplace_back(entry);
    }
    std::vector<char*> envp;
    for (auto& entry : envStore) envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    if (!stderrFile.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrFile.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0600);
    // posix_spawn returns the error number itself, which is why strerror() below gets the result
    // and not errno.
    const int spawned = posix_spawn(&_pid, executable.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    // Our copy of the child's write end has to go, or reading would never reach the end of its
    // output after it exits.
    close(fromChild[1]);
    _in = toChild[1];
    _out = fromChild[0];
    if (spawned != 0) {
        // A constructor that throws gets no destructor call, so the pipes are closed here.
        close(_in), close(_out);
        _in = _out = -1;
        _pid = -1;
        throw std::runtime_error("cannot start " + executable + ": " + std::strerror(spawned));
    }
}

ChildProcess::~ChildProcess()
{
    if (_in >= 0) close(_in);
    if (_pid > 0 && !_reaped) {
        kill(_pid, SIGKILL);
        // Without this wait the killed child would stay behind as a zombie. It needs no time limit
        // because SIGKILL cannot be caught or ignored.
        waitpid(_pid, nullptr, 0);
    }
    if (_out >= 0) close(_out);
}

bool ChildProcess::writeLine(const std::string& line)
{
    if (_in < 0) return false;
    const std::string bytes = line + "\n";
    std::size_t done = 0;
    // write() may take only part of the bytes, so the rest is sent in further rounds.
    while (done < bytes.size()) {
        const ssize_t n = write(_in, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string ChildProcess::readLine(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // The buffer is searched before the clock is checked, so a line already read is returned
        // even with a limit of 0. After "a\nb\nc" two calls give a and b, while c waits for its
        // newline.
        if (auto nl = _buffer.find('\n'); nl != std::string::npos) {
            std::string line = _buffer.substr(0, nl);
            _buffer.erase(0, nl + 1);
            return line;
        }
        // The time left is worked out anew each round, so output arriving in small pieces cannot
        // stretch the limit.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd fd{_out, POLLIN, 0};
        if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) return {};
        char chunk[16384];
        const ssize_t n = read(_out, chunk, sizeof chunk);
        if (n <= 0) return {};
        _buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

// Has no time limit: it blocks until every holder of the pipe's write end has closed it. Text left
// over from readLine() comes first.
std::string ChildProcess::readAll()
{
    std::string all = std::move(_buffer);
    _buffer.clear();
    char chunk[16384];
    ssize_t n;
    while ((n = read(_out, chunk, sizeof chunk)) > 0) all.append(chunk, static_cast<std::size_t>(n));
    return all;
}

int ChildProcess::finish(std::chrono::milliseconds limit)
{
    // For a child that reads its stdin to the end, this is the signal to stop. Further writeLine()
    // calls return false.
    if (_in >= 0) close(_in);
    _in = -1;
    return waitFor(limit);
}

int ChildProcess::sendSignal(int number, std::chrono::milliseconds limit)
{
    if (_pid > 0 && !_reaped) kill(_pid, number);
    return waitFor(limit);
}

int ChildProcess::waitFor(std::chrono::milliseconds limit)
{
    if (_pid <= 0 || _reaped) return -1;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    // With WNOHANG the result is 0 while the child still runs, so this looks every 20 ms until the
    // deadline.
    while (waitpid(_pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(_pid, SIGKILL);
            waitpid(_pid, &status, 0);
            _reaped = true;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    _reaped = true;
    // A child ended by a signal has no exit code and gives -1, the same as one killed at the
    // deadline.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ChildProcess::onPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    std::string folder;
    // The first folder with an executable match wins, in PATH order; empty entries are skipped.
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0)
            return (std::filesystem::path(folder) / program).string();
    return {};
}

}  // namespace online
