#pragma once
// `ostrel` worked as a tester works it: a child process with its own XDG folders,
// one command per line on its stdin, one answer per line read back from its stdout.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace apptest {

class DriverSession {
public:
    // What ask() does with a stdout line that is not a JSON object: Fail parses it
    // all the same (and throws), Skip reads on to the next line.
    enum class OtherLines { Fail, Skip };

    // args follow the executable on its command line.
    DriverSession(const std::filesystem::path& home, std::vector<std::string> args,
                  OtherLines otherLines = OtherLines::Fail)
        : _otherLines(otherLines)
    {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe");
        _pid = fork();
        if (_pid == 0) {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            close(toChild[1]);
            close(fromChild[0]);
            for (const char* dir : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
                setenv(dir, (home / dir).c_str(), 1);
            args.insert(args.begin(), OSTREL_APP_EXECUTABLE);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        _in = toChild[1];
        _out = fromChild[0];
    }
    ~DriverSession()
    {
        if (_in >= 0) close(_in);
        if (_pid > 0 && !_reaped) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
        close(_out);
    }
    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;

    // One line of output, or "" after the time.
    std::string readLine(std::chrono::milliseconds limit = std::chrono::seconds(20))
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            if (auto nl = _buffer.find('\n'); nl != std::string::npos) {
                std::string line = _buffer.substr(0, nl);
                _buffer.erase(0, nl + 1);
                return line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd fd{_out, POLLIN, 0};
            if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) return {};
            char chunk[8192];
            const ssize_t n = read(_out, chunk, sizeof chunk);
            if (n <= 0) return {};
            _buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // The answer to one command; null when none came in time.
    nlohmann::json ask(const std::string& command)
    {
        const std::string line = command + "\n";
        if (write(_in, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return {};
        for (;;) {
            const std::string answer = readLine();
            if (answer.empty()) return {};
            if (_otherLines == OtherLines::Fail || answer.front() == '{') return nlohmann::json::parse(answer);
        }
    }
    bool ok(const std::string& command) { return ask(command).value("ok", false); }

    // The exit status after the input is closed.
    int finish()
    {
        close(_in);
        _in = -1;
        int status = 0;
        waitpid(_pid, &status, 0);
        _reaped = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Whatever is left on stdout, read to its end.
    std::string rest()
    {
        std::string all = _buffer;
        char chunk[4096];
        ssize_t n;
        while ((n = read(_out, chunk, sizeof chunk)) > 0) all.append(chunk, static_cast<std::size_t>(n));
        return all;
    }

    // The text shown at path in a state answer; empty when it is not shown.
    static std::string text(const nlohmann::json& state, const std::string& path)
    {
        for (const auto& widget : state.value("widgets", nlohmann::json::array()))
            if (widget.value("path", "") == path) return widget.value("text", "");
        return {};
    }

private:
    OtherLines _otherLines;
    pid_t _pid = -1;
    int _in = -1;
    int _out = -1;
    bool _reaped = false;
    std::string _buffer;
};

}  // namespace apptest
