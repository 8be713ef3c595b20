#pragma once
// One phone of an online match: `ostrel --driver` as a child process on its own
// folders, pointed at the local REST server and at a room service address (a
// fault proxy's, to misbehave). It answers one JSON line per command; lines
// that are not JSON objects are skipped.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/online/ChildProcess.hpp"
#include "tools/online/LocalServices.hpp"

namespace online {

class DriverPhone {
public:
    // name: the player's name in the registration wizard (also how the server's account is found).
    DriverPhone(const Programs& programs, const LocalServices& services, std::filesystem::path home,
                std::uint16_t roomPort, std::string name);
    DriverPhone(const DriverPhone&) = delete;
    DriverPhone& operator=(const DriverPhone&) = delete;

    const std::string& name() const { return _name; }
    const std::filesystem::path& logFile() const { return _log; }
    pid_t pid() const { return _process->pid(); }

    // The answer; null when none came in time (or the app is gone).
    nlohmann::json ask(const std::string& command, std::chrono::milliseconds limit = std::chrono::milliseconds(30000));
    bool ok(const std::string& command, std::chrono::milliseconds limit = std::chrono::milliseconds(30000));
    // A command whose answer is read later, so several phones can wait at once.
    bool send(const std::string& command);
    nlohmann::json receive(std::chrono::milliseconds limit);

    // Taps path once nothing covers it (a loading pane may, for a while); the last answer.
    nlohmann::json tapWhenReachable(const std::string& path, std::chrono::milliseconds limit);
    // From the start-up chain to the title: a first start registers through the wizard.
    // Empty on success, else what went wrong.
    std::string reachTop();
    // The scene on show ("" when the app does not answer).
    std::string scene();
    // Ends the app in order; its exit code.
    int quit();
    // Appends a line of ours to its log (between its own lines), to find a match there.
    void mark(const std::string& line) const;
    // How many lines of its log hold the text.
    std::size_t logCount(const std::string& text) const;
    // The end of its log, for a failure message.
    std::string logTail(std::size_t lines = 40) const;

    // The text at path in a state answer; empty when it is not shown.
    static std::string text(const nlohmann::json& state, const std::string& path);

private:
    std::string _name;
    std::filesystem::path _log;
    std::unique_ptr<ChildProcess> _process;
};

}  // namespace online
