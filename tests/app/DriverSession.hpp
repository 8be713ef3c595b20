#pragma once
// `ostrel` worked as a tester works it: a child process with its own XDG folders,
// one command per line on its stdin, one answer per line read back from its stdout.
#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/online/ChildProcess.hpp"

namespace apptest {

class DriverSession {
public:
    // What ask() does with a stdout line that is not a JSON object: Fail parses it
    // all the same (and throws), Skip reads on to the next line.
    enum class OtherLines { Fail, Skip };

    // args follow the executable on its command line; its log goes to our stderr.
    DriverSession(const std::filesystem::path& home, std::vector<std::string> args,
                  OtherLines otherLines = OtherLines::Fail)
        : _otherLines(otherLines)
    {
        std::vector<std::string> environment;
        for (const char* dir : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            environment.push_back(std::string(dir) + "=" + (home / dir).string());
        _child =
            std::make_unique<online::ChildProcess>(OSTREL_APP_EXECUTABLE, args, environment, std::filesystem::path(),
                                                   online::ChildProcess::Environment::Inherited);
    }
    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;

    // One line of output, or "" after the time.
    std::string readLine(std::chrono::milliseconds limit = std::chrono::seconds(20)) { return _child->readLine(limit); }

    // The answer to one command; null when none came in time.
    nlohmann::json ask(const std::string& command)
    {
        if (!_child->writeLine(command)) return {};
        for (;;) {
            const std::string answer = readLine();
            if (answer.empty()) return {};
            if (_otherLines == OtherLines::Fail || answer.front() == '{') return nlohmann::json::parse(answer);
        }
    }
    bool ok(const std::string& command) { return ask(command).value("ok", false); }
    // Sends a command without waiting for its answer.
    bool send(const std::string& command) { return _child->writeLine(command); }

    // The exit status after the input is closed.
    int finish() { return _child->finish(std::chrono::minutes(2)); }
    // The exit status after the signal, its input still open.
    int sendSignal(int number) { return _child->sendSignal(number, std::chrono::minutes(1)); }
    // Whatever is left on stdout, read to its end.
    std::string rest() { return _child->readAll(); }

    // The text shown at path in a state answer; empty when it is not shown.
    static std::string text(const nlohmann::json& state, const std::string& path)
    {
        for (const auto& widget : state.value("widgets", nlohmann::json::array()))
            if (widget.value("path", "") == path) return widget.value("text", "");
        return {};
    }

private:
    OtherLines _otherLines;
    std::unique_ptr<online::ChildProcess> _child;
};

}  // namespace apptest
